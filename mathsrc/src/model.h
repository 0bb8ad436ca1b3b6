// SPDX-License-Identifier: MIT
#pragma once

// The number model's arithmetic, on which add … lcm are built. Internal: not
// installed, not exported from the shared library; the library's own tests
// reach it through the mathsrc_internal target. Domains are stated, not
// checked: the library's functions check their arguments first.

#include "mathsrc/mathlib.h"
#include "mathsrc/number.h"

namespace mathsrc {

// Integer operands only give an exact Integer (the quotient excepted, always
// a Real); any Real operand gives a Real, after the Integer operand has been
// converted with to_real (RangeOverflowError beyond Real's range).
[[nodiscard]] Number operator+(const Number& a, const Number& b);
[[nodiscard]] Number operator-(const Number& a, const Number& b);
[[nodiscard]] Number operator*(const Number& a, const Number& b);
// Exact quotient rounded once; DivisionByZeroError for a zero divisor.
[[nodiscard]] Number operator/(const Number& a, const Number& b);
// Floored remainder: zero or of the sign of b.
[[nodiscard]] Number operator%(const Number& a, const Number& b);
[[nodiscard]] Number floor_divide(const Number& a, const Number& b);
[[nodiscard]] Number operator-(const Number& x);

// a to the b, for exponents that are finite and not negative. An exact power
// whose base-2 logarithm is more than max_power_bits fails with
// RangeOverflowError instead of exhausting memory. Named apart from <cmath>'s
// pow, so that an unqualified pow(2, 10) can never be taken for this one, nor
// this one for it.
[[nodiscard]] Number exponentiate(const Number& base, const Number& exponent);
// |x|, named apart from <cmath>'s abs for the same reason.
[[nodiscard]] Number magnitude(const Number& x);

// Natural logarithm; no failure for huge Integers. Correctly rounded for a
// Real; for an Integer, that of its conversion to Real, or beyond Real's
// range ln(m) + k ln 2 in binary64 for x = m × 2^k, within two units in the
// last place.
[[nodiscard]] Real ln(const Number& x);

}  // namespace mathsrc
