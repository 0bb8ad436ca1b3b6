// SPDX-License-Identifier: MIT
#include "core/numbertext.h"

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include "gmp_counting.h"
#include "mathsrc/mathlib.h"
#include "number_testing.h"

namespace core {
namespace {

using mathsrc::InvalidValueError;
using mathsrc::test_support::power_of;

constexpr Real inf = std::numeric_limits<Real>::infinity();

std::uint64_t bits(Real x) {
    return std::bit_cast<std::uint64_t>(x);
}

// Writing out the digits of the largest results takes seconds.
TEST(FormatNumber, AnIntegerSurelyTooLongIsRefusedUnwritten) {
    const Integer value = power_of(10, 100000);
    const std::size_t asked = test_support::gmp_bytes_asked(
        [&] { EXPECT_THROW((void)format_number(value), InvalidValueError); });
    EXPECT_LT(asked, 100000U);
}

TEST(FormatNumber, RealLayout) {
    const struct {
        Real value;
        const char* text;
    } cases[] = {
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {5.0, "5.0"},
        {7.0 / 2.0, "3.5"},
        {100.0, "100.0"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1.0 / 3.0, "0.3333333333333333"},
        {mathsrc::e, "2.718281828459045"},
        {std::sqrt(2.0), "1.4142135623730951"},
        {0.0001, "0.0001"},
        {std::nextafter(0.0001, 1.0), "0.00010000000000000002"},
        {std::nextafter(0.0001, 0.0), "9.999999999999999e-05"},
        {0.00012, "0.00012"},
        {0.00001, "1e-05"},
        {0.00000015, "1.5e-07"},
        {1e-09, "1e-09"},
        {1e-10, "1e-10"},
        {1e15, "1000000000000000.0"},
        {1234567890123456.0, "1234567890123456.0"},
        {9007199254740992.0, "9007199254740992.0"},
        {9999999999999998.0, "9999999999999998.0"},
        {1e16, "1e+16"},
        {10000000000000002.0, "1.0000000000000002e+16"},
        {123456789012345678.0, "1.2345678901234568e+17"},
        {1152921504606846976.0, "1.152921504606847e+18"},
        {1e100, "1e+100"},
        {DBL_MAX, "1.7976931348623157e+308"},
        {DBL_MIN, "2.2250738585072014e-308"},
        {5e-324, "5e-324"},
        {1125899906842624.25, "1125899906842624.2"},
        {1125899906842624.75, "1125899906842624.8"},
        {-1.5e-7, "-1.5e-07"},
        {-123.25, "-123.25"},
        {inf, "inf"},
        {-inf, "-inf"},
        {std::numeric_limits<Real>::quiet_NaN(), "nan"},
        {-std::numeric_limits<Real>::quiet_NaN(), "nan"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(format_number(c.value), c.text);
    }
}

TEST(FormatNumber, IntegerDigits) {
    EXPECT_EQ(format_number(6), "6");
    EXPECT_EQ(format_number(0), "0");
    EXPECT_EQ(format_number(-42), "-42");
    EXPECT_EQ(format_number(mathsrc::factorial(20)), "2432902008176640000");
    EXPECT_EQ(format_number(mathsrc::factorial(1558)).size(), 4300u);
    const Integer largest = power_of(10, 4300) - 1;
    EXPECT_EQ(format_number(Integer(-largest)).size(), 4301u);
    EXPECT_THROW((void)format_number(power_of(10, 4300)), InvalidValueError);
    EXPECT_THROW((void)format_number(mathsrc::factorial(1559)), InvalidValueError);
    EXPECT_THROW((void)format_number(power_of(10, 1000000)), InvalidValueError);
}

// The limit as the factorial and the LCM ask for it: digits, the sign not counted.
TEST(FormatNumber, DigitLimit) {
    const struct {
        Integer value;
        bool fits;
        std::optional<bool> surely_too_long;  // either way at 4301 digits
    } cases[] = {
        {0, true, false},
        {power_of(10, 4299), true, false},
        {power_of(10, 4300) - 1, true, false},
        {-(power_of(10, 4300) - 1), true, false},
        {power_of(10, 4300), false, std::nullopt},
        {-power_of(10, 4300), false, std::nullopt},
        {power_of(10, 4301), false, true},
        {power_of(10, 1000000), false, true},
    };
    for (const auto& c : cases) {
        const bool shown = [&] {
            try {
                return format_number(c.value).size() == c.value.get_str().size();
            } catch (const InvalidValueError&) {
                return false;
            }
        }();
        EXPECT_EQ(shown, c.fits) << c.value.get_str().size();
        if (c.surely_too_long) {
            EXPECT_EQ(core::surely_too_long_for_text(c.value), *c.surely_too_long)
                << c.value.get_str().size();
        }
    }
}

TEST(ParseReal, Accepts) {
    const struct {
        std::string text;
        Real value;
    } cases[] = {
        {"7", 7.0},
        {"007", 7.0},
        {"7.", 7.0},
        {"7.0", 7.0},
        {".5", 0.5},
        {"+.5", 0.5},
        {"0.", 0.0},
        {"-0", -0.0},
        {"-0.0", -0.0},
        {"2.718281828459045", mathsrc::e},
        {"1e+16", 1e16},
        {"1e+165", 1e165},
        {"1e-0", 1.0},
        {"1E5", 100000.0},
        {"1.e5", 100000.0},
        {" 1.5 ", 1.5},
        {"\t\n\v\f\r1.5\r\n", 1.5},
        {"1_000.000_1", 1000.0001},
        {"1e1_0", 1e10},
        {"inf", inf},
        {"+inf", inf},
        {"INF", inf},
        {"Infinity", inf},
        {"-inf", -inf},
        {"-iNfInItY", -inf},
        {"1e400", inf},
        {std::string(4301, '9'), inf},
        {"0." + std::string(5000, '0') + "1e5000", 0.1},
        // The leading digit's place decides between the two ends.
        {"0." + std::string(700, '0') + "1e350", 0.0},
        {"0." + std::string(700, '0') + "1e+350", 0.0},
        {"1" + std::string(700, '0') + "e-350", inf},
        {std::string(700, '0') + "1e-350", 0.0},
        {std::string(700, '0') + ".1e350", inf},
        {"0." + std::string(11999, '0') + "1e10000", 0.0},
        {"0." + std::string(700, '0') + "1e1100", inf},
        {"1" + std::string(700, '0') + "e-1100", 0.0},
        {"1" + std::string(7000, '0') + "e-6400", inf},
        {"0." + std::string(6999, '0') + "1e6400", 0.0},
        {"1e99999999999999999999", inf},
        {"-1e400", -inf},
        {"1e-400", 0.0},
        {"-1e-400", -0.0},
        {"1e-99999999999999999999", 0.0},
        // Exponents of any length: read up to a bound, past which more
        // digits cannot change the side.
        {"1e" + std::string(19, '9'), inf},
        {"1e-" + std::string(19, '9'), 0.0},
        {"1e" + std::string(26, '9'), inf},
        {"1e-" + std::string(31, '9'), 0.0},
        {"1e" + std::string(5000, '7'), inf},
        {"0e99999", 0.0},
        {"1.7976931348623158e+308", DBL_MAX},
        {"1.7976931348623159e+308", inf},
        {"2.4703282292062328e-324", 5e-324},
        {"2.4703282292062327e-324", 0.0},
        {"-2.4703282292062327e-324", -0.0},
        {"2432902008176640000", 2.43290200817664e+18},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bits(parse_real(c.text)), bits(c.value)) << '"' << c.text << '"';
    }
    for (const char* text : {"nan", "NaN", "NAN", "-nan", "+nan"}) {
        EXPECT_TRUE(std::isnan(parse_real(text))) << text;
    }
}

// Exponents of 10, 11, 19, 20 and 30 digits at and around 2^31, 2^32, 2^63
// and 2^64, where an exponent summed in a 32- or 64-bit integer wraps.
TEST(ParseReal, ExponentsBeyondEveryIntegerWidth) {
    const char* const exponents[] = {
        "2147483647",
        "2147483648",
        "2147483649",
        "4294967295",
        "4294967296",
        "4294967297",
        "21474836480",
        "42949672960",
        "9223372036854775807",
        "9223372036854775808",
        "9223372036854775809",
        "18446744073709551615",
        "18446744073709551616",
        "18446744073709551617",
        "922337203685477580800000000000",
        "184467440737095516160000000000",
    };
    for (const std::string exponent : exponents) {
        for (const std::string mantissa : {"1", "0.5", "12345"}) {
            EXPECT_EQ(bits(parse_real(mantissa + "e" + exponent)), bits(inf)) << exponent;
            EXPECT_EQ(bits(parse_real(mantissa + "e+" + exponent)), bits(inf)) << exponent;
            EXPECT_EQ(bits(parse_real("-" + mantissa + "e" + exponent)), bits(-inf)) << exponent;
            EXPECT_EQ(bits(parse_real(mantissa + "e-" + exponent)), bits(0.0)) << exponent;
            EXPECT_EQ(bits(parse_real("-" + mantissa + "e-" + exponent)), bits(-0.0)) << exponent;
        }
    }
}

TEST(ParseReal, Rejects) {
    for (const char* text :
         {"",     " ",    ".",    "-",      "+",       "1.2.3",     "1e",    "1e+",
          "e5",   "E",    "Erro", "Error",  "Error5",  "i",         "in",    "-in",
          "n",    "na",   "inf5", "nan5",   "infinit", "infinityy", "1__0",  "_1",
          "1_",   "1_.5", "1._5", "1_e10",  "1e_10",   "- 5",       "+-5",   "1 2",
          "0x10", "1.5f", "--5",  "1e5.5",  "nan(1)",  "+ 1",       "1e+-5", "1,5",
          "١",    "xnf",  "nax",  "1e400x", "1e-400x"}) {
        EXPECT_THROW((void)parse_real(text), InvalidValueError) << '"' << text << '"';
    }
    // White space beyond ASCII is none to the parsers.
    for (const char* text : {"\u00A01", "1\u3000", "\u20281"}) {
        EXPECT_THROW((void)parse_real(text), InvalidValueError) << '"' << text << '"';
    }
    // Beyond Real's range, where from_chars would give an infinity for what
    // it read before the fault.
    const std::string beyond = "1" + std::string(400, '0');
    for (const std::string& text : {beyond + "e", beyond + "e+", beyond + "x5", beyond + "x"}) {
        EXPECT_THROW((void)parse_real(text), InvalidValueError) << text;
    }
}

// What a parse refuses the text for, or "accepted".
template <typename Parse>
std::string reason_of(Parse parse, const std::string& text) {
    try {
        (void)parse(text);
    } catch (const InvalidValueError& error) {
        return error.what();
    }
    return "accepted";
}

// The reasons calculator-cli shows beside "Error" for a Real it cannot read.
TEST(ParseReal, SaysWhy) {
    const auto reason = [](const std::string& text) { return reason_of(parse_real, text); };
    const struct {
        std::string text;
        const char* reason;
    } cases[] = {
        {"abc", "Not a number!"},
        {"1e", "Not a number!"},
        // A mantissa without a digit, refused by the conversion itself.
        {".", "Not a number!"},
        {".e5", "Not a number!"},
        {"1" + std::string(400, '0') + "x", "Not a number!"},
        {"1__0", "An underscore stands only between two digits!"},
        {"1e_5", "An underscore stands only between two digits!"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(reason(c.text), c.reason) << '"' << c.text.substr(0, 20) << '"';
    }
}

// The texts are views into longer ones: what follows a view is no part of it.
TEST(ParseReal, ReadsNothingBeyondTheView) {
    const struct {
        std::string_view text;
        Real value;
    } accepted[] = {
        {std::string_view("123", 2), 12.0},
        {std::string_view("1.5", 1), 1.0},
        {std::string_view("1e5", 1), 1.0},
        {std::string_view("infx", 3), inf},
    };
    for (const auto& c : accepted) {
        EXPECT_EQ(bits(parse_real(c.text)), bits(c.value)) << c.text;
    }
    for (const std::string_view text : {std::string_view("1_2", 2), std::string_view("1e+5", 2)}) {
        EXPECT_THROW((void)parse_real(text), InvalidValueError) << text;
        EXPECT_THROW((void)parse_integer(text), InvalidValueError) << text;
    }
    EXPECT_EQ(parse_integer(std::string_view("123", 2)), 12);
}

TEST(ParseInteger, AcceptsAndRejects) {
    const struct {
        std::string text;
        Integer value;
    } accepted[] = {
        {"12", 12},
        {"007", 7},
        {"-007", -7},
        {"+5", 5},
        {"-0", 0},
        {" 12 ", 12},
        {"1_000", 1000},
        {std::string(4300, '7'), Integer(std::string(4300, '7'))},
        {"-" + std::string(4300, '9'), Integer(1 - power_of(10, 4300))},
    };
    for (const auto& c : accepted) {
        EXPECT_EQ(parse_integer(c.text), c.value) << c.text.substr(0, 20);
    }
    for (const std::string text :
         {"8.0",   "1.",     ".5", "1e+16", "",    " ",   "-",   "+",   "inf",  "nan",
          "Error", "1__000", "_1", "1_",    "- 5", "+-5", "--5", "1 2", "0x10", "-_1"}) {
        EXPECT_THROW((void)parse_integer(text), InvalidValueError) << '"' << text << '"';
    }
    EXPECT_THROW((void)parse_integer(std::string(4301, '9')), InvalidValueError);
    EXPECT_THROW((void)parse_integer("0" + std::string(4300, '9')), InvalidValueError);
    EXPECT_THROW((void)parse_integer("-" + std::string(4301, '1')), InvalidValueError);

    // 4300 digits with an underscore between each two fit; a text as long as
    // twice the digits is refused for its length before it is looked at.
    std::string spaced;
    for (int i = 0; i < 4299; ++i) {
        spaced += "1_";
    }
    EXPECT_EQ(parse_integer(spaced + "1"), Integer(std::string(4300, '1')));
    for (const std::string& text : {spaced + "1_", spaced + "1x", "-" + spaced + "1_"}) {
        try {
            (void)parse_integer(text);
            ADD_FAILURE() << "accepted " << text.size() << " characters";
        } catch (const InvalidValueError& error) {
            EXPECT_STREQ(error.what(), "More than 4300 digits!");
        }
    }
}

// A whole number in every shape: each sign, leading zeros (with and
// without underscores among them), underscores, white space around; and
// each of those pieces out of its place.
TEST(ParseInteger, EveryShapeOfAWholeNumber) {
    const struct {
        const char* digits;
        int value;
    } numbers[] = {{"1_000", 1000}, {"7", 7}, {"0", 0}, {"10_0", 100}};
    for (const char* sign : {"", "+", "-"}) {
        for (const char* zeros : {"", "0", "000", "0_0", "00_", "0_0_"}) {
            for (const auto& number : numbers) {
                for (const char* space : {"", " ", "\t"}) {
                    const std::string text =
                        std::string(space) + sign + zeros + number.digits + space;
                    const int value = std::string_view(sign) == "-" ? -number.value : number.value;
                    EXPECT_EQ(parse_integer(text), value) << '"' << text << '"';
                }
            }
        }
    }
    for (const char* text : {"0-1", "0+1", "_-1", "-_0", "+_0", "0__1", "_0", "0_", "-0_", "1_0_",
                             "- 0", "0 1", "+-0", "-+0", "0x0", "٣"}) {
        EXPECT_THROW((void)parse_integer(text), InvalidValueError) << '"' << text << '"';
    }
}

// The reasons calculator-cli shows beside "Error".
TEST(ParseInteger, SaysWhy) {
    const auto reason = [](const std::string& text) { return reason_of(parse_integer, text); };
    EXPECT_EQ(reason("8.0"), "Not a whole number!");
    EXPECT_EQ(reason(std::string(4301, '9')), "More than 4300 digits!");
    // So many characters hold too many digits, whatever else they hold.
    EXPECT_EQ(reason(std::string(8599, '1') + "."), "More than 4300 digits!");
    EXPECT_EQ(reason("1__0"), "An underscore stands only between two digits!");
}

TEST(RoundTrip, RandomRealsReadBackBitForBit) {
    std::mt19937_64 random(4300);
    std::vector<Real> values = {0.0, -0.0, inf, -inf, 5e-324, -5e-324, DBL_MAX, DBL_MIN};
    for (int i = 0; i < 200000; ++i) {
        values.push_back(std::bit_cast<Real>(random()));
    }
    for (const Real x : values) {
        if (std::isnan(x)) {
            ASSERT_EQ(format_number(x), "nan");
            continue;
        }
        const std::string text = format_number(x);
        ASSERT_EQ(bits(parse_real(text)), bits(x)) << text;
    }
}

TEST(RoundTrip, RandomIntegersReadBack) {
    gmp_randclass random(gmp_randinit_mt);
    random.seed(1558);
    for (int i = 0; i < 2000; ++i) {
        const unsigned long bits_count = 1 + static_cast<unsigned long>(i * 7) % 14280;
        Integer n = random.get_z_bits(bits_count);
        if (i % 2 == 1) {
            n = -n;
        }
        const std::string text = format_number(n);
        ASSERT_EQ(parse_integer(text), n) << text.substr(0, 30);
    }
}

}  // namespace
}  // namespace core
