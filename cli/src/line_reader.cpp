// SPDX-License-Identifier: MIT
#include "line_reader.h"

#include <cerrno>
#include <string_view>

#include <unistd.h>

namespace cli {

bool LineReader::refill() {
    position_ = 0;
    filled_ = 0;
    errno = 0;
    const std::ptrdiff_t count = source_(buffer_.data(), buffer_.size());
    if (count < 0) {
        error_ = errno != 0 ? errno : EIO;
        return false;
    }
    filled_ = static_cast<std::size_t>(count);
    return filled_ > 0;
}

LineReader::Source descriptor_source(int fd, std::function<void()> before_wait) {
    return [fd, before_wait = std::move(before_wait)](char* buffer, std::size_t size) {
        before_wait();
        while (true) {
            const ssize_t count = ::read(fd, buffer, size);
            if (count >= 0 || errno != EINTR) {
                return static_cast<std::ptrdiff_t>(count);
            }
        }
    };
}

LineReader::Status LineReader::next(std::string& line) {
    line.clear();
    if (error_ != 0) {
        return Status::error;
    }
    bool any = false;
    bool skipping = false;
    while (true) {
        if (position_ == filled_ && !refill()) {
            if (error_ != 0) {
                return Status::error;
            }
            if (skipping) {
                return Status::too_long;
            }
            return any ? Status::line : Status::end;
        }
        any = true;
        const std::string_view rest(buffer_.data() + position_, filled_ - position_);
        const std::size_t newline = rest.find('\n');
        const std::string_view part = rest.substr(0, newline);
        position_ += newline == std::string_view::npos ? rest.size() : newline + 1;
        if (part.find('\0') != std::string_view::npos) {
            return Status::not_text;
        }
        // While skipping, the line stays empty: only a part longer than the
        // whole limit comes in here again, and finds nothing to free.
        if (line.size() + part.size() > max_length_) {
            skipping = true;
            line.clear();
            line.shrink_to_fit();
        }
        if (!skipping) {
            line += part;
        }
        if (newline != std::string_view::npos) {
            return skipping ? Status::too_long : Status::line;
        }
    }
}

}  // namespace cli
