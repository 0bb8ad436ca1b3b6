// SPDX-License-Identifier: MIT
// The library's GCD and LCM of Integers against Euclid's definition, written
// out here on GMP's integers, over random operands of the sizes the
// calculator meets, and against written-out values at the edges.

#include <algorithm>
#include <bit>
#include <random>
#include <utility>
#include <vector>

#include "gmp_counting.h"
#include "mathsrc/mathlib.h"
#include "number_testing.h"

namespace mathsrc {
namespace {

using test_support::same_number;

Integer euclid_gcd(Integer a, Integer b) {
    a = abs(a);
    b = abs(b);
    while (b != 0) {
        a %= b;
        swap(a, b);
    }
    return a;
}

Integer euclid_lcm(const Integer& a, const Integer& b) {
    if (a == 0 || b == 0) {
        return 0;
    }
    return Integer(abs(a * b)) / euclid_gcd(a, b);
}

class Operands {
  public:
    // Up to `digits` decimal digits, of either sign, often 0, 1 or -1.
    Integer any(unsigned long digits) {
        switch (engine_() % 8) {
            case 0:
                return 0;
            case 1:
                return engine_() % 2 ? 1 : -1;
            default:
                break;
        }
        Integer limit;
        mpz_ui_pow_ui(limit.get_mpz_t(), 10, 1 + engine_() % digits);
        Integer value = random_.get_z_range(limit);
        return engine_() % 2 ? Integer(-value) : value;
    }
    unsigned long below(unsigned long n) { return static_cast<unsigned long>(engine_() % n); }

