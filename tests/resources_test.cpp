// SPDX-License-Identifier: MIT
// The library gives back what it takes from GMP and MPFR: memory, and the
// exponent range and flags that MPFR keeps for the whole thread.
#include <gmp.h>
#include <mpfr.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "mathsrc/mathlib.h"
#include "number_testing.h"

namespace mathsrc {
namespace {

using namespace test_support;

// Blocks taken from GMP's allocator (which MPFR uses too) and not yet given back.
long live_blocks = 0;
void* (*gmp_allocate)(std::size_t) = nullptr;
void* (*gmp_reallocate)(void*, std::size_t, std::size_t) = nullptr;
void (*gmp_free)(void*, std::size_t) = nullptr;

void* counted_allocate(std::size_t size) {
    ++live_blocks;
    return gmp_allocate(size);
}

void counted_free(void* block, std::size_t size) {
    --live_blocks;
    gmp_free(block, size);
}

// Each of the library's ways through MPFR: Integer to Real, a quotient, a
// logarithm beyond Real, a power of Reals.
void use_mpfr() {
    const Integer big = power_of(10, 400);
    (void)add(Integer(power_of(2, 70) + 1), 0.5);
    (void)divide(1, 3);
    (void)divide(big, Integer(big + 1));
    (void)log(big);
    (void)root(2.5, 3);
}

TEST(Resources, MemoryTakenIsGivenBack) {
    mp_get_memory_functions(&gmp_allocate, &gmp_reallocate, &gmp_free);
    use_mpfr();  // whatever MPFR keeps for later is taken now
    mp_set_memory_functions(counted_allocate, gmp_reallocate, counted_free);
    for (int i = 0; i < 100; ++i) {
        use_mpfr();
    }
    mp_set_memory_functions(gmp_allocate, gmp_reallocate, gmp_free);
    EXPECT_EQ(live_blocks, 0);
}

// The library's calls through MPFR, each with its result under MPFR's
// default exponent range, which is what they compute whatever range and
// flags the calling thread has set for itself.
struct MpfrCall {
    const char* name;
    std::function<Number()> call;
    Number expected;  // a Real; or, with `failure`, unused
    Failure failure = Failure::none;
};

std::vector<MpfrCall> mpfr_calls() {
    const Integer two_200 = power_of(2, 200);
    return {
        {"to_real(2^200)", [=] { return Number(to_real(two_200)); }, 1.6069380442589903e+60},
        {"log(2^200)", [=] { return log(two_200); }, 138.62943611198907},
        // ln(m) + k ln 2 in binary64, a unit below the correctly rounded ...183.
        {"log(10^400)", [] { return log(power_of(10, 400)); }, 921.0340371976182},
        {"log(1000.0, 10.0)", [] { return log(1000.0, 10.0); }, 2.9999999999999996},
        {"divide(1, 2^200)", [=] { return divide(1, two_200); }, 6.2230152778611417e-61},
        {"divide(1, 3)", [] { return divide(1, 3); }, 0.3333333333333333},
        {"divide(3, 2^1075)", [] { return divide(3, power_of(2, 1075)); }, 1e-323},
        {"root(2^200)", [=] { return root(two_200); }, 1.2676506002282294e+30},
        {"root(8.0, 3)", [] { return root(8.0, 3); }, 2.0},
        {"power(0.5, 200)", [] { return power(0.5, 200); }, 6.2230152778611417e-61},
        {"power(0.5, 1074)", [] { return power(0.5, 1074); }, 5e-324},
        {"power(0.5, 1075)", [] { return power(0.5, 1075); }, 0.0},
        {"add(2^70 + 1, 0.5)", [] { return add(Integer(power_of(2, 70) + 1), 0.5); },
         1.1805916207174113e+21},
        {"modulo(-1e-320, 1.0)", [] { return modulo(-1e-320, 1.0); }, 1.0},
        {"to_real(2^1024 - 2^970)",
         [] { return Number(to_real(Integer(power_of(2, 1024) - power_of(2, 970)))); }, 0.0,
         Failure::range_overflow},
        {"divide(10^400, 3)", [] { return divide(power_of(10, 400), 3); }, 0.0,
         Failure::range_overflow},
        {"power(2.0, 1024)", [] { return power(2.0, 1024); }, 0.0, Failure::range_overflow},
    };
}

// The calling thread's MPFR state, set and read back.
struct MpfrState {
    mpfr_exp_t emin;
    mpfr_exp_t emax;
    mpfr_flags_t flags;
};

void set(const MpfrState& state) {
    ASSERT_EQ(mpfr_set_emin(state.emin), 0);
    ASSERT_EQ(mpfr_set_emax(state.emax), 0);
    mpfr_flags_restore(state.flags, MPFR_FLAGS_ALL);
}

TEST(Resources, CallersMpfrStateIsLeftAsFound) {
    const MpfrState defaults{mpfr_get_emin(), mpfr_get_emax(), mpfr_flags_save()};
    const MpfrState states[] = {
        {-100, 128, 0},  // narrower than binary64's range at both ends
        {-5, 5, 0},
        {mpfr_get_emin_min(), mpfr_get_emax_max(), MPFR_FLAGS_ALL},
        {1, 1, MPFR_FLAGS_INEXACT},
    };
    for (const auto& c : mpfr_calls()) {
        for (const MpfrState& state : states) {
            set(state);
            Number result = 0;
            const Outcome outcome = outcome_of([&] { result = c.call(); });
            const MpfrState after{mpfr_get_emin(), mpfr_get_emax(), mpfr_flags_save()};
            set(defaults);
            const auto described = [&] {
                return std::string(c.name) + " in [" + std::to_string(state.emin) + ", " +
                       std::to_string(state.emax) + "]";
            };
            EXPECT_EQ(outcome.failure, c.failure) << described();
            if (c.failure == Failure::none) {
                EXPECT_TRUE(same_number(result, c.expected)) << described();
            }
            EXPECT_EQ(after.emin, state.emin) << described();
            EXPECT_EQ(after.emax, state.emax) << described();
            EXPECT_EQ(after.flags, state.flags) << described();
        }
    }
}

}  // namespace
}  // namespace mathsrc
