// SPDX-License-Identifier: MIT
// The library gives back what it takes from GMP and MPFR: memory, and the
// exponent range that MPFR keeps for the whole thread.
#include <gmp.h>
#include <mpfr.h>

#include <cstddef>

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
    (void)(Number(Integer(power_of(2, 70) + 1)) + Number(0.5));
    (void)(Number(1) / Number(3));
    (void)(Number(big) / Number(Integer(big + 1)));
    (void)ln(Number(big));
    (void)exponentiate(2.5, 0.5);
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

TEST(Resources, MpfrsExponentRangeStaysTheCallers) {
    const mpfr_exp_t emin = mpfr_get_emin();
    const mpfr_exp_t emax = mpfr_get_emax();
    ASSERT_EQ(mpfr_set_emin(-5000), 0);
    ASSERT_EQ(mpfr_set_emax(5000), 0);
    use_mpfr();
    EXPECT_EQ(mpfr_get_emin(), -5000);
    EXPECT_EQ(mpfr_get_emax(), 5000);
    ASSERT_EQ(mpfr_set_emin(emin), 0);
    ASSERT_EQ(mpfr_set_emax(emax), 0);
}

}  // namespace
}  // namespace mathsrc
