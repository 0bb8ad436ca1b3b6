// SPDX-License-Identifier: MIT
#pragma once

// Words written without blanks between their tokens, such as "7/2=".

#include <cstddef>
#include <functional>
#include <string_view>

namespace cli {

// Splits `word` into tokens from its start: a run of digits and points is one
// token, anything else the longest name, at most `longest_name` bytes, for which
// `is_name` holds. Calls `on_part` with each token, or with none and returns
// false when some part of the word is no token; an empty `on_part` only
// checks. Takes time linear in the
// word's length.
bool split_word(std::string_view word, const std::function<bool(std::string_view)>& is_name,
                std::size_t longest_name, const std::function<void(std::string_view)>& on_part);

}  // namespace cli
