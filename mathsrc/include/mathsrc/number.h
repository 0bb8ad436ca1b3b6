// SPDX-License-Identifier: MIT
#pragma once

// The number model: exact unbounded Integers, IEEE binary64 Reals, and Number,
// which holds exactly one of the two and knows which.
//
// Numbers are values: a copy is independent of its original, and a Number
// that no thread changes may be read from any number of threads at once.
// Memory for Integers comes from GMP, which aborts the process when it has
// none (see mathlib.h). to_real goes through MPFR and leaves the calling
// thread's MPFR exponent range and flags as it found them.

// <cmath> ahead of gmpxx, whose sqrt of GMP's expressions, declared first,
// would keep GCC from compiling std::sqrt to the processor's instruction.
#include <cmath>

#include <gmpxx.h>

#include <array>
#include <compare>
#include <concepts>
#include <cstdint>
#include <limits>
#include <numbers>
#include <type_traits>
#include <variant>

#include "errors.h"

// The interface, exported from the shared library, where all else is hidden.
#pragma GCC visibility push(default)
namespace mathsrc {

// GMP's own class. Beware: gmpxx declares factorial, gcd and lcm of its own
// in the global namespace, and argument-dependent lookup finds them for an
// Integer argument, so after `using namespace mathsrc;` the call
// `factorial(Integer(5))` is gmpxx's (unchecked, an mpz_class). Write
// mathsrc::factorial, or pass a Number.
using Integer = mpz_class;
using Real = double;

// The C++ types a Number converts from: integral types but bool and the
// character types (a char is a letter, not the Integer 97), and the
// floating-point types.
template <typename T>
concept integer_value = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> &&
                        !std::same_as<T, wchar_t> && !std::same_as<T, char8_t> &&
                        !std::same_as<T, char16_t> && !std::same_as<T, char32_t>;
template <typename T>
concept real_value = std::floating_point<T>;
// bool and the character types, which a Number refuses.
template <typename T>
concept refused_value = std::integral<T> && !integer_value<T>;

// The binary64 value nearest to Euler's number, 2.718281828459045.
inline constexpr Real e = std::numbers::e;

namespace detail {
// Exact for types wider than GMP's long constructors, as long long is where
// long has 32 bits: the magnitude goes in byte by byte, the least significant
// first, whatever the machine's byte order.
template <integer_value T>
[[nodiscard]] Integer wide_integer(T value) {
    using Magnitude = std::make_unsigned_t<T>;
    const bool negative = value < 0;
    // Unsigned negation, defined for the most negative value too.
    Magnitude magnitude = negative
                              ? static_cast<Magnitude>(Magnitude{0} - static_cast<Magnitude>(value))
                              : static_cast<Magnitude>(value);
    std::array<unsigned char, sizeof magnitude> bytes{};
    for (unsigned char& byte : bytes) {
        byte = static_cast<unsigned char>(magnitude);
        magnitude >>= std::numeric_limits<unsigned char>::digits;
    }
    Integer result;
    mpz_import(result.get_mpz_t(), bytes.size(), -1, 1, 0, 0, bytes.data());
    if (negative) {
        result = -result;
    }
    return result;
}
}  // namespace detail

class Number {
  public:
    Number(const Integer& value) : value_(value) {}
    Number(Integer&& value) : value_(std::move(value)) {}

    // An integral C++ value is an Integer, exactly; a floating one a Real, a
    // long double rounded to nearest (a float converts exactly).
    template <integer_value T>
    Number(T value) : value_(make_integer(value)) {}
    template <real_value T>
    Number(T value) : value_(static_cast<Real>(value)) {}
    // Not even explicitly, which would otherwise go through Integer.
    template <refused_value T>
    Number(T) = delete;

    [[nodiscard]] bool is_integer() const { return std::holds_alternative<Integer>(value_); }
    // The value of its kind; of the other kind, std::bad_variant_access.
    [[nodiscard]] const Integer& integer() const { return std::get<Integer>(value_); }
    // A NaN's sign and payload are unspecified, as IEEE 754 leaves them:
    // processors differ in them (x86's NaN of 0/0 is negative, s390x's
    // positive). Tell a NaN by std::isnan only.
    [[nodiscard]] Real real() const { return std::get<Real>(value_); }

    // True exactly when the value is unequal to zero (NaN counts as true).
    explicit operator bool() const;

  private:
    template <integer_value T>
    static Integer make_integer(T value) {
        if constexpr (sizeof(T) > sizeof(long)) {
            return detail::wide_integer(value);
        } else if constexpr (std::is_signed_v<T>) {
            return Integer(static_cast<long>(value));
        } else {
            return Integer(static_cast<unsigned long>(value));
        }
    }

    std::variant<Integer, Real> value_;
};

// Exact comparison by mathematical value, across kinds, without converting
// or failing: 2^53 + 1 is above the Real 2^53, 10^400 below +inf, the
// Integer 0 equal to -0.0. NaN is unordered, unequal even to itself.
[[nodiscard]] std::partial_ordering operator<=>(const Number& a, const Number& b);
[[nodiscard]] inline bool operator==(const Number& a, const Number& b) {
    return (a <=> b) == std::partial_ordering::equivalent;
}

// The nearest Real, ties to even (2^53 + 1 gives 2^53); RangeOverflowError
// from a magnitude of 2^1024 - 2^970 on, which would round to an infinity.
[[nodiscard]] Real to_real(const Integer& value);
[[nodiscard]] Real to_real(const Number& value);
// The Real truncated toward zero, exactly for every finite value (1e308
// gives all its 309 digits); InvalidValueError for NaN, RangeOverflowError
// for an infinity.
[[nodiscard]] Integer truncate_to_integer(Real value);

}  // namespace mathsrc
#pragma GCC visibility pop
