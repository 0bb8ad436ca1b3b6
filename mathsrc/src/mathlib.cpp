// SPDX-License-Identifier: MIT
#include "mathsrc/mathlib.h"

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

Number root(const Number& num, const Number& n) {
    // IEEE 754's square root is correctly rounded, as MPFR's power of 1/2
    // below is, and never leaves the normal range; of +inf it is +inf, as
    // there. Zeros, NaNs and Integers keep that path. No check below refuses
    // these operands.
    if (n.is_integer() && n.integer() == 2 && !num.is_integer() && num.real() > 0) {
        return binary64::square_root(num.real());
    }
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

Number gcd(const std::vector<Number>& numbers) {
    require(!numbers.empty(), "Empty list is not allowed");
    Number result = magnitude(numbers.front());
    for (std::size_t i = 1; i < numbers.size(); ++i) {
        result = gcd_two_numbers(result, numbers[i]);
        if (result == 1) {
            return result;
        }
    }
    return result;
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
    return floor_divide(magnitude(a * b), gcd_two_numbers(a, b));
}

Number lcm(const std::vector<Number>& numbers) {
    require(!numbers.empty(), "Empty list is not allowed");
    Number result = magnitude(numbers.front());
    for (std::size_t i = 1; i < numbers.size(); ++i) {
        require(numbers[i].is_integer(), "All numbers must be integers!");
        result = lcm_two_numbers(result, numbers[i]);
    }
    return result;
}

}  // namespace mathsrc
