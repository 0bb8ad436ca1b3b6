// SPDX-License-Identifier: MIT
#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>
#include <utility>

#include "model.h"
#include "number_testing.h"

namespace mathsrc {
namespace {

using namespace test_support;

struct Case {
    const char* name;
    std::function<Number()> compute;
    Number expected;
};

TEST(NumberModel, KindFollowsTheCppType) {
    EXPECT_TRUE(Number(3).is_integer());
    EXPECT_FALSE(Number(3.0).is_integer());
    EXPECT_FALSE(Number(2.0f).is_integer());
    EXPECT_TRUE(Number(Integer("123456789012345678901234567890")).is_integer());
}

// Beyond 32 bits and at the ends of the 64-bit range, both through the
// constructor and through the path taken where long has 32 bits.
TEST(NumberModel, ExactFromEveryLongLong) {
    const std::pair<long long, const char*> signed_rows[] = {
        {2147483648LL, "2147483648"},
        {-2147483649LL, "-2147483649"},
        {-1LL, "-1"},
        {std::numeric_limits<long long>::max(), "9223372036854775807"},
        {std::numeric_limits<long long>::min(), "-9223372036854775808"},
    };
    for (const auto& [value, text] : signed_rows) {
        EXPECT_EQ(Number(value).integer(), Integer(text)) << text;
        EXPECT_EQ(detail::wide_integer(value), Integer(text)) << text;
    }
    const std::pair<unsigned long long, const char*> unsigned_rows[] = {
        {0ULL, "0"},
        {4294967296ULL, "4294967296"},
        {9223372036854775808ULL, "9223372036854775808"},
        {std::numeric_limits<unsigned long long>::max(), "18446744073709551615"},
    };
    for (const auto& [value, text] : unsigned_rows) {
        EXPECT_EQ(Number(value).integer(), Integer(text)) << text;
        EXPECT_EQ(detail::wide_integer(value), Integer(text)) << text;
    }
}

TEST(NumberModel, Operations) {
    const Integer big = power_of(10, 400);
    // (2^60 + 1) / 2^1135 lies just above half the smallest subnormal: rounding
    // to 53 bits first and to the subnormal grid afterwards would give 0.0.
    const Integer just_above_half_subnormal = power_of(2, 60) + 1;
    const Case cases[] = {
        {"0.1 + 0.2", [] { return Number(0.1) + Number(0.2); }, 0.30000000000000004},
        {"2 + 3 stays exact", [] { return Number(2) + Number(3); }, 5},
        {"7 - 10 stays exact", [] { return Number(7) - Number(10); }, -3},
        {"0.5 - 0.25", [] { return Number(0.5) - Number(0.25); }, 0.25},
        {"Integer sum beyond Real", [&] { return Number(big) + Number(1); }, Integer(big + 1)},
        {"mixed product", [] { return Number(2) * Number(1.5); }, 3.0},
        {"6 * 7 stays exact", [] { return Number(6) * Number(7); }, 42},
        {"Integer product beyond Real", [&] { return Number(big) * Number(big); },
         Integer(power_of(10, 800))},
        {"1 / 3", [] { return Number(1) / Number(3); }, 0.3333333333333333},
        {"6 / 3 is a Real", [] { return Number(6) / Number(3); }, 2.0},
        {"10^400 / 10^399", [&] { return Number(big) / Number(power_of(10, 399)); }, 10.0},
        {"-1 / 10^400", [&] { return Number(-1) / Number(big); }, -0.0},
        {"1 / 2^1074", [] { return Number(1) / Number(power_of(2, 1074)); }, 5e-324},
        {"3 / 2^1075 ties to even", [] { return Number(3) / Number(power_of(2, 1075)); }, 1e-323},
        {"no double rounding at the subnormal grid",
         [&] { return Number(just_above_half_subnormal) / Number(power_of(2, 1135)); }, 5e-324},
        {"1e308 * 10.0", [] { return Number(1e308) * Number(10.0); }, inf},
        {"-7 mod 3", [] { return Number(-7) % Number(3); }, 2},
        {"7 mod -3", [] { return Number(7) % Number(-3); }, -2},
        {"-7 mod -3", [] { return Number(-7) % Number(-3); }, -1},
        {"-3 mod 2", [] { return Number(-3) % Number(2); }, 1},
        {"5.5 mod 2.0", [] { return Number(5.5) % Number(2.0); }, 1.5},
        {"-5.5 mod 2.0", [] { return Number(-5.5) % Number(2.0); }, 0.5},
        {"5.5 mod -2.0", [] { return Number(5.5) % Number(-2.0); }, -0.5},
        {"-5.5 mod -2.0", [] { return Number(-5.5) % Number(-2.0); }, -1.5},
        {"6.0 mod -3.0", [] { return Number(6.0) % Number(-3.0); }, -0.0},
        {"-6.0 mod 3.0", [] { return Number(-6.0) % Number(3.0); }, 0.0},
        {"0.1 mod 0.03", [] { return Number(0.1) % Number(0.03); }, 0.010000000000000009},
        {"1.0 mod inf", [] { return Number(1.0) % Number(inf); }, 1.0},
        {"-1.0 mod inf", [] { return Number(-1.0) % Number(inf); }, inf},
        {"1.0 mod -inf", [] { return Number(1.0) % Number(-inf); }, -inf},
        {"inf mod 2.0", [] { return Number(inf) % Number(2.0); }, nan},
        {"-1e-320 mod 1.0 rounds", [] { return Number(-1e-320) % Number(1.0); }, 1.0},
        {"floor -7 / 2", [] { return floor_divide(-7, 2); }, -4},
        {"floor 7 / -2", [] { return floor_divide(7, -2); }, -4},
        {"floor 7.0 / 2.0", [] { return floor_divide(7.0, 2.0); }, 3.0},
        {"floor -7.0 / 2.0", [] { return floor_divide(-7.0, 2.0); }, -4.0},
        {"floor 0.7 / 0.1", [] { return floor_divide(0.7, 0.1); }, 6.0},
        // (x - r) / y rounds to ...900.5 here, which stays down.
        {"floor at a half", [] { return floor_divide(1348130069371722.2, 0.41178904132982563); },
         3273836683506900.0},
        // ... and to 5417.999999999999 here, which goes up.
        {"floor just below a whole",
         [] { return floor_divide(72.54651862412724, 0.013388399523887371); }, 5418.0},
        {"floor 1.0 / inf", [] { return floor_divide(1.0, inf); }, 0.0},
        {"floor -1.0 / inf", [] { return floor_divide(-1.0, inf); }, -1.0},
        // A zero quotient takes the sign of x / y, which x * y lacks here (NaN).
        {"floor 0.0 / inf", [] { return floor_divide(0.0, inf); }, 0.0},
        {"floor -0.0 / -inf", [] { return floor_divide(-0.0, -inf); }, 0.0},
        {"floor 0.0 / -3.0", [] { return floor_divide(0.0, -3.0); }, -0.0},
        {"floor -0.0 / 3.0", [] { return floor_divide(-0.0, 3.0); }, -0.0},
        {"floor 3.0 / 3.0", [] { return floor_divide(3.0, 3.0); }, 1.0},
        {"floor inf / 2.0", [] { return floor_divide(inf, 2.0); }, nan},
        {"2.0 ^ 10", [] { return exponentiate(2.0, 10); }, 1024.0},
        {"-2.0 ^ 3", [] { return exponentiate(-2.0, 3); }, -8.0},
        {"-2.0 ^ 2", [] { return exponentiate(-2.0, 2); }, 4.0},
        {"nan ^ 0", [] { return exponentiate(nan, 0); }, 1.0},
        {"-inf ^ 3", [] { return exponentiate(-inf, 3); }, -inf},
        {"-inf ^ 2", [] { return exponentiate(-inf, 2); }, inf},
        {"-0.0 ^ 3", [] { return exponentiate(-0.0, 3); }, -0.0},
        {"-0.0 ^ 2", [] { return exponentiate(-0.0, 2); }, 0.0},
        {"2.0 ^ 1023", [] { return exponentiate(2.0, 1023); }, 8.98846567431158e+307},
        {"1e-200 ^ 2 underflows", [] { return exponentiate(1e-200, 2); }, 0.0},
        {"-1e-200 ^ 3 underflows", [] { return exponentiate(-1e-200, 3); }, -0.0},
        {"0.1 ^ 3", [] { return exponentiate(0.1, 3); }, 0.0010000000000000002},
        {"2.0 ^ 0.5", [] { return exponentiate(2.0, 0.5); }, 1.4142135623730951},
        {"-1.0 ^ (10^20 + 1)", [] { return exponentiate(-1.0, Integer(power_of(10, 20) + 1)); },
         1.0},
        {"1.0 ^ huge Real", [] { return exponentiate(1.0, 1e300); }, 1.0},
        {"-1.0 ^ 3", [] { return exponentiate(-1.0, 3); }, -1.0},
        {"-1.0 ^ 3.0", [] { return exponentiate(-1.0, 3.0); }, -1.0},
        {"-1.0 ^ inf", [] { return exponentiate(-1.0, inf); }, 1.0},
        {"2 ^ 10", [] { return exponentiate(2, 10); }, 1024},
        {"1 ^ 7", [] { return exponentiate(1, 7); }, 1},
        {"-1 ^ 4", [] { return exponentiate(-1, 4); }, 1},
        {"-1 ^ 10^400", [&] { return exponentiate(-1, big); }, 1},
        {"-3 ^ 3", [] { return exponentiate(-3, 3); }, -27},
        {"0 ^ 0", [] { return exponentiate(0, 0); }, 1},
        {"0 ^ 10^400", [&] { return exponentiate(0, big); }, 0},
        {"-1 ^ (10^400 + 1)", [&] { return exponentiate(-1, Integer(big + 1)); }, -1},
        {"abs -0.0", [] { return magnitude(-0.0); }, 0.0},
        {"abs -inf", [] { return magnitude(-inf); }, inf},
        {"abs nan", [] { return magnitude(nan); }, nan},
        {"abs -5", [] { return magnitude(-5); }, 5},
        {"negate 0.0", [] { return -Number(0.0); }, -0.0},
        {"negate 10^400", [&] { return -Number(big); }, Integer(-big)},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(same_number(c.compute(), c.expected)) << c.name;
    }
}

TEST(NumberModel, RealOperationsRoundOnce) {
    // Each exact result lies just off a midpoint of binary64's grid and on
    // one of x87's 64-bit grid: rounding there first, then on the store,
    // lands one unit off.
    const Case cases[] = {
        {"+", [] { return Number(0x1.9f79079aff492p+0) + Number(0x1.0100157dbc329p-45); },
         0x1.9f79079aff513p+0},
        {"+", [] { return Number(0x1.c6e14f066d7dfp+0) + Number(0x1.eef3218002dd0p-28); },
         0x1.c6e14f255cb01p+0},
        {"+ past a tie", [] { return Number(1.0) + Number(0x1.0000000000001p-53); },
         0x1.0000000000001p+0},
        {"-", [] { return Number(0x1.400dae4f5a9c0p+0) - Number(0x1.7e97bfac2800ep-16); },
         0x1.400c2fb79aefdp+0},
        {"-", [] { return Number(0x1.da1c06cfc3dbdp+0) - Number(0x1.fff1f42b4ce7fp-54); },
         0x1.da1c06cfc3dbdp+0},
        {"*", [] { return Number(0x1.e7c24f2f2249ap+0) * Number(0x1.f12859d50e895p+0); },
         0x1.d99e8e9faf69fp+1},
        {"*", [] { return Number(0x1.6b6a00359c9a9p+0) * Number(0x1.b7ff61dfcbc25p+0); },
         0x1.384ea7f180cfbp+1},
        {"/", [] { return Number(0x1.6c718488f1463p+0) / Number(0x1.b93977ba30865p+0); },
         0x1.a6e718dcca74fp-1},
        {"/", [] { return Number(0x1.2c21eb184056bp+0) / Number(0x1.b8d36d2f1780fp+0); },
         0x1.5c973d02bbbd3p-1},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(same_number(c.compute(), c.expected)) << c.name;
    }
}

TEST(NumberModel, Failures) {
    const Integer big = power_of(10, 400);
    const struct {
        const char* name;
        std::function<void()> call;
        Failure expected;
    } cases[] = {
        {"10^400 / 3", [&] { (void)(Number(big) / Number(3)); }, Failure::range_overflow},
        {"10^400 + 1.0", [&] { (void)(Number(big) + Number(1.0)); }, Failure::range_overflow},
        {"1.0 / 10^400", [&] { (void)(Number(1.0) / Number(big)); }, Failure::range_overflow},
        {"1 / 0", [] { (void)(Number(1) / Number(0)); }, Failure::division_by_zero},
        {"nan / 0.0", [] { (void)(Number(nan) / Number(0.0)); }, Failure::division_by_zero},
        {"inf / -0.0", [] { (void)(Number(inf) / Number(-0.0)); }, Failure::division_by_zero},
        {"nan mod 0", [] { (void)(Number(nan) % Number(0)); }, Failure::division_by_zero},
        {"inf mod -0.0", [] { (void)(Number(inf) % Number(-0.0)); }, Failure::division_by_zero},
        {"floor 5 / 0.0", [] { (void)floor_divide(5, 0.0); }, Failure::division_by_zero},
        {"2.0 ^ 1024", [] { (void)exponentiate(2.0, 1024); }, Failure::range_overflow},
        {"10.0 ^ 400", [] { (void)exponentiate(10.0, 400); }, Failure::range_overflow},
        {"-10.0 ^ 401", [] { (void)exponentiate(-10.0, 401); }, Failure::range_overflow},
        {"1.0 ^ 10^400", [&] { (void)exponentiate(1.0, big); }, Failure::range_overflow},
        {"2 ^ 2^40 is refused", [] { (void)exponentiate(2, power_of(2, 40)); },
         Failure::range_overflow},
        {"3 ^ 10^400 is refused", [&] { (void)exponentiate(3, big); }, Failure::range_overflow},
        {"truncate nan", [] { (void)truncate_to_integer(nan); }, Failure::invalid_value},
        {"truncate inf", [] { (void)truncate_to_integer(inf); }, Failure::range_overflow},
        {"truncate -inf", [] { (void)truncate_to_integer(-inf); }, Failure::range_overflow},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(outcome_of(c.call).failure, c.expected) << c.name;
    }
}

// The model's own texts, which calculator-cli prints for a failed press.
TEST(NumberModel, FailureMessages) {
    const Integer big = power_of(10, 400);
    const struct {
        const char* name;
        std::function<void()> call;
        Failure failure;
        const char* message;
    } cases[] = {
        {"1 / 0", [] { (void)(Number(1) / Number(0)); }, Failure::division_by_zero,
         "division by zero"},
        {"2.0 ^ 1024", [] { (void)exponentiate(2.0, 1024); }, Failure::range_overflow,
         "power beyond the range of Real"},
        {"3 ^ 10^400", [&] { (void)exponentiate(3, big); }, Failure::range_overflow,
         "Integer power too large to compute"},
        // Negative exponents are outside the contract; refused, not wrong.
        {"2 ^ -1", [] { (void)exponentiate(2, -1); }, Failure::range_overflow,
         "Integer power too large to compute"},
        {"10^400 / 3", [&] { (void)(Number(big) / Number(3)); }, Failure::range_overflow,
         "quotient beyond the range of Real"},
        {"10^400 + 1.0", [&] { (void)(Number(big) + Number(1.0)); }, Failure::range_overflow,
         "Integer beyond the range of Real"},
        {"truncate nan", [] { (void)truncate_to_integer(nan); }, Failure::invalid_value,
         "NaN has no integer part"},
        {"truncate -inf", [] { (void)truncate_to_integer(-inf); }, Failure::range_overflow,
         "an infinity has no integer part"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = outcome_of(c.call);
        EXPECT_EQ(outcome.failure, c.failure) << c.name;
        EXPECT_EQ(outcome.message, c.message) << c.name;
    }
}

TEST(NumberModel, IntegerPowerBound) {
    // Just inside the bound is computed, just beyond it refused.
    EXPECT_EQ(mpz_sizeinbase(exponentiate(2, (1 << 25) - 1).integer().get_mpz_t(), 2), 1u << 25);
    // Bases 2 and 4 to a power of exactly 2^25 bits as the logarithm counts them.
    EXPECT_EQ(mpz_sizeinbase(exponentiate(2, 1 << 25).integer().get_mpz_t(), 2), (1u << 25) + 1);
    EXPECT_EQ(mpz_sizeinbase(exponentiate(4, 1 << 24).integer().get_mpz_t(), 2), (1u << 25) + 1);
    EXPECT_EQ(outcome_of([] { (void)exponentiate(2, (1 << 25) + 1); }).failure,
              Failure::range_overflow);
}

TEST(NumberModel, ConversionToReal) {
    const Integer limit = power_of(2, 1024) - power_of(2, 970);
    EXPECT_EQ(to_real(Integer(power_of(2, 53) + 1)), 9007199254740992.0);
    EXPECT_EQ(to_real(Integer(power_of(2, 53) + 3)), 9007199254740996.0);
    EXPECT_EQ(to_real(Integer(limit - 1)), DBL_MAX);
    EXPECT_EQ(to_real(Integer(1 - limit)), -DBL_MAX);
    EXPECT_EQ(outcome_of([&] { (void)to_real(limit); }).failure, Failure::range_overflow);
    EXPECT_EQ(outcome_of([&] { (void)to_real(Integer(-limit)); }).failure, Failure::range_overflow);
}

TEST(NumberModel, TruncateToInteger) {
    EXPECT_EQ(truncate_to_integer(1e20), power_of(10, 20));
    EXPECT_EQ(truncate_to_integer(-2.9), -2);
    EXPECT_EQ(truncate_to_integer(2.9), 2);
    EXPECT_EQ(truncate_to_integer(-0.5), 0);
    EXPECT_EQ(truncate_to_integer(-0.0), 0);
    const Integer t = truncate_to_integer(1e308);
    EXPECT_EQ(t.get_str().size(), 309u);
    EXPECT_EQ(t.get_str().substr(0, 17), "10000000000000000");
    EXPECT_EQ(to_real(t), 1e308);
}

TEST(NumberModel, ComparisonIsExactAcrossKinds) {
    using std::partial_ordering;
    const Integer big = power_of(10, 400);
    const struct {
        Number a, b;
        partial_ordering expected;
    } cases[] = {
        {0, 0.0, partial_ordering::equivalent},
        {0, -0.0, partial_ordering::equivalent},
        {0.0, -0.0, partial_ordering::equivalent},
        {6, 6.0, partial_ordering::equivalent},
        {Integer(power_of(2, 53) + 1), 9007199254740992.0, partial_ordering::greater},
        {9007199254740992.0, Integer(power_of(2, 53) + 1), partial_ordering::less},
        {big, DBL_MAX, partial_ordering::greater},
        {big, inf, partial_ordering::less},
        {-inf, Integer(-big), partial_ordering::less},
        {Integer(big + 1), big, partial_ordering::greater},
        {nan, nan, partial_ordering::unordered},
        {nan, 1, partial_ordering::unordered},
        {big, nan, partial_ordering::unordered},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a <=> c.b, c.expected)
            << test_support::describe(c.a) << " vs " << test_support::describe(c.b);
    }
    const Number n = nan;
    EXPECT_FALSE(n == n);
    EXPECT_TRUE(n != n);
    EXPECT_FALSE(n < n || n <= n || n > n || n >= n);
}

TEST(NumberModel, TruthTest) {
    for (const Number& x : {Number(0), Number(0.0), Number(-0.0)}) {
        EXPECT_FALSE(static_cast<bool>(x)) << test_support::describe(x);
    }
    for (const Number& x : {Number(nan), Number(inf), Number(-inf), Number(1), Number(5e-324)}) {
        EXPECT_TRUE(static_cast<bool>(x)) << test_support::describe(x);
    }
}

TEST(NumberModel, NaturalLogarithm) {
    EXPECT_EQ(e, 2.718281828459045);
    EXPECT_EQ(ln(e), 1.0);
    EXPECT_EQ(ln(1), 0.0);
    // Correctly rounded where ln(m) + k ln 2 of 3 = 0.75 × 2^2 and 10 =
    // 0.625 × 2^4 is one unit too low.
    EXPECT_EQ(ln(3), 1.0986122886681098);
    EXPECT_EQ(ln(10), 2.302585092994046);
    EXPECT_EQ(ln(inf), inf);
    EXPECT_TRUE(std::isnan(ln(nan)));
    EXPECT_TRUE(std::isnan(ln(-inf)));
    EXPECT_TRUE(std::isnan(ln(-1.0)));
    // Beyond the range of Real: ln of the leading 53 bits plus k ln 2.
    EXPECT_NEAR(ln(power_of(10, 400)), 921.0340371976183, 1e-12);
    // 2^2000 = 0.5 × 2^2001: ln(0.5) + ln(2) × 2001 with the product and the
    // sum rounded to binary64. x87's extended precision, which rounds the sum
    // alone, gives 1386.2943611198905.
    EXPECT_EQ(ln(Integer(power_of(2, 2000))), 1386.2943611198907);
}

// Integers of 2^30 bits and more, whose exponent MPFR's range cannot hold
// (it ends there on every architecture): quotients and logarithms as of
// any other Integer beyond Real's range.
TEST(NumberModel, IntegersBeyondMpfrsExponentRange) {
    Integer x;
    mpz_setbit(x.get_mpz_t(), 1UL << 30);  // 2^(2^30)
    const Integer three_x = 3 * x;
    EXPECT_TRUE(same_number(x / Number(x), 1.0));
    EXPECT_TRUE(same_number(three_x / Number(x), 3.0));
    EXPECT_TRUE(same_number(x / Number(three_x), 0.3333333333333333));
    EXPECT_TRUE(same_number(Number(-1) / Number(x), -0.0));
    EXPECT_EQ(outcome_of([&] { (void)(x / Number(3)); }).failure, Failure::range_overflow);
    EXPECT_EQ(outcome_of([&] { (void)to_real(x); }).failure, Failure::range_overflow);
    // 2^30 ln 2 = 744261117.95489301787... and ln 3 more, within two units
    // in the last place (2^-23 each).
    EXPECT_NEAR(ln(x), 744261117.95489301787, 2.4e-7);
    EXPECT_NEAR(ln(three_x), 744261119.05350530654, 2.4e-7);
}

}  // namespace
}  // namespace mathsrc
