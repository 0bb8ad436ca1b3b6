// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace cli {

// A token as it may be shown on a terminal: control characters, backslashes
// and bytes that are no UTF-8 written as \xNN, and anything beyond
// `max_characters` cut with an ellipsis.
[[nodiscard]] std::string printable(std::string_view token, std::size_t max_characters = 60);

}  // namespace cli
