#pragma once

// The calculator's arithmetic: free functions on Numbers that check their
// arguments in a fixed order and throw one of the three error kinds, with a
// fixed message, at the first check that fails.

#include <vector>

#include "number.h"

namespace mathsrc {

// Larger factorials are refused with RangeOverflowError rather than computed
// for minutes (1000000! has 5565709 digits).
inline constexpr unsigned long max_factorial_argument = 1'000'000;

Number add(const Number& a, const Number& b);
Number subtract(const Number& a, const Number& b);
Number multiply(const Number& a, const Number& b);
Number divide(const Number& a, const Number& b);
Number modulo(const Number& a, const Number& b);
Number power(const Number& zaklad, const Number& exponent);
Number root(const Number& num, const Number& n = Number(2));
Number log(const Number& num, const Number& exp = Number(e));

Number factorial(const Number& n);
Number gcd_two_numbers(const Number& a, const Number& b);
Number gcd(const std::vector<Number>& numbers);
Number lcm_two_numbers(const Number& a, const Number& b);
Number lcm(const std::vector<Number>& numbers);

}  // namespace mathsrc
