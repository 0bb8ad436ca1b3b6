// SPDX-License-Identifier: MIT
#pragma once

// Lines of presses read from a stream within a fixed length, so that no input
// can make the program hold more than one bounded line.

#include <array>
#include <cstddef>
#include <cstdio>
#include <string>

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

    LineReader(std::FILE* input, std::size_t max_length) : input_(input), max_length_(max_length) {}

    [[nodiscard]] Status next(std::string& line);
    // The errno of the failed read.
    [[nodiscard]] int error() const { return error_; }

  private:
    bool refill();

    std::FILE* input_;
    std::size_t max_length_;
    std::array<char, 64 * 1024> buffer_{};
    std::size_t position_ = 0;
    std::size_t filled_ = 0;
    int error_ = 0;
};

}  // namespace cli
