// SPDX-License-Identifier: MIT
// Memory and work as behaviour: what the arithmetic, the GCD, the texts and
// the reservations ask of operator new and of GMP's allocator, counted.

#include <gmp.h>
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "core/calculation.h"
#include "core/numbertext.h"
#include "failing_allocator.h"
#include "gmp_counting.h"
#include "mathsrc/mathlib.h"

namespace {

using mathsrc::Integer;
using mathsrc::Number;
using mathsrc::Real;

// The allocations of operator new, their bytes and the bytes asked of GMP
// while a function runs.
struct Asked {
    long allocations;
    std::size_t bytes;
    std::size_t gmp_bytes;
};

template <typename Function>
Asked asked(Function&& function) {
    const long allocations = allocations_made;
    const std::size_t bytes = bytes_allocated;
    const std::size_t gmp_bytes = test_support::gmp_bytes_asked(function);
    return {allocations_made - allocations, bytes_allocated - bytes, gmp_bytes};
}

// A random number of exactly `bits` bits, the same on every run.
Integer random_bits(gmp_randstate_t state, unsigned long bits) {
    Integer value;
    mpz_urandomb(value.get_mpz_t(), state, bits - 1);
    mpz_setbit(value.get_mpz_t(), bits - 1);
    return value;
}

TEST(WorkAllocation, RealArithmeticAllocatesNothing) {
    if (FLT_EVAL_METHOD != 0) {
        GTEST_SKIP() << "the processor rounds twice here, and MPFR computes instead";
    }
    const Number two(2);
    const Real operands[][2] = {
        {0.1, 0.2}, {1.0, 3.0}, {-2.5, 1e300}, {5e-324, 0.5}, {1e-310, 1e-10}, {-0.0, 7.0},
    };
    for (const auto& [x, y] : operands) {
        const Number a(x);
        const Number b(y);
        const Number root_operand(std::fabs(y));
        std::vector<Number> results(5, Number(0.0));
        const Asked cost = asked([&] {
            results[0] = mathsrc::add(a, b);
            results[1] = mathsrc::subtract(a, b);
            results[2] = mathsrc::multiply(a, b);
            results[3] = mathsrc::divide(a, b);
            results[4] = mathsrc::root(root_operand, two);
        });
        EXPECT_EQ(cost.allocations, 0) << x << " " << y;
        EXPECT_EQ(cost.gmp_bytes, 0u) << x << " " << y;
        EXPECT_EQ(results[0].real(), x + y);
        EXPECT_EQ(results[3].real(), x / y);
    }
}

// Euclid's loop takes a block per step, some 600000 steps for these
// operands; GMP's subquadratic GCD 142 blocks in all on amd64, and up to
// 3700 on the other architectures (armhf), where its thresholds differ. The
// LCM's way round through the product and a division asks twice the bytes of
// mpz_lcm.
TEST(WorkAllocation, TheGcdAndLcmOfMillionBitIntegersTakeGmpsPath) {
    gmp_randstate_t state;
    gmp_randinit_mt(state);
    gmp_randseed_ui(state, 38);
    const Integer factor = random_bits(state, 1000);
    const std::vector<Number> numbers = {Integer(random_bits(state, 1'000'000) * factor),
                                         Integer(random_bits(state, 999'000) * factor)};
    gmp_randclear(state);
    const auto a = numbers[0].integer().get_mpz_t();
    const auto b = numbers[1].integer().get_mpz_t();
    const std::size_t operand_bytes = mpz_sizeinbase(a, 256) + mpz_sizeinbase(b, 256);

    Integer gcd;
    const long gcd_blocks =
        test_support::gmp_blocks_asked(20000, [&] { mpz_gcd(gcd.get_mpz_t(), a, b); });
    Number result(0);
    const long blocks =
        test_support::gmp_blocks_asked(4 * gcd_blocks + 8, [&] { result = mathsrc::gcd(numbers); });
    EXPECT_LE(blocks, 4 * gcd_blocks + 8);
    EXPECT_EQ(result.integer(), gcd);

    Integer lcm;
    const std::size_t lcm_bytes =
        test_support::gmp_bytes_asked([&] { mpz_lcm(lcm.get_mpz_t(), a, b); });
    const std::size_t bytes =
        test_support::gmp_bytes_asked([&] { result = mathsrc::lcm(numbers); });
    EXPECT_LE(bytes, lcm_bytes + 4 * operand_bytes);
    EXPECT_EQ(result.integer(), lcm);
}

// Once, straight into the text: one allocation, of the room mpz_get_str
// asks for and the string's own terminating zero, and what GMP asks to
// write the digits into a buffer of its caller's.
TEST(WorkAllocation, AWholeNumbersTextIsWrittenOutOnce) {
    Integer largest;
    mpz_ui_pow_ui(largest.get_mpz_t(), 10, 4300);
    largest -= 1;
    for (const Number& number : {Number(largest), Number(Integer(-largest)), Number(12345)}) {
        const Integer& value = number.integer();
        std::vector<char> buffer(mpz_sizeinbase(value.get_mpz_t(), 10) + 2);
        const Asked direct = asked([&] { mpz_get_str(buffer.data(), 10, value.get_mpz_t()); });
        std::string text;
        const Asked cost = asked([&] { text = core::format_number(number); });
        EXPECT_EQ(text, buffer.data());
        EXPECT_LE(cost.allocations, 1) << text.size();
        EXPECT_LE(cost.bytes, buffer.size() + 1) << text.size();
        EXPECT_EQ(cost.gmp_bytes, direct.gmp_bytes) << text.size();
    }
}

// The parsers copy a text only to take its underscores out, into room
// reserved once; the GCD list reserves room for all its operands at the
// first press.
TEST(WorkAllocation, AReservationReserves) {
    std::string grouped = "1";
    for (int i = 0; i < 1000; ++i) {
        grouped += "_000";
    }
    const std::string plain(4001, '1');
    EXPECT_EQ(asked([&] { (void)core::parse_real(plain); }).allocations, 0);
    EXPECT_EQ(asked([&] { (void)core::parse_real(grouped); }).allocations, 1);
    // And once more for mpz_set_str, which reads a terminated string.
    EXPECT_EQ(asked([&] { (void)core::parse_integer(plain); }).allocations, 1);
    EXPECT_EQ(asked([&] { (void)core::parse_integer(grouped); }).allocations, 2);

    core::Calculation calculation;
    std::string entry = "12";
    EXPECT_EQ(asked([&] { calculation.press_in_place("GCD", entry); }).allocations, 1);
    const Asked rest = asked([&] {
        for (std::size_t i = 2; i < core::max_collected_operands; ++i) {
            entry = "18";
            calculation.press_in_place("GCD", entry);
        }
        entry = "30";
        calculation.press_in_place("=", entry);
    });
    EXPECT_EQ(rest.allocations, 0);
    EXPECT_EQ(entry, "6");
}

}  // namespace
