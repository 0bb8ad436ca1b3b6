// SPDX-License-Identifier: MIT
#include "mathsrc/mathlib.h"

#include <cfloat>
#include <cstddef>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "gmp_counting.h"
#include "number_testing.h"

namespace mathsrc {
namespace {

using namespace test_support;

// A list argument without braces inside the table's braces, which formatters
// of different versions lay out differently.
template <typename... Values>
std::vector<Number> numbers(Values... values) {
    return {Number(values)...};
}

TEST(Mathlib, Results) {
    const Integer big = power_of(10, 400);
    const struct {
        const char* name;
        std::function<Number()> compute;
        Number expected;
    } cases[] = {
        {"add(0.1, 0.2)", [] { return add(0.1, 0.2); }, 0.30000000000000004},
        {"add(2, 3)", [] { return add(2, 3); }, 5},
        {"subtract(2, 3.0)", [] { return subtract(2, 3.0); }, -1.0},
        {"multiply(1e308, 10.0)", [] { return multiply(1e308, 10.0); }, inf},
        {"divide(7, 2)", [] { return divide(7, 2); }, 3.5},
        {"divide(6, 3)", [] { return divide(6, 3); }, 2.0},
        {"modulo(-7.0, 3.0)", [] { return modulo(-7.0, 3.0); }, 2.0},
        {"modulo(7.0, -3.0)", [] { return modulo(7.0, -3.0); }, -2.0},
        {"modulo(6.0, -3.0)", [] { return modulo(6.0, -3.0); }, -0.0},
        {"modulo(-7, 3)", [] { return modulo(-7, 3); }, 2},
        {"power(2.0, 10)", [] { return power(2.0, 10); }, 1024.0},
        {"power(2, 10)", [] { return power(2, 10); }, 1024},
        {"power(0, 0)", [] { return power(0, 0); }, 1},
        {"power(0.0, 0)", [] { return power(0.0, 0); }, 1.0},
        {"power(-2.0, 3)", [] { return power(-2.0, 3); }, -8.0},
        {"power(10.0, 308)", [] { return power(10.0, 308); }, 1e308},
        {"power(-0.5, 1075)", [] { return power(-0.5, 1075); }, -0.0},
        {"root(4)", [] { return root(4); }, 2.0},
        {"root(2.0)", [] { return root(2.0); }, 1.4142135623730951},
        {"root(0)", [] { return root(0); }, 0.0},
        {"root(16.0, -2)", [] { return root(16.0, -2); }, 0.25},
        {"root(-8.0, 3)", [] { return root(-8.0, 3); }, -2.0},
        {"root(-8.0, -3)", [] { return root(-8.0, -3); }, -0.5},
        {"root(64.0, 3)", [] { return root(64.0, 3); }, 3.9999999999999996},
        {"root(nan)", [] { return root(nan); }, nan},
        {"root(-0.0)", [] { return root(-0.0); }, 0.0},
        {"root(inf)", [] { return root(inf); }, inf},
        {"root(2^-1074)", [] { return root(4.9406564584124654e-324); }, 2.2227587494850775e-162},
        {"root(inf, -2)", [] { return root(inf, -2); }, 0.0},
        // A degree whose lowest limb alone is 2, on 32 and 64 bits.
        {"root(4.0, 2^64 + 2)", [] { return root(4.0, Integer(power_of(2, 64) + 2)); }, 1.0},
        {"root(1e-320, -1)", [] { return root(1e-320, -1); }, inf},
        {"log(100.0)", [] { return log(100.0); }, 4.605170185988092},
        {"log(8.0, 2.0)", [] { return log(8.0, 2.0); }, 3.0},
        {"log(1000.0, 10.0)", [] { return log(1000.0, 10.0); }, 2.9999999999999996},
        {"log(8.0, 0.5)", [] { return log(8.0, 0.5); }, -3.0},
        {"log(1.0)", [] { return log(1.0); }, 0.0},
        {"log(e)", [] { return log(e); }, 1.0},
        {"log(nan)", [] { return log(nan); }, nan},
        {"log(2.0, nan)", [] { return log(2.0, nan); }, nan},
        {"log(inf)", [] { return log(inf); }, inf},
        {"factorial(0)", [] { return factorial(0); }, 1},
        {"factorial(1)", [] { return factorial(1); }, 1},
        {"factorial(5)", [] { return factorial(5); }, 120},
        {"factorial(20)", [] { return factorial(20); }, Integer("2432902008176640000")},
        {"factorial(25)", [] { return factorial(25); }, Integer("15511210043330985984000000")},
        {"gcd_two_numbers(0, 0)", [] { return gcd_two_numbers(0, 0); }, 0},
        {"gcd_two_numbers(-4, 0)", [] { return gcd_two_numbers(-4, 0); }, 4},
        {"gcd_two_numbers(0, -7)", [] { return gcd_two_numbers(0, -7); }, 7},
        {"gcd_two_numbers(big, big)",
         [&] { return gcd_two_numbers(Number(big), Number(Integer(big * 3))); }, big},
        {"gcd([12, 18, 8])", [] { return gcd(numbers(12, 18, 8)); }, 2},
        {"gcd([-12, 18])", [] { return gcd(numbers(-12, 18)); }, 6},
        {"gcd([0, 5])", [] { return gcd(numbers(0, 5)); }, 5},
        {"gcd([0, 0])", [] { return gcd(numbers(0, 0)); }, 0},
        {"gcd([-6])", [] { return gcd({-6}); }, 6},
        {"gcd([2, 3, 0.5]) stops at 1", [] { return gcd(numbers(2, 3, 0.5)); }, 1},
        {"gcd([2, 3, nan]) stops at 1", [] { return gcd(numbers(2, 3, nan)); }, 1},
        {"gcd([2.0, 3, nan]) stops at 1.0", [] { return gcd(numbers(2.0, 3, nan)); }, 1.0},
        {"gcd([4.0, 6.0])", [] { return gcd(numbers(4.0, 6.0)); }, 2.0},
        // Euclid's last divisor is the Real: the kind follows the list's order.
        {"gcd([5, 5.0])", [] { return gcd(numbers(5, 5.0)); }, 5.0},
        {"gcd([5.0, 5])", [] { return gcd(numbers(5.0, 5)); }, 5},
        {"gcd([-2.5])", [] { return gcd({-2.5}); }, 2.5},
        {"gcd([1, 0.5]) looks at 0.5", [] { return gcd(numbers(1, 0.5)); }, 0.5},
        {"gcd([-inf]) reaches no loop", [] { return gcd({-inf}); }, inf},
        {"lcm([4, 6])", [] { return lcm(numbers(4, 6)); }, 12},
        {"lcm([-4, 6])", [] { return lcm(numbers(-4, 6)); }, 12},
        {"lcm([2..10])", [] { return lcm(numbers(2, 3, 4, 5, 6, 7, 8, 9, 10)); }, 2520},
        {"lcm([0, 5])", [] { return lcm(numbers(0, 5)); }, 0},
        {"lcm([5, 0])", [] { return lcm(numbers(5, 0)); }, 0},
        {"lcm([4, -6])", [] { return lcm(numbers(4, -6)); }, 12},
        {"lcm_two_numbers(-4, -6)", [] { return lcm_two_numbers(-4, -6); }, 12},
        {"lcm([-4])", [] { return lcm({-4}); }, 4},
        {"lcm([4.0, 2])", [] { return lcm(numbers(4.0, 2)); }, 4.0},
        {"lcm([2.5])", [] { return lcm({2.5}); }, 2.5},
        {"lcm([-2.5])", [] { return lcm({-2.5}); }, 2.5},
        {"lcm([0.0, 5])", [] { return lcm(numbers(0.0, 5)); }, 0},
        {"lcm_two_numbers(nan, 0)", [] { return lcm_two_numbers(nan, 0); }, 0},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(same_number(c.compute(), c.expected)) << c.name;
    }
}

TEST(Mathlib, FailuresAndMessages) {
    const Integer big = power_of(10, 400);
    const char* const exponent_message = "Exponent musí být přirozené číslo (včetně nuly)!";
    const char* const base_message = "Logarithm base must be positive and not equal to 1!";
    const char* const log_message = "Logarithm can only be calculated for positive numbers!";
    const char* const even_root = "Cannot calculate an even root of a negative number!";
    const char* const factorial_message =
        "Factorial can only be calculated for non-negative integers!";
    const char* const non_finite = "GCD is undefined for infinite or NaN values!";
    const struct {
        const char* name;
        std::function<void()> call;
        Failure failure;
        const char* message;  // nullptr: the number model's own text
    } cases[] = {
        {"divide(1, 0)", [] { (void)divide(1, 0); }, Failure::division_by_zero,
         "Cannot divide by zero!"},
        {"divide(1.0, -0.0)", [] { (void)divide(1.0, -0.0); }, Failure::division_by_zero,
         "Cannot divide by zero!"},
        {"divide(10^400, 3)", [&] { (void)divide(big, 3); }, Failure::range_overflow, nullptr},
        {"modulo(5.0, 0)", [] { (void)modulo(5.0, 0); }, Failure::division_by_zero,
         "Cannot perform modulo with zero divisor"},
        {"add(10^400, 1.0)", [&] { (void)add(big, 1.0); }, Failure::range_overflow, nullptr},
        {"power(2.0, 1024)", [] { (void)power(2.0, 1024); }, Failure::range_overflow, nullptr},
        {"power(2, -1)", [] { (void)power(2, -1); }, Failure::invalid_value, exponent_message},
        {"power(2, 2.0)", [] { (void)power(2, 2.0); }, Failure::invalid_value, exponent_message},
        {"power(2.0, 10^400)", [&] { (void)power(2.0, big); }, Failure::range_overflow, nullptr},
        {"power(7, 10^9) is refused", [] { (void)power(7, 1'000'000'000); },
         Failure::range_overflow, nullptr},
        {"root(0, -1)", [] { (void)root(0, -1); }, Failure::division_by_zero, nullptr},
        {"root(-4.0)", [] { (void)root(-4.0); }, Failure::invalid_value, even_root},
        {"root(-4.0, -2)", [] { (void)root(-4.0, -2); }, Failure::invalid_value, even_root},
        {"root(9, 2.0)", [] { (void)root(9, 2.0); }, Failure::invalid_value,
         "Parameter 'n' must be an integer!"},
        {"root(9.0, 2.0)", [] { (void)root(9.0, 2.0); }, Failure::invalid_value,
         "Parameter 'n' must be an integer!"},
        {"root(-4, 0)", [] { (void)root(-4, 0); }, Failure::invalid_value,
         "Zeroth root is undefined!"},
        {"root(10^400)", [&] { (void)root(big); }, Failure::range_overflow, nullptr},
        {"log(5, 1)", [] { (void)log(5, 1); }, Failure::invalid_value, base_message},
        {"log(5, 1.0)", [] { (void)log(5, 1.0); }, Failure::invalid_value, base_message},
        {"log(5, 0)", [] { (void)log(5, 0); }, Failure::invalid_value, base_message},
        {"log(5, -2)", [] { (void)log(5, -2); }, Failure::invalid_value, base_message},
        {"log(0)", [] { (void)log(0); }, Failure::invalid_value, log_message},
        {"log(-0.0)", [] { (void)log(-0.0); }, Failure::invalid_value, log_message},
        {"log(0, 1)", [] { (void)log(0, 1); }, Failure::invalid_value, log_message},
        {"factorial(-1)", [] { (void)factorial(-1); }, Failure::invalid_value, factorial_message},
        {"factorial(5.0)", [] { (void)factorial(5.0); }, Failure::invalid_value, factorial_message},
        {"factorial(1000001)", [] { (void)factorial(1'000'001); }, Failure::range_overflow,
         "Factorial too large to compute"},
        {"factorial(10^400)", [&] { (void)factorial(Number(big)); }, Failure::range_overflow,
         nullptr},
        {"gcd([])", [] { (void)gcd({}); }, Failure::invalid_value, "Empty list is not allowed"},
        {"lcm([])", [] { (void)lcm({}); }, Failure::invalid_value, "Empty list is not allowed"},
        {"lcm([4, 2.0])", [] { (void)lcm(numbers(4, 2.0)); }, Failure::invalid_value,
         "All numbers must be integers!"},
        {"lcm([0, 5, 2.0])", [] { (void)lcm(numbers(0, 5, 2.0)); }, Failure::invalid_value,
         "All numbers must be integers!"},
        {"gcd_two_numbers(nan, 5)", [] { (void)gcd_two_numbers(nan, 5); }, Failure::invalid_value,
         non_finite},
        {"gcd_two_numbers(5, inf)", [] { (void)gcd_two_numbers(5, inf); }, Failure::invalid_value,
         non_finite},
        {"gcd([6, nan])", [] { (void)gcd(numbers(6, nan)); }, Failure::invalid_value, non_finite},
        {"lcm([inf, 4])", [] { (void)lcm(numbers(inf, 4)); }, Failure::invalid_value, non_finite},
        // gcd_two_numbers's check comes before the product, whose Integer
        // operand would fail its conversion, whatever order the compiler
        // evaluates arguments in.
        {"lcm_two_numbers(10^400, nan)", [&] { (void)lcm_two_numbers(big, nan); },
         Failure::invalid_value, non_finite},
        {"lcm([inf, 10^400])", [&] { (void)lcm(numbers(inf, big)); }, Failure::invalid_value,
         non_finite},
    };
    for (const auto& c : cases) {
        const auto outcome = outcome_of(c.call);
        EXPECT_EQ(outcome.failure, c.failure)
            << c.name << ": " << test_support::name_of(outcome.failure);
        if (c.message != nullptr) {
            EXPECT_EQ(outcome.message, c.message) << c.name;
        }
    }
}

// Operands that fit no 32-bit long, or no 64-bit one, where GMP's _ui and _si
// functions would take them cut short.
TEST(Mathlib, OperandsBeyondLong) {
    constexpr long long min_long_long = std::numeric_limits<long long>::min();
    constexpr unsigned long long max_unsigned_long_long =
        std::numeric_limits<unsigned long long>::max();
    const Integer two_to_65("36893488147419103232");
    const struct {
        const char* name;
        std::function<Number()> compute;
        Integer expected;
    } results[] = {
        {"gcd(2^65, 3 * 2^32)", [&] { return gcd_two_numbers(two_to_65, 12'884'901'888LL); },
         Integer("4294967296")},
        {"lcm(2^65, 3 * 2^32)", [&] { return lcm_two_numbers(two_to_65, 12'884'901'888LL); },
         Integer("110680464442257309696")},
        {"gcd(-2^63, 3 * 2^31)", [] { return gcd_two_numbers(min_long_long, 6'442'450'944LL); },
         Integer("2147483648")},
        {"lcm(-2^63, 3)", [] { return lcm_two_numbers(min_long_long, 3); },
         Integer("27670116110564327424")},
        {"gcd(2^64 - 1, 2^32 - 1)",
         [] { return gcd_two_numbers(max_unsigned_long_long, 4'294'967'295ULL); },
         Integer("4294967295")},
        {"lcm(2^32, 2^32 + 1)", [] { return lcm(numbers(4'294'967'296ULL, 4'294'967'297ULL)); },
         Integer("18446744078004518912")},
        {"gcd([2^65, -2^40, 2^33])",
         [&] { return gcd(numbers(two_to_65, -1'099'511'627'776LL, 8'589'934'592LL)); },
         Integer("8589934592")},
        {"power(-1, 2^64 + 1)", [] { return power(-1, Integer("18446744073709551617")); },
         Integer(-1)},
        {"power(-1, 2^32)", [] { return power(-1, 4'294'967'296LL); }, Integer(1)},
        {"power(0, 2^64)", [] { return power(0, Integer("18446744073709551616")); }, Integer(0)},
        {"power(1, 2^64 - 1)", [] { return power(1, max_unsigned_long_long); }, Integer(1)},
    };
    for (const auto& c : results) {
        EXPECT_TRUE(same_number(c.compute(), c.expected)) << c.name;
    }
    const struct {
        const char* name;
        std::function<void()> call;
    } refused[] = {
        {"factorial(2^32 + 1)", [] { (void)factorial(4'294'967'297LL); }},
        {"factorial(2^64 + 1)", [] { (void)factorial(Number(Integer("18446744073709551617"))); }},
        {"factorial(2^64 - 1)", [] { (void)factorial(max_unsigned_long_long); }},
        {"power(2, 2^32)", [] { (void)power(2, 4'294'967'296LL); }},
        {"power(2, 2^32 + 1)", [] { (void)power(2, 4'294'967'297LL); }},
        {"power(-2, 2^64 + 1)", [] { (void)power(-2, Integer("18446744073709551617")); }},
    };
    for (const auto& c : refused) {
        EXPECT_EQ(outcome_of(c.call).failure, Failure::range_overflow) << c.name;
    }
}

// A call at one of a function's bounds: its value, or its failure (and the
// message, where one is given) when no value is.
struct AtBound {
    const char* name;
    std::function<Number()> compute;
    std::optional<Number> value;
    Failure failure = Failure::none;
    const char* message = nullptr;
};

void expect_at_bounds(const std::vector<AtBound>& cases) {
    for (const auto& c : cases) {
        std::optional<Number> result;
        const auto outcome = outcome_of([&] { result = c.compute(); });
        EXPECT_EQ(outcome.failure, c.value ? Failure::none : c.failure)
            << c.name << ": " << name_of(outcome.failure);
        if (c.value && result) {
            EXPECT_TRUE(same_number(*result, *c.value)) << c.name;
        }
        if (c.message != nullptr) {
            EXPECT_EQ(outcome.message, c.message) << c.name;
        }
    }
}

// An Integer base's bound is its power's base-2 logarithm, 2^25: 3^21170489
// has 33554431.19, 3^21170490 33554432.77. A Real base's is Real's range,
// also for the exponent converted to it, and a negative base's power
// overflows to either infinity.
TEST(Mathlib, PowerAtItsBounds) {
    const auto power_of_three = [](unsigned long exponent) {
        Integer result;
        mpz_ui_pow_ui(result.get_mpz_t(), 3, exponent);
        return result;
    };
    const Integer largest_converted = power_of(2, 1024) - power_of(2, 970) - 1;
    const Integer first_unconverted = power_of(2, 1024) - power_of(2, 970);
    const Failure overflow = Failure::range_overflow;
    expect_at_bounds({
        {"power(3, 21170489)", [] { return power(3, 21'170'489); }, power_of_three(21'170'489)},
        {"power(3, 21170490)", [] { return power(3, 21'170'490); }, {}, overflow},
        {"power(-3, 21170490)", [] { return power(-3, 21'170'490); }, {}, overflow},
        {"power(-2, 2^25 - 1)", [] { return power(-2, (1 << 25) - 1); },
         Integer(-(Integer(1) << ((1 << 25) - 1)))},
        {"power(-2, 2^25)", [] { return power(-2, 1 << 25); }, Integer(Integer(1) << (1 << 25))},
        {"power(-2, 2^25 + 1)", [] { return power(-2, (1 << 25) + 1); }, {}, overflow},
        {"power(2.0, 1023)", [] { return power(2.0, 1023); }, 0x1p1023},
        {"power(-2.0, 1023)", [] { return power(-2.0, 1023); }, -0x1p1023},
        {"power(-2.0, 1024)", [] { return power(-2.0, 1024); }, {}, overflow},
        {"power(-2.0, 1025)", [] { return power(-2.0, 1025); }, {}, overflow},
        {"power(0.5, 1074)", [] { return power(0.5, 1074); }, 0x1p-1074},
        {"power(0.5, 1075)", [] { return power(0.5, 1075); }, 0.0},
        {"power(-0.5, 1074)", [] { return power(-0.5, 1074); }, 0x1p-1074},
        {"power(1.0, 2^1024 - 2^970 - 1)", [&] { return power(1.0, largest_converted); }, 1.0},
        {"power(-1.0, 2^1024 - 2^970 - 1)", [&] { return power(-1.0, largest_converted); }, 1.0},
        {"power(1.0, 2^1024 - 2^970)", [&] { return power(1.0, first_unconverted); }, {}, overflow},
        {"power(-1.0, 2^1024 - 2^970)",
         [&] { return power(-1.0, first_unconverted); },
         {},
         overflow},
    });
}

// The kind and the sign are tested before the bound: a negative or Real
// argument beyond it is no argument at all.
TEST(Mathlib, FactorialAtItsBounds) {
    const Failure invalid = Failure::invalid_value;
    const char* const message = "Factorial can only be calculated for non-negative integers!";
    expect_at_bounds({
        {"factorial(-1000001)", [] { return factorial(-1'000'001); }, {}, invalid, message},
        {"factorial(-10^400)",
         [] { return factorial(Number(Integer(-power_of(10, 400)))); },
         {},
         invalid,
         message},
        {"factorial(1000001.0)", [] { return factorial(1'000'001.0); }, {}, invalid, message},
    });
}

// The degree's bound is 0: a Real 0 is refused for its kind, an Integer 0
// before the radicand's sign is looked at. 1 and -1 are odd, so that a
// negative radicand takes them.
TEST(Mathlib, RootAtItsDegreesBound) {
    const char* const even_root = "Cannot calculate an even root of a negative number!";
    expect_at_bounds({
        {"root(9, 0.0)",
         [] { return root(9, 0.0); },
         {},
         Failure::invalid_value,
         "Parameter 'n' must be an integer!"},
        {"root(-8.0, 0)",
         [] { return root(-8.0, 0); },
         {},
         Failure::invalid_value,
         "Zeroth root is undefined!"},
        {"root(-8.0, 1)", [] { return root(-8.0, 1); }, -8.0},
        {"root(-8.0, -1)", [] { return root(-8.0, -1); }, -0.125},
        {"root(-8, 3)", [] { return root(-8, 3); }, -2.0},
        {"root(-8, -3)", [] { return root(-8, -3); }, -0.5},
        {"root(-4)", [] { return root(-4); }, {}, Failure::invalid_value, even_root},
        {"root(-8.0, -2)", [] { return root(-8.0, -2); }, {}, Failure::invalid_value, even_root},
        {"root(-0.0, -1)", [] { return root(-0.0, -1); }, {}, Failure::division_by_zero},
    });
}

// One element is its magnitude, never checked, for lcm as for gcd.
TEST(Mathlib, ListsOfOneElement) {
    expect_at_bounds({
        {"lcm([-inf])", [] { return lcm({-inf}); }, inf},
        {"lcm([nan])", [] { return lcm({nan}); }, nan},
    });
}

TEST(Mathlib, LogarithmOfHugeInteger) {
    EXPECT_NEAR(log(power_of(10, 400)).real(), 921.034037197618, 1e-9);
    EXPECT_NEAR(log(power_of(10, 400), 10).real(), 400.0, 1e-12);
}

TEST(Mathlib, LargeFactorials) {
    EXPECT_EQ(factorial(1558).integer().get_str().size(), 4300u);
    EXPECT_EQ(factorial(1559).integer().get_str().size(), 4303u);
    const Integer f = factorial(100000).integer();
    EXPECT_EQ(f.get_str().size(), 456574u);
    EXPECT_TRUE(same_number(modulo(f, Integer(power_of(10, 24999))), 0));
    // The largest factorial computed, 1000000!, has 5565709 digits.
    const Integer largest = factorial(1'000'000).integer();
    EXPECT_GE(largest, power_of(10, 5565708));
    EXPECT_LT(largest, power_of(10, 5565709));
}

TEST(Mathlib, ErrorsShareOneBase) {
    EXPECT_THROW((void)divide(1, 0), MathError);
    EXPECT_THROW((void)divide(1, 0), std::exception);
    try {
        (void)log(0);
        ADD_FAILURE() << "log(0) did not throw";
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "Logarithm can only be calculated for positive numbers!");
    }
}

// The default degree is made once, not at every call: a square root of a
// Real then asks GMP for nothing. A processor that evaluates in a wider
// format (x87) computes it with MPFR, which takes its memory from GMP.
TEST(Mathlib, SquareRootOfARealAsksForNoMemory) {
    if (FLT_EVAL_METHOD != 0) {
        GTEST_SKIP() << "square roots through MPFR here";
    }
    (void)root(2.0);  // the first call makes the default degree
    const Number two = 2;
    const std::size_t bytes = ::test_support::gmp_bytes_asked([&] {
        for (const Real x : {2.0, 0.25, 1e300, 5e-324, inf}) {
            (void)root(x);
            (void)root(x, two);
        }
    });
    EXPECT_EQ(bytes, 0u);
}

}  // namespace
}  // namespace mathsrc
