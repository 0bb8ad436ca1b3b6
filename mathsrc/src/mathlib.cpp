// SPDX-License-Identifier: MIT
#include "mathsrc/mathlib.h"

#include <algorithm>
#include <cmath>

#include "binary64.h"
#include "model.h"

namespace mathsrc {
namespace {

void require(bool condition, const char* message) {
    if (!condition) {
        throw InvalidValueError(message);
    }
}

// Tests x == 2 without calling into GMP: mpz_cmp_ui would double the time of
// a square root.
bool is_two(const Integer& x) {
    const mpz_srcptr z = x.get_mpz_t();
    return mpz_size(z) == 1 && mpz_getlimbn(z, 0) == 2 && mpz_sgn(z) == 1;
}

bool is_finite(const Number& x) {
    return x.is_integer() || std::isfinite(x.real());
}

}  // namespace

Number add(const Number& a, const Number& b) {
    return a + b;
}

Number subtract(const Number& a, const Number& b) {
    return a - b;
}

Number multiply(const Number& a, const Number& b) {
    return a * b;
}

Number divide(const Number& a, const Number& b) {
    if (!b) {  // zero of either kind, told without making an Integer 0
        throw DivisionByZeroError("Cannot divide by zero!");
    }
    return a / b;
}

Number modulo(const Number& a, const Number& b) {
    if (b == 0) {
        throw DivisionByZeroError("Cannot perform modulo with zero divisor");
    }
    return a % b;
}

Number power(const Number& zaklad, const Number& exponent) {
    require(exponent.is_integer() && exponent >= 0,
            "Exponent musí být přirozené číslo (včetně nuly)!");
    return exponentiate(zaklad, exponent);
}

namespace {

// The steps of root as a power of 1/n. A function of its own, so that the
// square root before it needs none of its stack frame.
[[gnu::noinline]] Number root_as_power(const Number& num, const Number& n) {
    require(n.is_integer(), "Parameter 'n' must be an integer!");
    require(n != 0, "Zeroth root is undefined!");
    require(!(num < 0 && n % 2 == 0), "Cannot calculate an even root of a negative number!");

    const Number exponent = Number(1) / magnitude(n);
    if (n < 0) {
        const Number v = Number(1) / exponentiate(magnitude(num), exponent);
        return num < 0 ? -v : v;
    }
    if (num < 0) {
        return -exponentiate(magnitude(num), exponent);
    }
    return exponentiate(num, exponent);
}

}  // namespace

Number root(const Number& num, const Number& n) {
    // IEEE 754's square root is correctly rounded, as MPFR's power of 1/2
    // is, and never leaves the normal range. Both give +inf for +inf. Zeros,
    // NaNs and Integers still take the power's path. Skipping it is safe
    // here, as none of its checks refuses these operands.
    if (!num.is_integer() && num.real() > 0 && n.is_integer() && is_two(n.integer())) {
        return binary64::square_root(num.real());
    }
    return root_as_power(num, n);
}

Number log(const Number& num, const Number& exp) {
    require(!(num <= 0), "Logarithm can only be calculated for positive numbers!");
    require(!(exp <= 0 || exp == 1), "Logarithm base must be positive and not equal to 1!");
    return Number(ln(num)) / Number(ln(exp));
}

Number factorial(const Number& n) {
    require(n.is_integer() && n >= 0,
            "Factorial can only be calculated for non-negative integers!");
    if (n > max_factorial_argument) {
        throw RangeOverflowError("Factorial too large to compute");
    }
    // GMP's binary splitting gives the same exact product as multiplying by
    // 2, 3, ..., n in turn, in a fraction of the time.
    Integer result;
    mpz_fac_ui(result.get_mpz_t(), n.integer().get_ui());
    return result;
}

Number gcd_two_numbers(const Number& a, const Number& b) {
    // GMP's subquadratic GCD, the same value as Euclid's loop below.
    if (a.is_integer() && b.is_integer()) {
        Integer result;
        mpz_gcd(result.get_mpz_t(), a.integer().get_mpz_t(), b.integer().get_mpz_t());
        return result;
    }
    // Euclid's loop never reaches a zero remainder once a NaN appears.
    require(is_finite(a) && is_finite(b), "GCD is undefined for infinite or NaN values!");
    Number x = magnitude(a);
    Number y = magnitude(b);
    while (y) {
        Number r = x % y;
        x = std::move(y);
        y = std::move(r);
    }
    return x;
}

namespace {

// The rest of the list from index i on, once a Real has come up.
Number gcd_from(Number result, const std::vector<Number>& numbers, std::size_t i) {
    for (; i < numbers.size(); ++i) {
        result = gcd_two_numbers(result, numbers[i]);
        if (result == 1) {
            return result;
        }
    }
    return result;
}

}  // namespace

Number gcd(const std::vector<Number>& numbers) {
    require(!numbers.empty(), "Empty list is not allowed");
    if (!numbers.front().is_integer()) {
        return gcd_from(magnitude(numbers.front()), numbers, 1);
    }
    // The Integers fold in place into one running Integer, which
    // mpz_gcd(r, r, x) allows. These are the steps of gcd_two_numbers,
    // without a new Integer for each.
    Integer result = abs(numbers.front().integer());
    std::size_t i = 1;
    for (; i < numbers.size() && numbers[i].is_integer(); ++i) {
        mpz_gcd(result.get_mpz_t(), result.get_mpz_t(), numbers[i].integer().get_mpz_t());
        if (result == 1) {
            return result;
        }
    }
    return gcd_from(std::move(result), numbers, i);
}

Number lcm_two_numbers(const Number& a, const Number& b) {
    // |a·b| / gcd(a, b), and 0 when either is 0, as below.
    if (a.is_integer() && b.is_integer()) {
        Integer result;
        mpz_lcm(result.get_mpz_t(), a.integer().get_mpz_t(), b.integer().get_mpz_t());
        return result;
    }
    if (a == 0 || b == 0) {
        return Number(0);
    }
    // The GCD is a statement of its own, so that its check of the operands
    // comes before the product, whose conversion of an Integer can fail too.
    // As arguments of one call, a compiler could evaluate them in any order.
    const Number divisor = gcd_two_numbers(a, b);
    return floor_divide(magnitude(a * b), divisor);
}

namespace {

// The LCM of Integers as a balanced tree of mpz_lcm: the same value as the
// running fold (the LCM is associative and commutative), but each operand
// takes part in log2(n) products of growing size rather than the running
// LCM in n - 1 of them, so that a list whose LCM grows with every operand
// costs O(M(N) log n) for an LCM of N digits instead of O(N²).
Integer lcm_of_integers(const std::vector<Number>& numbers) {
    std::vector<Integer> level((numbers.size() + 1) / 2);
    for (std::size_t i = 0; i < level.size(); ++i) {
        const mpz_srcptr a = numbers[2 * i].integer().get_mpz_t();
        if (2 * i + 1 < numbers.size()) {
            mpz_lcm(level[i].get_mpz_t(), a, numbers[2 * i + 1].integer().get_mpz_t());
        } else {
            mpz_abs(level[i].get_mpz_t(), a);
        }
    }
    while (level.size() > 1) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < level.size(); i += 2) {
            if (i + 1 < level.size()) {
                mpz_lcm(level[i].get_mpz_t(), level[i].get_mpz_t(), level[i + 1].get_mpz_t());
            }
            level[kept] = std::move(level[i]);
            ++kept;
        }
        level.resize(kept);
    }
    return std::move(level.front());
}

}  // namespace

Number lcm(const std::vector<Number>& numbers) {
    require(!numbers.empty(), "Empty list is not allowed");
    if (numbers.front().is_integer()) {
        // Every step of the fold would then be an mpz_lcm, which cannot
        // fail, so the only possible error is the kind test of the first
        // non-Integer, wherever it stands. Testing the whole list first fails
        // the same way. The first element, an Integer here, passes anyway.
        require(std::all_of(numbers.begin(), numbers.end(),
                            [](const Number& x) { return x.is_integer(); }),
                "All numbers must be integers!");
        return lcm_of_integers(numbers);
    }
    Number result = magnitude(numbers.front());
    for (std::size_t i = 1; i < numbers.size(); ++i) {
        require(numbers[i].is_integer(), "All numbers must be integers!");
        result = lcm_two_numbers(result, numbers[i]);
    }
    return result;
}

}  // namespace mathsrc
