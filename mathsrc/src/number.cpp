// SPDX-License-Identifier: MIT
#include "mathsrc/number.h"

#include <cmath>

#include "binary64.h"
#include "model.h"

namespace mathsrc {
namespace {

// Tests for zero without making an Integer 0 to compare with, which
// allocates unless the compiler folds it away.
bool is_zero(const Number& x) {
    return x.is_integer() ? sgn(x.integer()) == 0 : x.real() == 0;
}

void check_divisor(const Number& divisor) {
    if (is_zero(divisor)) {
        throw DivisionByZeroError("division by zero");
    }
}

std::partial_ordering compare(const Integer& a, Real b) {
    if (std::isnan(b)) {
        return std::partial_ordering::unordered;
    }
    // mpz_cmp_d compares exact values, infinities included; it converts
    // neither operand.
    return mpz_cmp_d(a.get_mpz_t(), b) <=> 0;
}

// fmod's remainder is exact and has the sign of x; moving it to the sign of y
// may round.
Real floored_remainder(Real x, Real y) {
    Real r = std::fmod(x, y);
    if (r != 0 && ((y < 0) != (r < 0))) {
        r = binary64::sum(r, y);
    }
    return r == 0 ? std::copysign(0.0, y) : r;
}

Real floored_quotient(Real x, Real y) {
    const Real r = std::fmod(x, y);
    Real d = binary64::ratio(binary64::difference(x, r), y);
    if (r != 0 && ((y < 0) != (r < 0))) {
        d = binary64::difference(d, 1.0);
    }
    if (d == 0) {
        return std::copysign(0.0, binary64::ratio(x, y));
    }
    Real q = std::floor(d);
    if (binary64::difference(d, q) > 0.5) {
        q = binary64::sum(q, 1.0);
    }
    return q;
}

bool is_odd_integer(Real y) {
    return std::isfinite(y) && std::fmod(std::fabs(y), 2.0) == 1.0;
}

Real real_power(Real x, Real y) {
    if (y == 0) {
        return 1.0;
    }
    if (std::isinf(x) || x == 0) {
        if (is_odd_integer(y)) {
            return x;
        }
        return std::isinf(x) ? INFINITY : 0.0;
    }
    // MPFR's pow follows C's: a NaN base gives NaN, and a base of 1 gives
    // exactly 1 for every exponent, NaN and infinities included.
    const bool negate = x < 0 && is_odd_integer(y);
    const Real result = binary64::pow(std::fabs(x), y);
    if (std::isinf(result)) {
        throw RangeOverflowError("power beyond the range of Real");
    }
    return negate ? -result : result;
}

Integer integer_power(const Integer& base, const Integer& exponent) {
    if (mpz_cmpabs_ui(base.get_mpz_t(), 1) <= 0) {
        // 0, 1 and -1 stay small whatever the exponent.
        if (exponent == 0) {
            return 1;
        }
        if (base == -1) {
            return mpz_odd_p(exponent.get_mpz_t()) ? -1 : 1;
        }
        return base;
    }
    long base_exponent = 0;
    const double mantissa = mpz_get_d_2exp(&base_exponent, base.get_mpz_t());
    const double bits_per_factor =
        static_cast<double>(base_exponent) + std::log2(std::fabs(mantissa));
    if (!exponent.fits_ulong_p() ||
        bits_per_factor * exponent.get_d() > static_cast<double>(max_power_bits)) {
        throw RangeOverflowError("Integer power too large to compute");
    }
    Integer result;
    mpz_pow_ui(result.get_mpz_t(), base.get_mpz_t(), exponent.get_ui());
    return result;
}

// Applies an Integer operation to two Integers, a Real one otherwise.
template <typename IntegerOp, typename RealOp>
Number combine(const Number& a, const Number& b, IntegerOp integer_op, RealOp real_op) {
    if (a.is_integer() && b.is_integer()) {
        return integer_op(a.integer(), b.integer());
    }
    return real_op(to_real(a), to_real(b));
}

}  // namespace

Number::operator bool() const {
    return !is_zero(*this);
}

std::partial_ordering operator<=>(const Number& a, const Number& b) {
    if (a.is_integer() && b.is_integer()) {
        const int c = cmp(a.integer(), b.integer());
        return c <=> 0;
    }
    if (a.is_integer()) {
        return compare(a.integer(), b.real());
    }
    if (b.is_integer()) {
        return 0 <=> compare(b.integer(), a.real());
    }
    return a.real() <=> b.real();
}

Number operator+(const Number& a, const Number& b) {
    return combine(
        a, b, [](const Integer& x, const Integer& y) { return Integer(x + y); },
        [](Real x, Real y) { return binary64::sum(x, y); });
}

Number operator-(const Number& a, const Number& b) {
    return combine(
        a, b, [](const Integer& x, const Integer& y) { return Integer(x - y); },
        [](Real x, Real y) { return binary64::difference(x, y); });
}

Number operator*(const Number& a, const Number& b) {
    return combine(
        a, b, [](const Integer& x, const Integer& y) { return Integer(x * y); },
        [](Real x, Real y) { return binary64::product(x, y); });
}

Number operator/(const Number& a, const Number& b) {
    check_divisor(b);
    return combine(
        a, b,
        [](const Integer& x, const Integer& y) {
            const auto q = binary64::quotient(x, y);
            if (!q) {
                throw RangeOverflowError("quotient beyond the range of Real");
            }
            return *q;
        },
        [](Real x, Real y) { return binary64::ratio(x, y); });
}

Number operator%(const Number& a, const Number& b) {
    check_divisor(b);
    return combine(
        a, b,
        [](const Integer& x, const Integer& y) {
            Integer r;
            mpz_fdiv_r(r.get_mpz_t(), x.get_mpz_t(), y.get_mpz_t());
            return r;
        },
        floored_remainder);
}

Number floor_divide(const Number& a, const Number& b) {
    check_divisor(b);
    return combine(
        a, b,
        [](const Integer& x, const Integer& y) {
            Integer q;
            mpz_fdiv_q(q.get_mpz_t(), x.get_mpz_t(), y.get_mpz_t());
            return q;
        },
        floored_quotient);
}

Number exponentiate(const Number& base, const Number& exponent) {
    if (base.is_integer() && exponent.is_integer()) {
        return integer_power(base.integer(), exponent.integer());
    }
    return real_power(to_real(base), to_real(exponent));
}

Number magnitude(const Number& x) {
    if (x.is_integer()) {
        return Integer(::abs(x.integer()));
    }
    return std::fabs(x.real());
}

Number operator-(const Number& x) {
    if (x.is_integer()) {
        return Integer(-x.integer());
    }
    return -x.real();
}

Real to_real(const Integer& value) {
    const auto result = binary64::from_integer(value);
    if (!result) {
        throw RangeOverflowError("Integer beyond the range of Real");
    }
    return *result;
}

Real to_real(const Number& value) {
    return value.is_integer() ? to_real(value.integer()) : value.real();
}

Integer truncate_to_integer(Real value) {
    if (std::isnan(value)) {
        throw InvalidValueError("NaN has no integer part");
    }
    if (std::isinf(value)) {
        throw RangeOverflowError("an infinity has no integer part");
    }
    // mpz_set_d truncates toward zero, exactly.
    return Integer(value);
}

Real ln(const Number& x) {
    if (!x.is_integer()) {
        // MPFR's log of a NaN or of -inf is NaN, of +inf +inf.
        return binary64::log(x.real());
    }
    if (const auto converted = binary64::from_integer(x.integer())) {
        return binary64::log(*converted);
    }
    // Too large for Real: ln(m × 2^k) = ln(m) + ln(2) × k, in binary64.
    const auto [mantissa, exponent] = binary64::split(x.integer());
    return binary64::add_product(binary64::log(mantissa), binary64::log(2.0),
                                 static_cast<Real>(exponent));
}

}  // namespace mathsrc
