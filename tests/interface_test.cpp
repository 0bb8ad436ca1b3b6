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

// The model's power and absolute value have names of their own, so <cmath>'s
// pow and abs can never be mistaken for them, nor they for <cmath>'s.
static_assert(std::same_as<decltype(exponentiate(2, 10)), Number>);
static_assert(std::same_as<decltype(magnitude(-2)), Number>);
static_assert(std::same_as<decltype(pow(2, 10)), double>);

// Qualified, factorial is always the library's, even for a bare Integer.
static_assert(std::same_as<decltype(mathsrc::factorial(Integer(5))), Number>);

TEST(Interface, PowerAndMagnitudeAreTheModels) {
    EXPECT_TRUE(exponentiate(2, 10).is_integer());
    EXPECT_EQ(exponentiate(2, 10).integer(), 1024);
    EXPECT_TRUE(magnitude(-7).is_integer());
    EXPECT_EQ(mathsrc::factorial(Integer(5)).integer(), 120);
}

}  // namespace with_the_namespace_open

}  // namespace
