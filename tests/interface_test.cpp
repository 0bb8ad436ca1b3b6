// SPDX-License-Identifier: MIT
// The library's interface as a user meets it: which C++ values convert to a
// Number, and which functions an unqualified call finds. Mostly checked at
// compile time; the test bodies confirm the values.

#include <gtest/gtest.h>

#include <cmath>
#include <concepts>
#include <cstdint>
#include <type_traits>

#include "mathsrc/mathlib.h"

namespace {

using mathsrc::Integer;
using mathsrc::Number;

// Letters and truth values are not numbers.
static_assert(!std::is_convertible_v<char, Number>);
static_assert(!std::is_convertible_v<char8_t, Number>);
static_assert(!std::is_convertible_v<char16_t, Number>);
static_assert(!std::is_convertible_v<char32_t, Number>);
static_assert(!std::is_convertible_v<wchar_t, Number>);
static_assert(!std::is_convertible_v<bool, Number>);
static_assert(!std::is_constructible_v<Number, char>);
static_assert(!std::is_constructible_v<Number, bool>);
static_assert(!std::is_convertible_v<const char*, Number>);
// Whole and floating values are.
static_assert(std::is_convertible_v<int, Number>);
static_assert(std::is_convertible_v<unsigned long long, Number>);
static_assert(std::is_convertible_v<double, Number>);
static_assert(std::is_convertible_v<float, Number>);
static_assert(std::is_convertible_v<Integer, Number>);

// The same limits on every architecture, whatever the width of long.
static_assert(std::same_as<decltype(mathsrc::max_power_bits), const std::uint32_t>);
static_assert(std::same_as<decltype(mathsrc::max_factorial_argument), const std::uint32_t>);

// The limits the constants publish, as a caller meets them: a power of up to
// 2^25 bits by its logarithm and the factorial of up to 1000000.
TEST(Interface, PublishedLimitsAreTheBoundsKept) {
    EXPECT_EQ(mpz_sizeinbase(mathsrc::power(2, 33'554'432).integer().get_mpz_t(), 2), 33'554'433u);
    EXPECT_EQ(mathsrc::power(2, 33'554'432).integer(), Integer(1) << mathsrc::max_power_bits);
    EXPECT_THROW((void)mathsrc::power(2, 33'554'433), mathsrc::RangeOverflowError);
    EXPECT_THROW((void)mathsrc::factorial(1'000'001), mathsrc::RangeOverflowError);
    EXPECT_THROW((void)mathsrc::factorial(Integer(Integer(mathsrc::max_factorial_argument) + 1)),
                 mathsrc::RangeOverflowError);
}

namespace with_the_namespace_open {
using namespace mathsrc;

// The public headers hold the interface alone: the model's arithmetic on
// which add … lcm are built stays inside the library, found by no call.
template <typename T>
concept library_function_found = requires(const T& x) {
    mathsrc::add(x, x);
};
template <typename T>
concept exponentiate_found = requires(const T& x) {
    exponentiate(x, x);
};
template <typename T>
concept magnitude_found = requires(const T& x) {
    magnitude(x);
};
template <typename T>
concept floor_divide_found = requires(const T& x) {
    floor_divide(x, x);
};
template <typename T>
concept ln_found = requires(const T& x) {
    ln(x);
};
template <typename T>
concept operators_found = requires(const T& x) {
    x + x;
}
|| requires(const T& x) {
    x - x;
}
|| requires(const T& x) {
    x* x;
}
|| requires(const T& x) {
    x / x;
}
|| requires(const T& x) {
    x % x;
}
|| requires(const T& x) {
    -x;
};
static_assert(library_function_found<Number>);
static_assert(!exponentiate_found<Number>);
static_assert(!magnitude_found<Number>);
static_assert(!floor_divide_found<Number>);
static_assert(!ln_found<Number>);
static_assert(!operators_found<Number>);
// <cmath>'s pow is not taken for anything of the library's.
static_assert(std::same_as<decltype(pow(2, 10)), double>);

// Qualified, factorial is always the library's, even for a bare Integer.
static_assert(std::same_as<decltype(mathsrc::factorial(Integer(5))), Number>);

TEST(Interface, FactorialIsTheLibrarys) {
    EXPECT_EQ(mathsrc::factorial(Integer(5)).integer(), 120);
}

}  // namespace with_the_namespace_open

}  // namespace
