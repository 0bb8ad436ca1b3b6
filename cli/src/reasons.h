// SPDX-License-Identifier: MIT
#pragma once

// Why an answer is "Error", in words for the user.

#include <string_view>

namespace cli {

// The number model's own texts say what failed inside it ("power beyond the
// range of Real"); they are told as sentences of the kind the math library
// writes ("Result too large!"). Every other reason is the library's or the
// calculation's, already such a sentence, and is told as it is.
[[nodiscard]] std::string_view reason_for_users(std::string_view failure);

}  // namespace cli
