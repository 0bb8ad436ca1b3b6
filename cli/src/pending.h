// SPDX-License-Identifier: MIT
#pragma once

// The prompt at a terminal: what the calculation holds pending, written as
// the presses that would make it, so that the next line's effect is no
// surprise.

#include <cstddef>
#include <string>

#include "core/calculation.h"

namespace cli {

// The longest operand shown whole, in characters; a longer one shows its
// first shown_digits characters, an ellipsis and its count of digits.
inline constexpr std::size_t max_shown_operand = 20;
inline constexpr std::size_t shown_digits = 8;

// "12 GCD 18 GCD > ", "5.0 + > ", "100.0 log base > ", or "> " with nothing
// pending. A GCD/LCM list of more than two operands shows the first, the
// count of the others and the last. Without `unicode`, ASCII only: "sqrt"
// for the root and "..." for the ellipsis.
[[nodiscard]] std::string pending_prompt(const core::Calculation::State& state, bool unicode);

}  // namespace cli
