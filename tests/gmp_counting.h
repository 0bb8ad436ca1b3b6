// SPDX-License-Identifier: MIT
#pragma once

// What a function asks of GMP's allocator, which MPFR uses too, while it
// runs: the bytes a computation holds that it should never have made, or the
// blocks that tell its path.

#include <gmp.h>

#include <climits>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

namespace test_support {
namespace detail {

struct GmpAsked {
    std::size_t bytes = 0;
    long blocks = 0;
    long bound = LONG_MAX;
};
inline GmpAsked gmp_asked;

// Counts into gmp_asked while `function` runs, with GMP's own functions
// doing the work; past `bound` blocks the program ends at once, with a
// message: a loop that takes a block per step would otherwise run on for
// minutes before the count could be compared.
template <typename Function>
GmpAsked gmp_counted(long bound, Function&& function) {
    static void* (*allocate)(std::size_t) = nullptr;
    static void* (*reallocate)(void*, std::size_t, std::size_t) = nullptr;
    static void (*release)(void*, std::size_t) = nullptr;
    mp_get_memory_functions(&allocate, &reallocate, &release);
    struct Restore {
        ~Restore() { mp_set_memory_functions(allocate, reallocate, release); }
    } restore;
    gmp_asked = GmpAsked{0, 0, bound};
    static const auto ask = [](std::size_t size) {
        gmp_asked.bytes += size;
        if (++gmp_asked.blocks > gmp_asked.bound) {
            std::fprintf(stderr, "more than %ld blocks asked of GMP\n", gmp_asked.bound);
            std::_Exit(EXIT_FAILURE);
        }
    };
    mp_set_memory_functions(
        [](std::size_t size) {
            ask(size);
            return allocate(size);
        },
        [](void* old, std::size_t old_size, std::size_t size) {
            ask(size);
            return reallocate(old, old_size, size);
        },
        release);
    function();
    return gmp_asked;
}

}  // namespace detail

// The bytes asked of GMP's allocator while `function` runs.
template <typename Function>
std::size_t gmp_bytes_asked(Function&& function) {
    return detail::gmp_counted(LONG_MAX, function).bytes;
}

// The blocks asked of GMP's allocator while `function` runs, ending the
// program past `limit`.
template <typename Function>
long gmp_blocks_asked(long limit, Function&& function) {
    return detail::gmp_counted(limit, function).blocks;
}

}  // namespace test_support
