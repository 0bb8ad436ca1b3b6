// SPDX-License-Identifier: MIT
#pragma once

// The GCD and LCM of the operands the calculation collects, within bounds of
// time and memory that no sequence of presses can break.

#include <string_view>
#include <vector>

#include "mathsrc/number.h"

namespace core::collected {

// The operand a GCD or LCM press collects: the entry's exact Integer when
// parse_integer reads it, otherwise the whole part of its Real `value`
// (RangeOverflowError or InvalidValueError for inf, -inf and nan).
[[nodiscard]] mathsrc::Integer operand(std::string_view entry, mathsrc::Real value);

// The gcd of a list that is not empty, one operand at a time, so that the
// list is never copied.
[[nodiscard]] mathsrc::Number gcd(const std::vector<mathsrc::Integer>& numbers);

// The lcm of the list as the display can show it. Once the running LCM has
// more digits than an Integer may show, it can only grow, so it is not
// multiplied further. The result is then 0 when a later operand is 0, and
// otherwise the LCM so far, which format_number refuses just as it would
// refuse the whole LCM.
[[nodiscard]] mathsrc::Number shown_lcm(const std::vector<mathsrc::Integer>& numbers);

// Replaces a full list (the calculation folds no other) by two operands:
// the gcd g and the lcm. The lcm is 0 when an operand is 0, or else an lcm
// that may already be too long to show but is still a multiple of g. So the
// pair has the same gcd, and the same lcm as far as the display shows it.
// When anything fails the list is left as it was; replacing it needs no
// allocation.
void fold(std::vector<mathsrc::Integer>& numbers);

}  // namespace core::collected
