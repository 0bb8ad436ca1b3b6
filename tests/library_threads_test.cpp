// SPDX-License-Identifier: MIT
// The library from 8 threads at once gives each call the result one thread
// alone gives it, whatever exponent range each thread has set for its own
// MPFR. Built twice: in the suite, and under ThreadSanitizer on its own
// (tests/threads), which reports any data race between the threads.

#include <gtest/gtest.h>
#include <mpfr.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "mathsrc/mathlib.h"

namespace mathsrc {
namespace {

Integer power_of(unsigned long base, unsigned long exponent) {
    Integer result;
    mpz_ui_pow_ui(result.get_mpz_t(), base, exponent);
    return result;
}

std::vector<Number> numbers_from(unsigned long first, unsigned long count) {
    std::vector<Number> list;
    for (unsigned long i = 0; i < count; ++i) {
        list.emplace_back(Integer(power_of(first + i, 40) * 6));
    }
    return list;
}

// Every function of the library, through each of its ways: exact Integers,
// Reals, MPFR's conversions, quotients, powers and logarithms, failures.
std::vector<std::function<Number()>> calls() {
    const Integer big = power_of(10, 400);
    return {
        [] { return add(0.1, 0.2); },
        [=] { return add(big, 1); },
        [] { return subtract(2, 3.0); },
        [=] { return multiply(big, big); },
        [] { return divide(1, 3); },
        [=] { return divide(big, Integer(big + 1)); },
        [=] { return divide(big, 3); },  // RangeOverflowError
        [] { return divide(1.0, 0); },   // DivisionByZeroError
        [] { return modulo(-1e-320, 1.0); },
        [] { return modulo(-7, 3); },
        [] { return power(0.5, 1074); },
        [] { return power(1.1, 500); },
        [] { return power(3, 2000); },
        [] { return power(2.0, 1024); },  // RangeOverflowError
        [] { return power(2, -1); },      // InvalidValueError
        [] { return root(2.0); },
        [] { return root(2.0e-300); },
        [=] { return root(Integer(power_of(2, 200) + 1)); },
        [] { return root(-8.0, 3); },
        [] { return root(16.0, -2); },
        [] { return root(-4.0); },  // InvalidValueError
        [] { return log(100.0); },
        [] { return log(1000.0, 10.0); },
        [=] { return log(big); },
        [=] { return log(big, 7); },
        [] { return log(0); },  // InvalidValueError
        [] { return factorial(300); },
        [] { return gcd(numbers_from(2, 40)); },
        [] { return lcm(numbers_from(2, 40)); },
        [] { return gcd_two_numbers(4.0, 6); },
        [] { return lcm_two_numbers(-4, 6.0); },
        [] {
            return lcm({4, 2.0});
        },  // InvalidValueError
        [] { return Number(to_real(Integer(power_of(2, 1000) - 1))); },
        [] { return Number(truncate_to_integer(1e308)); },
    };
}

// A call's outcome as text: the kind and value, bit for bit, or the error.
std::string outcome(const std::function<Number()>& call) {
    try {
        const Number x = call();
        if (x.is_integer()) {
            return "Integer " + x.integer().get_str(16);
        }
        return "Real " + std::to_string(std::bit_cast<std::uint64_t>(x.real()));
    } catch (const InvalidValueError& e) {
        return std::string("InvalidValueError ") + e.what();
    } catch (const DivisionByZeroError& e) {
        return std::string("DivisionByZeroError ") + e.what();
    } catch (const RangeOverflowError& e) {
        return std::string("RangeOverflowError ") + e.what();
    }
}

TEST(LibraryThreads, EightThreadsGiveOneThreadsResults) {
    ASSERT_TRUE(mpfr_buildopt_tls_p()) << "this MPFR keeps its state for the whole process";
    const auto all = calls();
    std::vector<std::string> expected;
    for (const auto& call : all) {
        expected.push_back(outcome(call));
    }
    constexpr std::size_t threads = 8;
    constexpr int rounds = 50;
    struct Seen {
        std::size_t differing = 0;
        bool range_kept = false;
    };
    std::vector<Seen> seen(threads);
    std::vector<std::thread> running;
    for (std::size_t t = 0; t < threads; ++t) {
        running.emplace_back([&, t] {
            // Each thread its own narrow range, which the library must not see.
            const auto emin = static_cast<mpfr_exp_t>(-50 - static_cast<int>(t));
            const auto emax = static_cast<mpfr_exp_t>(60 + static_cast<int>(t));
            mpfr_set_emin(emin);
            mpfr_set_emax(emax);
            // Each thread starts at another call, so that they meet in all.
            for (int round = 0; round < rounds; ++round) {
                for (std::size_t i = 0; i < all.size(); ++i) {
                    const std::size_t j = (i + t) % all.size();
                    if (outcome(all[j]) != expected[j]) {
                        ++seen[t].differing;
                    }
                }
            }
            seen[t].range_kept = mpfr_get_emin() == emin && mpfr_get_emax() == emax;
            // MPFR's constants (ln 2, pi) cached for this thread alone.
            mpfr_free_cache2(MPFR_FREE_LOCAL_CACHE);
        });
    }
    for (auto& thread : running) {
        thread.join();
    }
    for (std::size_t t = 0; t < threads; ++t) {
        EXPECT_EQ(seen[t].differing, 0u) << "thread " << t;
        EXPECT_TRUE(seen[t].range_kept) << "thread " << t;
    }
}

}  // namespace
}  // namespace mathsrc
