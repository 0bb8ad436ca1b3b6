// SPDX-License-Identifier: MIT
#pragma once

// The calculator's arithmetic: free functions on Numbers that check their
// arguments in a fixed order and throw one of the three error kinds, with a
// fixed message, at the first check that fails.

#include <cstdint>
#include <vector>

#include "number.h"

namespace mathsrc {

// Larger factorials are refused with RangeOverflowError rather than computed
// for minutes (1000000! has 5565709 digits). Of a fixed width, so that every
// architecture states the same bound, within GMP's unsigned long.
inline constexpr std::uint32_t max_factorial_argument = 1'000'000;
// An exact power of an Integer base whose base-2 logarithm is more than this
// is refused with RangeOverflowError instead of exhausting memory.
inline constexpr std::uint32_t max_power_bits = std::uint32_t{1} << 25;  // about 10^7 digits

[[nodiscard]] Number add(const Number& a, const Number& b);
[[nodiscard]] Number subtract(const Number& a, const Number& b);
[[nodiscard]] Number multiply(const Number& a, const Number& b);
[[nodiscard]] Number divide(const Number& a, const Number& b);
[[nodiscard]] Number modulo(const Number& a, const Number& b);
[[nodiscard]] Number power(const Number& zaklad, const Number& exponent);
namespace detail {
// The Integer 2, root's default degree, made once for every call after.
[[nodiscard]] const Number& square_root_degree();
}  // namespace detail
[[nodiscard]] Number root(const Number& num, const Number& n = detail::square_root_degree());
[[nodiscard]] Number log(const Number& num, const Number& exp = Number(e));

[[nodiscard]] Number factorial(const Number& n);
[[nodiscard]] Number gcd_two_numbers(const Number& a, const Number& b);
[[nodiscard]] Number gcd(const std::vector<Number>& numbers);
[[nodiscard]] Number lcm_two_numbers(const Number& a, const Number& b);
[[nodiscard]] Number lcm(const std::vector<Number>& numbers);

}  // namespace mathsrc
