// SPDX-License-Identifier: MIT
// calculator-cli reads back what it prints: every text of a number, given as
// a word, is that number.

#include <gmp.h>
#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "cli/presses.h"
#include "core/numbertext.h"

namespace {

// The entry a word makes on a fresh calculator, and the first operand that
// "+" then takes from it.
struct Read {
    std::string entry;
    double operand = 0;
};

Read read_word(const std::string& word) {
    EXPECT_FALSE(cli::first_unknown_token(word)) << word;
    cli::Session session;
    session.press_line(word);
    Read read{session.entry()};
    session.press_line("+");
    const auto& operand = session.calculation().state().first_number;
    EXPECT_TRUE(operand) << word;
    read.operand = operand.value_or(0);
    return read;
}

double with_bits(std::uint64_t bits) {
    return std::bit_cast<double>(bits);
}

// Values of every magnitude and both signs, NaN left out: random bit
// patterns, and more of the subnormals, of the values near the largest, of
// whole numbers and of the magnitudes where the text changes form.
std::vector<double> random_reals(std::mt19937_64& random, int count) {
    std::vector<double> values{0.0,
                               -0.0,
                               std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(),
                               DBL_MAX,
                               -DBL_MAX,
                               DBL_MIN,
                               std::numeric_limits<double>::denorm_min(),
                               -std::numeric_limits<double>::denorm_min(),
                               1e16,
                               std::nextafter(1e16, 0.0),
                               1e-4,
                               std::nextafter(1e-4, 0.0)};
    std::uniform_int_distribution<std::uint64_t> mantissa(0, (std::uint64_t{1} << 52) - 1);
    std::uniform_int_distribution<int> kind(0, 4);
    std::uniform_real_distribution<double> decade(-6.0, 18.0);
    std::uniform_int_distribution<std::int64_t> whole(-(std::int64_t{1} << 60),
                                                      std::int64_t{1} << 60);
    while (static_cast<int>(values.size()) < count) {
        const std::uint64_t sign = (random() & 1) << 63;
        double value = 0;
        switch (kind(random)) {
            case 0:
                value = with_bits(random());
                break;
            case 1:  // subnormal
                value = with_bits(sign | mantissa(random));
                break;
            case 2:  // the two highest binades
                value = with_bits(sign | (std::uint64_t{2045 + (random() & 1)} << 52) |
                                  mantissa(random));
                break;
            case 3:
                value = static_cast<double>(whole(random));
                break;
            default:
                value = std::copysign(std::pow(10.0, decade(random)), sign ? -1.0 : 1.0);
                break;
        }
        if (!std::isnan(value)) {
            values.push_back(value);
        }
    }
    return values;
}

TEST(ReadBack, EveryRealPrintedIsTheSameRealAsAWord) {
    std::mt19937_64 random(1074);
    const auto values = random_reals(random, 12000);
    for (const double value : values) {
        const std::string text = core::format_number(value);
        const Read read = read_word(text);
        ASSERT_EQ(read.entry, text);
        ASSERT_EQ(std::bit_cast<std::uint64_t>(read.operand), std::bit_cast<std::uint64_t>(value))
            << text;
    }
    EXPECT_TRUE(std::isnan(read_word(core::format_number(std::nan(""))).operand));
}

// A random whole number of the given count of digits, without leading zeros.
std::string random_digits(std::mt19937_64& random, std::size_t count) {
    std::uniform_int_distribution<int> digit(0, 9);
    std::string digits(1, static_cast<char>('1' + digit(random) % 9));
    while (digits.size() < count) {
        digits += static_cast<char>('0' + digit(random));
    }
    return digits;
}

// The digits as GMP reads them, rounded once to binary64 by MPFR.
double rounded(const std::string& digits, bool negative) {
    mpz_t integer;
    mpz_init_set_str(integer, digits.c_str(), 10);
    if (negative) {
        mpz_neg(integer, integer);
    }
    mpfr_t real;
    mpfr_init2(real, DBL_MANT_DIG);
    mpfr_set_z(real, integer, MPFR_RNDN);
    const double value = mpfr_get_d(real, MPFR_RNDN);
    mpfr_clear(real);
    mpz_clear(integer);
    return value;
}

TEST(ReadBack, EveryIntegerPrintedIsTheSameIntegerAsAWord) {
    std::mt19937_64 random(4300);
    std::uniform_real_distribution<double> magnitude(0.0, std::log(4300.0));
    std::vector<std::string> magnitudes{"0", std::string(4300, '9'), "1" + std::string(4299, '0')};
    while (magnitudes.size() < 1000) {
        const auto count = static_cast<std::size_t>(std::exp(magnitude(random)));
        magnitudes.push_back(random_digits(random, std::clamp<std::size_t>(count, 1, 4300)));
    }
    for (std::size_t i = 0; i < magnitudes.size(); ++i) {
        const std::string& digits = magnitudes[i];
        const bool negative = i % 2 == 1 && digits != "0";
        const std::string text =
            core::format_number(mathsrc::Integer(negative ? "-" + digits : digits, 10));
        // The exact value as "=" reads a last GCD or LCM operand: lcm(1, n) is |n|.
        cli::Session session;
        session.press_line("1 LCM");
        session.press_line(text);
        session.press_line("=");
        ASSERT_EQ(session.entry(), digits) << text;
        // And with its sign, as a Real.
        const Read read = read_word(text);
        ASSERT_EQ(read.entry, text);
        ASSERT_EQ(std::bit_cast<std::uint64_t>(read.operand),
                  std::bit_cast<std::uint64_t>(rounded(digits, negative)))
            << text;
    }
}

}  // namespace
