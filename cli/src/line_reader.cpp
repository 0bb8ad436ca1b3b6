// SPDX-License-Identifier: MIT
#include "line_reader.h"

#include <cerrno>
#include <cstring>
#include <string_view>

namespace cli {

bool LineReader::refill() {
    position_ = 0;
    errno = 0;
    filled_ = std::fread(buffer_.data(), 1, buffer_.size(), input_);
    if (filled_ == 0 && std::ferror(input_)) {
        error_ = errno;
    }
    return filled_ > 0;
}

LineReader::Status LineReader::next(std::string& line) {
    line.clear();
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
        if (!skipping && line.size() + part.size() > max_length_) {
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
