// SPDX-License-Identifier: MIT
#pragma once

// Words written without blanks between their tokens, such as "7/2=".

#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace cli {

// The length of the longest start of `text` that reads as a number without a
// sign, as the calculator reads its entry: "12.5", "7.", ".5", "1e+16",
// "1_000", "inf", "infinity" and "nan" in any case; 0 when none does. An
// exponent counts only with its digits, so "2e" and "2e+" give 1.
[[nodiscard]] std::size_t number_length(std::string_view text);

// One token at the start of a text.
struct WordToken {
    enum class Kind {
        none,    // no token starts here
        name,    // one of the names
        digits,  // digits and points only ("12.5", "1.2.3", ".")
        number,  // a number with more than digits and points ("1e+16", "inf")
    };
    Kind kind = Kind::none;
    std::size_t length = 0;
    bool reads_as_number = false;  // the whole token, as number_length reads it
};

class WordSplitter {
  public:
    // The names, in any order; empty ones are left out.
    explicit WordSplitter(std::span<const std::string_view> names);

    // The token at the start of `rest`: the longest of a number, a run of
    // digits and points, and a name; when a number and a run are alike, the
    // run. Looks at a few bytes beyond the token at most.
    [[nodiscard]] WordToken first_token(std::string_view rest) const;

  private:
    [[nodiscard]] std::size_t name_length(std::string_view rest) const;

    // The names by their first byte, the longest first, so that a position
    // is matched against the few that can start there and the first that
    // matches is the longest.
    std::array<std::vector<std::string_view>, 256> names_by_first_byte_;
};

}  // namespace cli
