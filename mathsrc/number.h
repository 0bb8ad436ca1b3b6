#pragma once

// The number model: exact unbounded Integers, IEEE binary64 Reals, and Number,
// which holds exactly one of the two and knows which.

#include <gmpxx.h>

#include <compare>
#include <concepts>
#include <numbers>
#include <variant>

#include "errors.h"

namespace mathsrc {

using Integer = mpz_class;
using Real = double;

// The binary64 value nearest to Euler's number, 2.718281828459045.
inline constexpr Real e = std::numbers::e;

class Number {
  public:
    Number(const Integer& value) : value_(value) {}
    Number(Integer&& value) : value_(std::move(value)) {}

    // An integral C++ value is an Integer, a floating one a Real.
    template <std::integral T>
    requires(!std::same_as<T, bool>) Number(T value) : value_(make_integer(value)) {}
    template <std::floating_point T>
    Number(T value) : value_(static_cast<Real>(value)) {}

    bool is_integer() const { return std::holds_alternative<Integer>(value_); }
    // Preconditions: the value is of that kind.
    const Integer& integer() const { return std::get<Integer>(value_); }
    Real real() const { return std::get<Real>(value_); }

    // True exactly when the value is unequal to zero (NaN counts as true).
    explicit operator bool() const;

    // Exact comparison by mathematical value, across kinds; NaN is unordered.
    friend std::partial_ordering operator<=>(const Number& a, const Number& b);
    friend bool operator==(const Number& a, const Number& b) {
        return (a <=> b) == std::partial_ordering::equivalent;
    }

  private:
    template <std::integral T>
    static Integer make_integer(T value) {
        if constexpr (std::is_signed_v<T>) {
            return Integer(static_cast<long>(value));
        } else {
            return Integer(static_cast<unsigned long>(value));
        }
    }

    std::variant<Integer, Real> value_;
};

// Arithmetic of the model. Integer operands only give an exact Integer (the
// quotient excepted, always a Real); any Real operand gives a Real, after the
// Integer operand has been converted with to_real.
Number operator+(const Number& a, const Number& b);
Number operator-(const Number& a, const Number& b);
Number operator*(const Number& a, const Number& b);
// Exact quotient rounded once; DivisionByZeroError for a zero divisor.
Number operator/(const Number& a, const Number& b);
// Floored remainder: zero or of the sign of b.
Number operator%(const Number& a, const Number& b);
Number floor_divide(const Number& a, const Number& b);
// a to the b, for exponents that are finite and not negative. An exact power
// of more than max_power_bits bits fails with RangeOverflowError instead of
// exhausting memory.
inline constexpr double max_power_bits = 1 << 25;  // about 10^7 digits
Number pow(const Number& base, const Number& exponent);
Number abs(const Number& x);
Number operator-(const Number& x);

// Nearest binary64 value, ties to even; RangeOverflowError beyond the range.
Real to_real(const Integer& value);
Real to_real(const Number& value);
// Toward zero; InvalidValueError for NaN, RangeOverflowError for infinities.
Integer truncate_to_integer(Real value);
// Natural logarithm, correctly rounded; no failure for huge Integers.
Real ln(const Number& x);

}  // namespace mathsrc
