// SPDX-License-Identifier: MIT
#pragma once

// Correctly rounded binary64 results of exact or higher-precision operations,
// computed with MPFR. Everything rounds once, to nearest with ties to even,
// with gradual underflow exactly as IEEE 754 binary64 does it.

#include <cfloat>
#include <cmath>
#include <optional>

#include "mathsrc/number.h"

namespace mathsrc::binary64 {

// The nearest binary64 value; nullopt when it rounds beyond the finite range.
std::optional<Real> from_integer(const Integer& value);

// The exact rational quotient a / b (b non-zero) rounded once; nullopt on overflow.
std::optional<Real> quotient(const Integer& a, const Integer& b);

// Leading 53 bits: value = mantissa × 2^exponent with mantissa in [0.5, 1),
// for a non-zero value.
struct Split {
    Real mantissa;
    long exponent;
};
Split split(const Integer& value);

// Natural logarithm of a finite positive value.
Real log(Real x);

// x to the y for a finite positive x and finite y; +infinity on overflow.
Real pow(Real x, Real y);

// a + b, a - b, a × b and a / b rounded once. A processor that evaluates in
// a wider format (x87's 64 bits, FLT_EVAL_METHOD 2) rounds each result there
// and again when it stores the double, which now and then misses the nearest
// value by one unit. On such a processor MPFR computes them.
inline constexpr bool hardware_rounds_once = FLT_EVAL_METHOD == 0;
Real wide_sum(Real a, Real b);
Real wide_difference(Real a, Real b);
Real wide_product(Real a, Real b);
Real wide_ratio(Real a, Real b);
Real wide_square_root(Real a);

[[nodiscard]] inline Real sum(Real a, Real b) {
    if constexpr (hardware_rounds_once) {
        return a + b;
    }
    return wide_sum(a, b);
}
[[nodiscard]] inline Real difference(Real a, Real b) {
    if constexpr (hardware_rounds_once) {
        return a - b;
    }
    return wide_difference(a, b);
}
[[nodiscard]] inline Real product(Real a, Real b) {
    if constexpr (hardware_rounds_once) {
        return a * b;
    }
    return wide_product(a, b);
}
[[nodiscard]] inline Real ratio(Real a, Real b) {
    if constexpr (hardware_rounds_once) {
        return a / b;
    }
    return wide_ratio(a, b);
}

// √a of a positive a. x87 would round it to 64 bits first and then again,
// so there MPFR computes it.
[[nodiscard]] inline Real square_root(Real a) {
    if constexpr (hardware_rounds_once) {
        return std::sqrt(a);
    }
    return wide_square_root(a);
}

// a + b × c, the product and the sum each rounded to binary64, also where
// the processor computes in a wider format (x87 holds 64 bits) and would
// round the sum once, from there.
Real add_product(Real a, Real b, Real c);

}  // namespace mathsrc::binary64
