// SPDX-License-Identifier: MIT
// Property tests: the library's correctly rounded results, over many random
// operands, against references computed independently of its code paths:
// exact rational arithmetic with GMP for the conversion, the quotient and the
// remainder, MPFR at 320 bits for the logarithm and the power, and at 53
// bits, binary64's own, for the square root.

#include <mpfr.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "mathsrc/mathlib.h"
#include "model.h"
#include "number_testing.h"

namespace mathsrc {
namespace {

using test_support::describe;

constexpr int iterations = 20000;

mpq_class exact(Real x) {
    return mpq_class(x);
}

// The binary64 value nearest to q, ties to even; nullopt beyond the range.
std::optional<Real> nearest(const mpq_class& q) {
    const mpq_class limit = mpq_class(Integer(1) << 1024);
    if (abs(q) >= limit) {
        return std::nullopt;
    }
    const Real toward_zero = q.get_d();  // truncates
    const Real away = std::nextafter(toward_zero, q < 0 ? -INFINITY : INFINITY);
    const mpq_class away_exact =
        std::isinf(away) ? (q < 0 ? mpq_class(-limit) : limit) : exact(away);
    const mpq_class d_zero = abs(q - exact(toward_zero));
    const mpq_class d_away = abs(q - away_exact);
    Real result = toward_zero;
    if (d_away < d_zero ||
        (d_away == d_zero && (std::bit_cast<std::uint64_t>(toward_zero) & 1) == 1)) {
        result = away;
    }
    if (std::isinf(result)) {
        return std::nullopt;
    }
    if (result == 0) {
        return q < 0 ? -0.0 : 0.0;
    }
    return result;
}

class Random {
  public:
    Real any_real() { return std::bit_cast<Real>(engine_()); }
    Real finite_real() {
        Real x;
        do {
            x = any_real();
        } while (!std::isfinite(x));
        return x;
    }
    Real positive_real() {
        Real x;
        do {
            x = std::fabs(finite_real());
        } while (x == 0);
        return x;
    }
    Integer integer(unsigned max_bits) {
        const unsigned bits = 1 + static_cast<unsigned>(engine_() % max_bits);
        Integer value;
        for (unsigned i = 0; i < bits; i += 64) {
            // In halves: GMP's unsigned long may have 32 bits.
            const std::uint64_t word = engine_();
            value = (value << 32) + Integer(static_cast<unsigned long>(word >> 32));
            value = (value << 32) + Integer(static_cast<unsigned long>(word & 0xFFFF'FFFF));
        }
        value >>= (value.get_str(2).size() > bits ? value.get_str(2).size() - bits : 0);
        return engine_() % 2 ? Integer(-value) : value;
    }
    unsigned long below(unsigned long n) { return engine_() % n; }

  private:
    std::mt19937_64 engine_{20261220};
};

TEST(RoundingProperty, IntegerToReal) {
    Random random;
    for (int i = 0; i < iterations; ++i) {
        const Integer n = random.integer(1100);
        const auto expected = nearest(mpq_class(n));
        const auto outcome = test_support::outcome_of([&] { (void)to_real(n); });
        if (!expected) {
            EXPECT_EQ(outcome.failure, test_support::Failure::range_overflow) << n.get_str();
        } else {
            ASSERT_TRUE(test_support::same_number(to_real(n), *expected)) << n.get_str();
        }
    }
}

TEST(RoundingProperty, IntegerQuotient) {
    Random random;
    for (int i = 0; i < iterations; ++i) {
        const Integer a = random.integer(i % 2 ? 1200 : 80);
        const Integer b = random.integer(i % 2 ? 80 : 1200);
        if (b == 0) {
            continue;
        }
        mpq_class ratio(a, b);
        ratio.canonicalize();
        const auto expected = nearest(ratio);
        if (!expected) {
            EXPECT_THROW((void)divide(a, b), RangeOverflowError)
                << a.get_str() << " / " << b.get_str();
            continue;
        }
        Real q = *expected;
        if (q == 0 && (a < 0) != (b < 0)) {
            q = -0.0;  // the sign of the exact quotient
        }
        ASSERT_TRUE(test_support::same_number(divide(a, b), q))
            << a.get_str() << " / " << b.get_str();
    }
}

TEST(RoundingProperty, FlooredRemainder) {
    Random random;
    for (int i = 0; i < iterations; ++i) {
        const Real x = random.finite_real();
        // Divisors near x's magnitude as well as far from it.
        const Real y = i % 2 ? random.finite_real()
                             : std::ldexp(random.finite_real() / DBL_MAX, std::ilogb(x) + 1);
        if (y == 0 || !std::isfinite(y)) {
            continue;
        }
        const mpq_class ratio = exact(x) / exact(y);
        Integer floored;
        mpz_fdiv_q(floored.get_mpz_t(), ratio.get_num_mpz_t(), ratio.get_den_mpz_t());
        const mpq_class m = exact(x) - mpq_class(floored) * exact(y);
        const Real expected = m == 0 ? std::copysign(0.0, y) : *nearest(m);
        ASSERT_TRUE(test_support::same_number(modulo(x, y), expected))
            << describe(x) << " mod " << describe(y);
    }
}

// MPFR at 320 bits as the reference for transcendental results.
class Reference {
  public:
    Reference() { mpfr_init2(value_, 320); }
    ~Reference() { mpfr_clear(value_); }
    Reference(const Reference&) = delete;
    Reference& operator=(const Reference&) = delete;
    mpfr_ptr get() { return value_; }

    // Whether d is at least as near to the reference as both its neighbours;
    // an infinite neighbour stands for 2^1024, where rounding overflows.
    bool nearest_is(Real d) {
        Difference to_d(value_, d);
        Difference to_below(value_, std::nextafter(d, -INFINITY));
        Difference to_above(value_, std::nextafter(d, INFINITY));
        return mpfr_cmp(to_d.get(), to_below.get()) <= 0 &&
               mpfr_cmp(to_d.get(), to_above.get()) <= 0;
    }

  private:
    class Difference {
      public:
        Difference(mpfr_srcptr reference, Real candidate) {
            mpfr_init2(value_, 4000);
            mpfr_set_d(value_, candidate, MPFR_RNDN);
            if (std::isinf(candidate)) {
                mpfr_set_si_2exp(value_, candidate > 0 ? 1 : -1, 1024, MPFR_RNDN);
            }
            mpfr_sub(value_, reference, value_, MPFR_RNDN);
            mpfr_abs(value_, value_, MPFR_RNDN);
        }
        ~Difference() { mpfr_clear(value_); }
        Difference(const Difference&) = delete;
        Difference& operator=(const Difference&) = delete;
        mpfr_srcptr get() const { return value_; }

      private:
        mpfr_t value_;
    };

    mpfr_t value_;
};

TEST(RoundingProperty, NaturalLogarithm) {
    Random random;
    for (int i = 0; i < iterations; ++i) {
        const Real x = random.positive_real();
        Reference reference;
        mpfr_set_d(reference.get(), x, MPFR_RNDN);
        mpfr_log(reference.get(), reference.get(), MPFR_RNDN);
        const Real result = ln(x);
        ASSERT_TRUE(reference.nearest_is(result)) << describe(x) << " gives " << describe(result);
    }
}

// Beyond Real's range, ln(m) + k ln 2 in binary64 for x = m × 2^k: within
// two units in the last place of the correctly rounded logarithm, as
// log states (the sum and the product round, and ln 2 itself).
TEST(RoundingProperty, LogarithmOfIntegersBeyondRealWithinTwoUnits) {
    Random random;
    for (int i = 0; i < iterations / 5; ++i) {
        Integer n;
        do {
            n = abs(random.integer(i % 10 == 0 ? 60000 : 5000));
        } while (mpz_sizeinbase(n.get_mpz_t(), 2) <= 1024);
        Reference reference;
        mpfr_set_z(reference.get(), n.get_mpz_t(), MPFR_RNDN);
        mpfr_log(reference.get(), reference.get(), MPFR_RNDN);
        const Real nearest = mpfr_get_d(reference.get(), MPFR_RNDN);
        const Real result = log(n).real();
        const auto units =
            std::bit_cast<std::int64_t>(result) - std::bit_cast<std::int64_t>(nearest);
        ASSERT_LE(units < 0 ? -units : units, 2)
            << describe(result) << " for 2^" << mpz_sizeinbase(n.get_mpz_t(), 2);
    }
}

// log to a base: the binary64 quotient of the two correctly rounded natural
// logarithms, each from MPFR at binary64's precision.
TEST(RoundingProperty, LogarithmToABaseIsTheQuotientOfTwo) {
    Random random;
    mpfr_t x, b, quotient;
    mpfr_inits2(53, x, b, quotient, static_cast<mpfr_ptr>(nullptr));
    for (int i = 0; i < iterations; ++i) {
        const Real num = random.positive_real();
        Real base;
        do {
            base =
                i % 2 ? random.positive_real() : 1.0 + static_cast<Real>(random.below(1000)) / 64;
        } while (base == 1.0);
        mpfr_set_d(x, num, MPFR_RNDN);
        mpfr_set_d(b, base, MPFR_RNDN);
        mpfr_log(x, x, MPFR_RNDN);
        mpfr_log(b, b, MPFR_RNDN);
        mpfr_div(quotient, x, b, MPFR_RNDN);
        const Real expected = mpfr_get_d(quotient, MPFR_RNDN);
        const Real result = log(num, base).real();
        ASSERT_EQ(std::bit_cast<std::uint64_t>(result), std::bit_cast<std::uint64_t>(expected))
            << describe(num) << " to the base " << describe(base);
    }
    mpfr_clears(x, b, quotient, static_cast<mpfr_ptr>(nullptr));
}

TEST(RoundingProperty, Power) {
    Random random;
    for (int i = 0; i < iterations; ++i) {
        const Real x = i % 3 == 0 ? random.positive_real()
                                  : std::ldexp(1.0 + random.below(1u << 30) / 1e9,
                                               static_cast<int>(random.below(40)) - 20);
        const bool root_like = i % 4 == 0;
        const Number exponent = root_like ? Number(1.0 / static_cast<Real>(1 + random.below(9)))
                                          : Number(static_cast<long>(random.below(2000)));
        Reference reference;
        mpfr_t base;
        mpfr_init2(base, 64);
        mpfr_set_d(base, x, MPFR_RNDN);
        if (root_like) {
            mpfr_t y;
            mpfr_init2(y, 64);
            mpfr_set_d(y, exponent.real(), MPFR_RNDN);
            mpfr_pow(reference.get(), base, y, MPFR_RNDN);
            mpfr_clear(y);
        } else {
            mpfr_pow_ui(reference.get(), base, exponent.integer().get_ui(), MPFR_RNDN);
        }
        mpfr_clear(base);
        // Everything from 2^1024 - 2^970 on rounds to 2^1024.
        mpfr_t limit;
        mpfr_init2(limit, 64);
        mpfr_set_d(limit, DBL_MAX, MPFR_RNDN);
        mpfr_add_d(limit, limit, std::ldexp(1.0, 970), MPFR_RNDN);
        const bool overflows = mpfr_cmp(reference.get(), limit) >= 0;
        mpfr_clear(limit);
        if (overflows) {
            EXPECT_THROW((void)exponentiate(x, exponent), RangeOverflowError) << describe(x);
            continue;
        }
        Real result = 0;
        ASSERT_NO_THROW(result = exponentiate(x, exponent).real())
            << describe(x) << " ^ " << describe(exponent);
        ASSERT_TRUE(reference.nearest_is(result))
            << describe(x) << " ^ " << describe(exponent) << " gives " << describe(result);
    }
}

// Square roots near a midpoint of two binary64 values: √(1 + k·2^-52) is
// 1 + k·2^-53 less about k²·2^-107, √(1 - k·2^-53) 1 - k·2^-54 less about
// k²·2^-109; exact squares and their neighbours; the extremes of the range.
std::vector<Real> hard_square_roots() {
    std::vector<Real> cases{
        DBL_MAX, DBL_MIN, DBL_TRUE_MIN, std::nextafter(DBL_MIN, 0.0), std::nextafter(DBL_MAX, 0.0),
        2.0,     0.5};
    for (int k = 1; k <= 3000; ++k) {
        cases.push_back(1.0 + std::ldexp(k, -52));
        cases.push_back(1.0 - std::ldexp(k, -53));
        const Real root = static_cast<Real>(67'108'863 - 9 * k);  // 26 bits: its square is exact
        const Real square = root * root;
        for (const Real x :
             {square, std::nextafter(square, 0.0), std::nextafter(square, DBL_MAX)}) {
            cases.push_back(x);
        }
    }
    const std::size_t unscaled = cases.size();
    // The same at other binades of even exponent, subnormal ones included.
    for (int scale = -1074; scale <= 1022; scale += 46) {
        for (std::size_t i = 0; i < unscaled; i += 7) {
            const Real x = std::ldexp(cases[i], scale);
            if (x > 0 && std::isfinite(x)) {
                cases.push_back(x);
            }
        }
    }
    return cases;
}

TEST(RoundingProperty, SquareRootIsMpfrsAt53Bits) {
    struct Float {
        Float() { mpfr_init2(value, 53); }
        ~Float() { mpfr_clear(value); }
        Float(const Float&) = delete;
        Float& operator=(const Float&) = delete;
        mpfr_t value;
    } reference;
    const auto check = [&](Real x) {
        mpfr_set_d(reference.value, x, MPFR_RNDN);
        mpfr_sqrt(reference.value, reference.value, MPFR_RNDN);
        const Real expected = mpfr_get_d(reference.value, MPFR_RNDN);
        const Number result = root(x);
        if (!result.is_integer() &&
            std::bit_cast<std::uint64_t>(result.real()) == std::bit_cast<std::uint64_t>(expected)) {
            return ::testing::AssertionSuccess();  // the message only when it fails: it is slow
        }
        return test_support::same_number(result, expected) << " for √" << describe(x);
    };
    std::mt19937_64 engine(1'000'003);
    // Every binade alike: a random exponent field, subnormals' 0 included,
    // and a random fraction.
    for (int i = 0; i < 1'000'000; ++i) {
        const std::uint64_t fraction = engine() >> 12;
        const std::uint64_t exponent = engine() % 2047;
        const Real x = std::bit_cast<Real>(exponent << 52 | fraction);
        if (x != 0) {
            ASSERT_TRUE(check(x));
        }
    }
    for (const Real x : hard_square_roots()) {
        ASSERT_TRUE(check(x));
    }
}

}  // namespace
}  // namespace mathsrc
