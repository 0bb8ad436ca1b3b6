// SPDX-License-Identifier: MIT
#pragma once

// Lines of presses read from a stream within a fixed length, so that no input
// can make the program hold more than one bounded line.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace cli {

class LineReader {
  public:
    enum class Status {
        line,      // a line, without its line feed
        too_long,  // a line longer than the limit; it was skipped to its end
        not_text,  // a NUL byte: the input is no text
        end,       // no more input
        error,     // reading failed; error() tells why
    };

    // Reads at most `size` bytes into `buffer` as read(2) does: the count of
    // bytes, 0 at the end, or -1 with errno set. It may return fewer bytes than
    // asked for; whatever has arrived is enough.
    using Source = std::function<std::ptrdiff_t(char* buffer, std::size_t size)>;

    LineReader(Source source, std::size_t max_length)
        : source_(std::move(source)), max_length_(max_length) {}

    [[nodiscard]] Status next(std::string& line);
    // The errno of the failed read.
    [[nodiscard]] int error() const { return error_; }

  private:
    bool refill();

    Source source_;
    std::size_t max_length_;
    // On the heap: the program runs with a small stack too.
    std::vector<char> buffer_ = std::vector<char>(64 * 1024);
    std::size_t position_ = 0;
    std::size_t filled_ = 0;
    int error_ = 0;
};

// A source reading file descriptor `fd`; `before_wait` runs before each read,
// the one moment the program may wait for input.
[[nodiscard]] LineReader::Source descriptor_source(int fd, std::function<void()> before_wait);

}  // namespace cli
