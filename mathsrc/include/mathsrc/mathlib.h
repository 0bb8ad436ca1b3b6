// SPDX-License-Identifier: MIT
#pragma once

// The library's functions, add … lcm: free functions on Numbers.
//
// Checks. Each function checks its arguments in the order given at it,
// before it computes anything, and throws at the first check that fails: the
// error kind named there, with the message quoted there, which belong to the
// interface. Failures of the number model inside (RangeOverflowError, and
// root's DivisionByZeroError) pass through with messages of their own, which
// do not. Every error derives from MathError; nothing is caught inside.
//
// Rounding. Integer results are exact. A Real result of one operation is its
// exact value rounded once to binary64, to nearest with ties to even, with
// gradual underflow, with the same bits on every platform (MPFR computes
// what the processor would round twice, as x87 does). Where a function
// chains operations, each one rounds; the function says so.
//
// Threads. The functions keep no state (root's default degree is made once,
// safely, at its first use), so any number of threads may call them at once,
// on shared arguments too, while no thread changes a Number another reads.
// That needs an MPFR that keeps its state per thread, as Debian's does
// (mpfr_buildopt_tls_p()), and GMP's memory functions left alone meanwhile.
// MPFR's exponent range and flags are the calling thread's: a call through
// MPFR computes in MPFR's default range and puts the thread's range and
// flags back as they were. MPFR caches constants such as ln 2 per thread: a
// thread that ends without mpfr_free_cache2(MPFR_FREE_LOCAL_CACHE) leaves
// them allocated.
//
// Memory. An Integer takes memory in proportion to its digits. When GMP or
// MPFR cannot allocate, GMP prints a message and aborts the process
// (SIGABRT, status 134 in a shell); nothing is thrown. factorial and power
// refuse results beyond the two limits below; sums, products and LCMs of huge
// operands are bounded by memory alone (the calculator's operands, at most
// 4300 digits and 1024 of them, keep it far from there). What the library
// allocates itself (error messages, a list LCM's working list) comes from
// operator new, whose failure throws std::bad_alloc.

#include <cstdint>
#include <vector>

#include "number.h"

