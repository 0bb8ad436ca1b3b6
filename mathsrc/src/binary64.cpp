// SPDX-License-Identifier: MIT
#include "binary64.h"

#include <mpfr.h>

#include <algorithm>
#include <cmath>

namespace mathsrc::binary64 {
namespace {

constexpr mpfr_prec_t precision = 53;
// MPFR writes x = m × 2^e with m in [0.5, 1): binary64's smallest subnormal
// 2^-1074 has e = -1073.
constexpr mpfr_exp_t binary64_emin = -1073;

// MPFR's exponent range and flags belong to the calling thread, which may
// use MPFR for its own ends. While this object lives, MPFR has its default
// range, the one the computations here are written for. Afterwards the
// caller's range and flags are as they were. Create it before any MPFR
// variable of the function, so that none outlives it.
class CallersMpfrState {
  public:
    CallersMpfrState() : flags_(mpfr_flags_save()), emin_(mpfr_get_emin()), emax_(mpfr_get_emax()) {
        mpfr_set_emin(MPFR_EMIN_DEFAULT);
        mpfr_set_emax(MPFR_EMAX_DEFAULT);
    }
    ~CallersMpfrState() {
        mpfr_set_emin(emin_);
        mpfr_set_emax(emax_);
        mpfr_flags_restore(flags_, MPFR_FLAGS_ALL);
    }
    CallersMpfrState(const CallersMpfrState&) = delete;
    CallersMpfrState& operator=(const CallersMpfrState&) = delete;

  private:
    mpfr_flags_t flags_;
    mpfr_exp_t emin_;
    mpfr_exp_t emax_;
};

// An MPFR variable that cleans up after itself.
class Float {
  public:
    explicit Float(mpfr_prec_t bits = precision) { mpfr_init2(value_, bits); }
    ~Float() { mpfr_clear(value_); }
    Float(const Float&) = delete;
    Float& operator=(const Float&) = delete;
    mpfr_ptr get() { return value_; }

  private:
    mpfr_t value_;
};

// x holds a 53-bit result computed in MPFR's wide exponent range, and
// `ternary` tells how it was rounded. This brings it onto binary64's
// subnormal grid without a second rounding error. For a 53-bit value of
// 2^1024 or more, mpfr_get_d gives an infinity, as binary64 overflows.
Real to_double(Float& x, int ternary) {
    // The last MPFR step of every computation here, under its
    // CallersMpfrState, which puts the caller's range back afterwards.
    mpfr_set_emin(binary64_emin);
    ternary = mpfr_check_range(x.get(), ternary, MPFR_RNDN);
    mpfr_subnormalize(x.get(), ternary, MPFR_RNDN);
    return mpfr_get_d(x.get(), MPFR_RNDN);
}

mpfr_prec_t exact_bits(const Integer& value) {
    return std::max<mpfr_prec_t>(MPFR_PREC_MIN,
                                 static_cast<mpfr_prec_t>(mpz_sizeinbase(value.get_mpz_t(), 2)));
}

// Sets x = value / 2^bits, rounded to x's precision, where bits is the
// value's number of bits, and returns bits; x then lies in [0.5, 1). Scaling
// is needed because MPFR's default range, the one computed in here, ends at
// 2^30 bits on every architecture: a longer Integer would become an infinity.
long set_scaled(Float& x, const Integer& value) {
    const mpfr_prec_t bits = exact_bits(value);
    mpfr_set_z_2exp(x.get(), value.get_mpz_t(), -bits, MPFR_RNDN);
    return bits;
}

std::optional<Real> finite(Real value) {
    if (std::isinf(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<Real> from_integer(const Integer& value) {
    const CallersMpfrState state;
    Float x;
    const int ternary = mpfr_set_z(x.get(), value.get_mpz_t(), MPFR_RNDN);
    return finite(to_double(x, ternary));
}

std::optional<Real> quotient(const Integer& a, const Integer& b) {
    const CallersMpfrState state;
    Float numerator(exact_bits(a));
    Float denominator(exact_bits(b));
    const long numerator_bits = set_scaled(numerator, a);
    const long denominator_bits = set_scaled(denominator, b);
    Float q;
    const int ternary = mpfr_div(q.get(), numerator.get(), denominator.get(), MPFR_RNDN);
    // Scaled back exactly wherever binary64 can hold the result, and to an
    // infinity or a zero far beyond, so that `ternary` still tells how the
    // quotient rounded.
    mpfr_mul_2si(q.get(), q.get(), numerator_bits - denominator_bits, MPFR_RNDN);
    return finite(to_double(q, ternary));
}

Split split(const Integer& value) {
    const CallersMpfrState state;
    Float x;
    const long bits = set_scaled(x, value);
    long exponent = 0;
    const Real mantissa = mpfr_get_d_2exp(&exponent, x.get(), MPFR_RNDN);
    return {mantissa, exponent + bits};
}

namespace {

// One MPFR operation on a binary64 value, rounded once to binary64.
Real rounded(int (*operation)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t), Real a) {
    const CallersMpfrState state;
    Float x;
    mpfr_set_d(x.get(), a, MPFR_RNDN);
    Float out;
    const int ternary = operation(out.get(), x.get(), MPFR_RNDN);
    return to_double(out, ternary);
}

}  // namespace

Real log(Real x) {
    return rounded(mpfr_log, x);
}

namespace {

// One MPFR operation on two binary64 values, rounded once to binary64.
Real rounded(int (*operation)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t), Real a, Real b) {
    const CallersMpfrState state;
    Float x;
    Float y;
    mpfr_set_d(x.get(), a, MPFR_RNDN);
    mpfr_set_d(y.get(), b, MPFR_RNDN);
    Float out;
    const int ternary = operation(out.get(), x.get(), y.get(), MPFR_RNDN);
    return to_double(out, ternary);
}

}  // namespace

Real pow(Real x, Real y) {
    return rounded(mpfr_pow, x, y);
}

Real wide_sum(Real a, Real b) {
    return rounded(mpfr_add, a, b);
}

Real wide_difference(Real a, Real b) {
    return rounded(mpfr_sub, a, b);
}

Real wide_product(Real a, Real b) {
    return rounded(mpfr_mul, a, b);
}

Real wide_ratio(Real a, Real b) {
    return rounded(mpfr_div, a, b);
}

Real wide_square_root(Real a) {
    return rounded(mpfr_sqrt, a);
}

Real add_product(Real a, Real b, Real c) {
    const CallersMpfrState state;
    Float result;
    mpfr_set_d(result.get(), b, MPFR_RNDN);
    int ternary = mpfr_mul_d(result.get(), result.get(), c, MPFR_RNDN);
    ternary = mpfr_add_d(result.get(), result.get(), a, MPFR_RNDN);
    return to_double(result, ternary);
}

}  // namespace mathsrc::binary64
