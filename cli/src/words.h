// SPDX-License-Identifier: MIT
#pragma once

// Words written without blanks between their tokens, such as "7/2=".

#include <array>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace cli {

class WordSplitter {
  public:
    explicit WordSplitter(std::span<const std::string_view> names);

    // Splits `word` into tokens from its start: a run of digits and points is
    // one token, anything else the longest name that it starts with. Calls
    // `on_part` with each token, or with none and returns false when some part
    // of the word is no token; an empty `on_part` only checks. Takes time
    // linear in the word's length.
    bool split(std::string_view word, const std::function<void(std::string_view)>& on_part) const;

  private:
    [[nodiscard]] std::size_t token_length(std::string_view rest) const;

    // The names by their first byte, so that a position is matched against
    // the few that can start there.
    std::array<std::vector<std::string_view>, 256> names_by_first_byte_;
};

}  // namespace cli