// The interface, exported from the shared library, where all else is hidden.
#pragma GCC visibility push(default)
namespace mathsrc {

// Larger factorials are refused with RangeOverflowError rather than computed
// for minutes (1000000! has 5565709 digits). Both limits are of a fixed
// width, so that every architecture states the same bound, within GMP's
// unsigned long.
inline constexpr std::uint32_t max_factorial_argument = 1'000'000;
// An exact power of an Integer base whose base-2 logarithm is more than this
// is refused with RangeOverflowError instead of exhausting memory.
inline constexpr std::uint32_t max_power_bits = std::uint32_t{1} << 25;  // about 10^7 digits

// a + b, a - b and a × b; no checks. Exact for two Integers; otherwise in
// binary64 after an Integer operand is converted with to_real
// (RangeOverflowError beyond Real's range). Overflow gives an infinity,
// inf - inf and 0 × inf give NaN, without error.
[[nodiscard]] Number add(const Number& a, const Number& b);
[[nodiscard]] Number subtract(const Number& a, const Number& b);
[[nodiscard]] Number multiply(const Number& a, const Number& b);

// a / b, always a Real.
// 1. b equal to 0 (0, 0.0 or -0.0, whatever a is): DivisionByZeroError
//    "Cannot divide by zero!".
// Two Integers give their exact quotient rounded once, subnormal or zero
// when tiny, RangeOverflowError when it rounds beyond the largest Real. A
// Real operand: binary64, after converting the other as add does.
[[nodiscard]] Number divide(const Number& a, const Number& b);

// The floored remainder a mod b: zero or of the sign of b.
// 1. b equal to 0: DivisionByZeroError "Cannot perform modulo with zero
//    divisor".
// Exact for two Integers. For Reals, fmod's exact remainder, moved to the
// sign of b by one rounded addition (-1e-320 mod 1.0 is 1.0); an Integer
// operand is converted as add does.
[[nodiscard]] Number modulo(const Number& a, const Number& b);

// zaklad raised to exponent.
// 1. exponent not an Integer, or below 0: InvalidValueError "Exponent musí
//    být přirozené číslo (včetně nuly)!" (2.0 fails too).
// An Integer base gives the exact Integer (0, 1 and -1 for any exponent);
// RangeOverflowError when its base-2 logarithm would pass max_power_bits. A
// Real base gives the correctly rounded power of the base and the exponent
// converted to Real (RangeOverflowError beyond Real's range; past 2^53 the
// exponent rounds, its parity with it); RangeOverflowError when the power
// overflows, a subnormal or a zero without error when it underflows; any
// base to the 0 is 1.0, NaN too.
[[nodiscard]] Number power(const Number& zaklad, const Number& exponent);

namespace detail {
// The Integer 2, root's default degree, made once for every call after.
// Inline, as the caller evaluates the default: no symbol of the library's.
[[nodiscard]] inline const Number& square_root_degree() {
    static const Number two(2);
    return two;
}
}  // namespace detail

// The real n-th root of num, always a Real; n is the Integer 2 when omitted.
// 1. n not an Integer: InvalidValueError "Parameter 'n' must be an integer!".
// 2. n equal to 0: InvalidValueError "Zeroth root is undefined!".
// 3. num below 0 and n even: InvalidValueError "Cannot calculate an even
//    root of a negative number!".
// Then |num| raised to the Real 1/|n|, itself rounded first, so that a cube
// root is the correctly rounded power of 0.3333333333333333 rather than the
// correctly rounded cube root (root(64.0, 3) is 3.9999999999999996), negated
// for a negative num; for a negative n, 1 divided by that, rounded once more
// (DivisionByZeroError for a num equal to 0). An Integer num is converted to
// Real first (RangeOverflowError beyond Real's range). With n equal to 2 the
// result is the correctly rounded square root (of -0.0, 0.0); of a positive
// Real it takes no memory from GMP, where the processor rounds binary64
// itself.
[[nodiscard]] Number root(const Number& num, const Number& n = detail::square_root_degree());

// The logarithm of num to the base exp, ln(num) / ln(exp), always a Real;
// exp is the Real e when omitted.
// 1. num at most 0: InvalidValueError "Logarithm can only be calculated for
//    positive numbers!".
// 2. exp at most 0, or equal to 1: InvalidValueError "Logarithm base must be
//    positive and not equal to 1!".
// A NaN passes both checks and gives NaN; +inf gives +inf. Each ln is the
// correctly rounded natural logarithm of a Real, or of an Integer's
// conversion to Real; an Integer x = m × 2^k beyond Real's range has no
// failure but ln(m) + k ln 2 in binary64, within two units in the last place
// (10^400 gives 921.0340371976182, one unit below). The quotient rounds once
// more, so that another base than e can miss the correctly rounded logarithm
// by a unit (log(1000.0, 10.0) is 2.9999999999999996); ln(e) is exactly 1.0,
// so that log(x) of a Real x is its correctly rounded natural logarithm.
[[nodiscard]] Number log(const Number& num, const Number& exp = Number(e));

// n!, an exact Integer.
// 1. n not an Integer, or below 0: InvalidValueError "Factorial can only be
//    calculated for non-negative integers!" (5.0 fails too).
// 2. n above max_factorial_argument: RangeOverflowError "Factorial too large
//    to compute".
[[nodiscard]] Number factorial(const Number& n);

// The greatest common divisor of a and b, never negative; 0 for two zeros.
// Two Integers: exact. With a Real: Euclid's loop of floored remainders on
// |a| and |b|, exact on binary64 values, whose last value may be of either
// kind (gcd_two_numbers(12, 18.0) is 6.0, gcd_two_numbers(4, 0.0) is 4),
// after:
// 1. a or b infinite or NaN, on which that loop would never end:
//    InvalidValueError "GCD is undefined for infinite or NaN values!".
// An Integer beside a Real is converted as add does.
[[nodiscard]] Number gcd_two_numbers(const Number& a, const Number& b);

// The greatest common divisor of the list's elements, never negative.
// 1. An empty list: InvalidValueError "Empty list is not allowed".
// One element gives its magnitude, whatever it is (gcd({INFINITY}) is inf).
// Longer lists fold gcd_two_numbers from the first element on, with its
// checks, and stop at the first running result equal to 1, looking at no
// later element (gcd({2, 3, NAN}) is 1). Integers are folded in place.
[[nodiscard]] Number gcd(const std::vector<Number>& numbers);

// The least common multiple of a and b, never negative; the Integer 0 when
// either equals 0, whatever the other (NaN too). Two Integers: exact.
// Otherwise ⌊|a × b| / gcd_two_numbers(a, b)⌋ in binary64 (the product
// rounds), that function's checks first: lcm_two_numbers(10^400, NaN) is
// its InvalidValueError, not the product's RangeOverflowError.
[[nodiscard]] Number lcm_two_numbers(const Number& a, const Number& b);

// The least common multiple of the list's elements, never negative.
// 1. An empty list: InvalidValueError "Empty list is not allowed".
// 2. A Real anywhere after the first element: InvalidValueError "All numbers
//    must be integers!", also once the running result is 0.
// The first element is not kind-tested: alone it gives its magnitude
// (lcm({2.5}) is 2.5); a Real first folds lcm_two_numbers from it on, in
// order, each step's failure before the next element's check. A list of
// Integers is computed as a balanced tree of GMP's mpz_lcm, the value of the
// fold in O(M(N) log n) time for an LCM of N digits rather than O(N²).
[[nodiscard]] Number lcm(const std::vector<Number>& numbers);

}  // namespace mathsrc
#pragma GCC visibility pop