  private:
    std::mt19937_64 engine_{8601};
    gmp_randclass random_{gmp_randinit_default};
};

TEST(GcdProperty, TwoIntegersAreEuclidsGcdAndLcm) {
    Operands operands;
    for (int i = 0; i < 300; ++i) {
        // Mostly small, some up to 8601 digits: the folded list's LCM.
        const unsigned long digits = i % 10 == 0 ? 8601 : i % 3 == 0 ? 4300 : 40;
        Integer a = operands.any(digits);
        Integer b = operands.any(i % 10 == 0 ? 4300 : digits);
        switch (operands.below(4)) {
            case 0: {  // a common factor, so that the GCD is large
                const Integer g = operands.any(digits / 2);
                a *= g;
                b *= g;
                break;
            }
            case 1:
                b = operands.below(2) ? a : Integer(-a);
                break;
            default:
                break;
        }
        const auto described = [&] { return a.get_str() + ", " + b.get_str(); };
        ASSERT_TRUE(same_number(gcd_two_numbers(a, b), euclid_gcd(a, b))) << described();
        ASSERT_TRUE(same_number(lcm_two_numbers(a, b), euclid_lcm(a, b))) << described();
    }
}

TEST(GcdProperty, ListsAreEuclidsGcdAndLcmFolded) {
    Operands operands;
    for (int i = 0; i < 200; ++i) {
        std::vector<Number> list;
        const unsigned long digits = i % 20 == 0 ? 4300 : 30;
        const Integer common = operands.any(digits);
        Integer expected_gcd;
        Integer expected_lcm = 1;
        const unsigned long count = 1 + operands.below(6);
        for (unsigned long j = 0; j < count; ++j) {
            Integer x =
                operands.below(3) ? Integer(operands.any(digits) * common) : operands.any(digits);
            expected_gcd = j == 0 ? Integer(abs(x)) : euclid_gcd(expected_gcd, x);
            expected_lcm = j == 0 ? Integer(abs(x)) : euclid_lcm(expected_lcm, x);
            list.emplace_back(std::move(x));
        }
        ASSERT_TRUE(same_number(gcd(list), expected_gcd)) << i;
        ASSERT_TRUE(same_number(lcm(list), expected_lcm)) << i;
    }
}

TEST(GcdProperty, WrittenOutEdges) {
    const Integer two_64 = Integer(1) << 64;
    const struct {
        const char* name;
        Number result;
        Number expected;
    } cases[] = {
        {"gcd(0, 0)", gcd_two_numbers(0, 0), 0},
        {"gcd(0, -5)", gcd_two_numbers(0, -5), 5},
        {"gcd(-12, -18)", gcd_two_numbers(-12, -18), 6},
        {"gcd(1, -1)", gcd_two_numbers(1, -1), 1},
        {"gcd(-7, -7)", gcd_two_numbers(-7, -7), 7},
        {"gcd(2^64, 3 * 2^32)", gcd_two_numbers(two_64, Integer(Integer(3) << 32)),
         Integer("4294967296")},
        {"gcd(2^64 + 1, 2^64 - 1)", gcd_two_numbers(Integer(two_64 + 1), Integer(two_64 - 1)), 1},
        {"gcd(-2^64, 0)", gcd_two_numbers(Integer(-two_64), 0), Integer("18446744073709551616")},
        {"lcm(0, 0)", lcm_two_numbers(0, 0), 0},
        {"lcm(0, -5)", lcm_two_numbers(0, -5), 0},
        {"lcm(-4, 6)", lcm_two_numbers(-4, 6), 12},
        {"lcm(1, -1)", lcm_two_numbers(1, -1), 1},
        {"lcm(-7, -7)", lcm_two_numbers(-7, -7), 7},
        {"lcm(2^64, -3)", lcm_two_numbers(two_64, -3), Integer("55340232221128654848")},
        {"lcm(2^64 + 1, 2^64 - 1)", lcm_two_numbers(Integer(two_64 + 1), Integer(two_64 - 1)),
         Integer("340282366920938463463374607431768211455")},
        // A Real operand keeps Euclid's loop and gives a Real.
        {"gcd(12, 18.0)", gcd_two_numbers(12, 18.0), 6.0},
        {"gcd(-0.0, 4)", gcd_two_numbers(-0.0, 4), 4},
        {"lcm(4, 6.0)", lcm_two_numbers(4, 6.0), 12.0},
        {"lcm(0.0, 6)", lcm_two_numbers(0.0, 6), 0},
        {"gcd(-4.0, 0)", gcd_two_numbers(-4.0, 0), 4.0},
        {"gcd(4, 0.0)", gcd_two_numbers(4, 0.0), 4},
        {"lcm(-4.0, 6)", lcm_two_numbers(-4.0, 6), 12.0},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(same_number(c.result, c.expected)) << c.name;
    }
}

// Two Integers go to GMP's own GCD and LCM: Euclid's loop would take a block
// of memory per step, thousands of them for these operands, and the LCM's
// way round through the product and a floor quotient twice the bytes.
TEST(GcdProperty, TwoIntegersTakeGmpsPath) {
    const Integer factor = test_support::power_of(3, 500) + 2;
    const Integer a = Integer(test_support::power_of(7, 20000) + 1) * factor;
    const Integer b = Integer(test_support::power_of(11, 17000) + 5) * factor;
    const Number x = a;
    const Number y = b;
    Integer direct_gcd;
    const long gcd_blocks = ::test_support::gmp_blocks_asked(
        20000, [&] { mpz_gcd(direct_gcd.get_mpz_t(), a.get_mpz_t(), b.get_mpz_t()); });
    Number result = 0;
    const long blocks = ::test_support::gmp_blocks_asked(4 * gcd_blocks + 8,
                                                         [&] { result = gcd_two_numbers(x, y); });
    EXPECT_LE(blocks, 4 * gcd_blocks + 8);
    EXPECT_TRUE(same_number(result, direct_gcd));

    Integer direct_lcm;
    const std::size_t lcm_bytes = ::test_support::gmp_bytes_asked(
        [&] { mpz_lcm(direct_lcm.get_mpz_t(), a.get_mpz_t(), b.get_mpz_t()); });
    const std::size_t bytes =
        ::test_support::gmp_bytes_asked([&] { result = lcm_two_numbers(x, y); });
    EXPECT_LE(bytes, lcm_bytes + lcm_bytes / 4);
    EXPECT_TRUE(same_number(result, direct_lcm));
}

// Longer lists, of every length up to 70, so that the balanced tree of the
// LCM has every shape, with zeros, ones and signs anywhere: the same values
// as GMP's running fold in place.
TEST(GcdProperty, LongListsAreGmpsRunningFold) {
    Operands operands;
    for (unsigned long count = 1; count <= 70; ++count) {
        std::vector<Number> list;
        Integer fold_gcd;
        Integer fold_lcm;
        for (unsigned long j = 0; j < count; ++j) {
            Integer x = operands.below(10) == 0 ? Integer(0) : operands.any(25);
            if (j == 0) {
                fold_gcd = abs(x);
                fold_lcm = abs(x);
            } else {
                mpz_gcd(fold_gcd.get_mpz_t(), fold_gcd.get_mpz_t(), x.get_mpz_t());
                mpz_lcm(fold_lcm.get_mpz_t(), fold_lcm.get_mpz_t(), x.get_mpz_t());
            }
            list.emplace_back(std::move(x));
        }
        ASSERT_TRUE(same_number(gcd(list), fold_gcd)) << count;
        ASSERT_TRUE(same_number(lcm(list), fold_lcm)) << count;
    }
}

// The list LCM's checks in the described order: a Real after the first
// element is refused wherever it stands, also after a 0; with a Real first,
// a failure of a step comes before a Real that follows it.
TEST(GcdProperty, ListLcmChecksInOrder) {
    const Real inf = test_support::inf;
    const Real nan = test_support::nan;
    const Integer big = test_support::power_of(10, 400);
    const char* const kinds = "All numbers must be integers!";
    const char* const non_finite = "GCD is undefined for infinite or NaN values!";
    const struct {
        const char* name;
        std::vector<Number> list;
        test_support::Failure failure;
        const char* message;  // nullptr: the number model's own text
    } cases[] = {
        {"[2.0] second", {4, 2.0, 3, 5}, test_support::Failure::invalid_value, kinds},
        {"[2.0] in the middle",
         {4, 6, 10, 2.0, 3, 5, 7},
         test_support::Failure::invalid_value,
         kinds},
        {"[2.0] last", {4, 6, 10, 3, 5, 7, 2.0}, test_support::Failure::invalid_value, kinds},
        {"after a 0", {4, 0, 10, 3, 5, 7, 2.0}, test_support::Failure::invalid_value, kinds},
        {"a huge Integer before", {big, 3, nan}, test_support::Failure::invalid_value, kinds},
        {"a Real first, then one more", {4.0, 2, 3.0}, test_support::Failure::invalid_value, kinds},
        {"inf first", {inf, 4}, test_support::Failure::invalid_value, non_finite},
        {"inf first, a Real after",
         {inf, 4, 2.0},
         test_support::Failure::invalid_value,
         non_finite},
        {"inf first, a Real next", {inf, 2.0, 4}, test_support::Failure::invalid_value, kinds},
        {"nan first, then 0, then a Real",
         {nan, 0, 2.0},
         test_support::Failure::invalid_value,
         kinds},
        {"a Real first, a huge Integer next",
         {1e300, big, 2.0},
         test_support::Failure::range_overflow,
         nullptr},
    };
    for (const auto& c : cases) {
        const auto outcome = test_support::outcome_of([&] { (void)lcm(c.list); });
        EXPECT_EQ(outcome.failure, c.failure) << c.name;
        if (c.message != nullptr) {
            EXPECT_EQ(outcome.message, c.message) << c.name;
        }
    }
    const struct {
        const char* name;
        std::vector<Number> list;
        Number expected;
    } results[] = {
        {"a Real first", {4.0, 6, 10}, 60.0},
        {"nan first, then 0", {nan, 0, 3}, 0},
        {"a Real first, then 0, then a huge Integer", {2.5, 0, big}, 0},
        {"a 0 among Integers", {4, 6, 0, 10}, 0},
        {"one negative Integer", {-12}, 12},
    };
    for (const auto& c : results) {
        EXPECT_TRUE(same_number(lcm(c.list), c.expected)) << c.name;
    }
}

// The list GCD of Integers computes in place, in one running Integer, as GMP
// called directly on the same operands does: no new Integer at every step.
TEST(GcdProperty, ListGcdAsksGmpForNoMoreThanItsOwnLoop) {
    Operands operands;
    const Integer common = test_support::power_of(10, 2000) + 7;
    std::vector<Number> list;
    std::vector<Integer> integers;
    for (int i = 0; i < 64; ++i) {
        integers.push_back(common * operands.any(2300));
        list.emplace_back(integers.back());
    }
    Integer direct;
    const std::size_t direct_bytes = ::test_support::gmp_bytes_asked([&] {
        direct = abs(integers.front());
        for (std::size_t i = 1; i < integers.size() && direct != 1; ++i) {
            mpz_gcd(direct.get_mpz_t(), direct.get_mpz_t(), integers[i].get_mpz_t());
        }
    });
    Number result = 0;
    const std::size_t library_bytes = ::test_support::gmp_bytes_asked([&] { result = gcd(list); });
    EXPECT_TRUE(same_number(result, direct));
    EXPECT_LE(library_bytes, direct_bytes);
}

// The list LCM of n pairwise coprime Integers, whose LCM grows with each: a
// balanced tree asks GMP for about log2(n) times the result's size, a
// running fold for about n / 2 times.
TEST(GcdProperty, ListLcmIsSubquadratic) {
    const auto primes = [](std::size_t count) {
        std::vector<Number> list;
        Integer product = 1;
        Integer p = Integer(1) << 62;
        for (std::size_t i = 0; i < count; ++i) {
            mpz_nextprime(p.get_mpz_t(), p.get_mpz_t());
            product *= p;
            list.emplace_back(p);
        }
        return std::pair{list, product};
    };
    for (const std::size_t count : {256U, 1024U}) {
        // Named apart: Clang 14 captures no structured binding in a lambda.
        const auto made = primes(count);
        const std::vector<Number>& list = made.first;
        const Integer& product = made.second;
        Number result = 0;
        const std::size_t bytes = ::test_support::gmp_bytes_asked([&] { result = lcm(list); });
        EXPECT_TRUE(same_number(result, product)) << count;
        const std::size_t result_bytes = mpz_size(product.get_mpz_t()) * sizeof(mp_limb_t);
        const auto levels = static_cast<std::size_t>(std::bit_width(count));
        EXPECT_LE(bytes, 2 * levels * result_bytes) << count;
    }
}

}  // namespace
}  // namespace mathsrc
