// SPDX-License-Identifier: MIT
#pragma once

// The bytes asked of GMP's allocator, which MPFR uses too, while a function
// runs: what a computation holds that it should never have made.

#include <gmp.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>

namespace test_support {

template <typename Function>
std::size_t gmp_bytes_asked(Function&& function) {
    static std::size_t asked = 0;
    static void* (*allocate)(std::size_t) = nullptr;
    static void* (*reallocate)(void*, std::size_t, std::size_t) = nullptr;
    static void (*release)(void*, std::size_t) = nullptr;
    mp_get_memory_functions(&allocate, &reallocate, &release);
    struct Restore {
        ~Restore() { mp_set_memory_functions(allocate, reallocate, release); }
    } restore;
    asked = 0;
    mp_set_memory_functions(
        [](std::size_t size) {
            asked += size;
            return allocate(size);
        },
        [](void* old, std::size_t old_size, std::size_t size) {
            asked += size;
            return reallocate(old, old_size, size);
        },
        release);
    function();
    return asked;
}

// The blocks asked of GMP's allocator while a function runs. Past `limit`
// the program ends at once, with a message: a loop that takes a block per
// step would otherwise run on for minutes before the count could be compared.
template <typename Function>
long gmp_blocks_asked(long limit, Function&& function) {
    static long asked = 0;
    static long bound = 0;
    static void* (*allocate)(std::size_t) = nullptr;
    static void* (*reallocate)(void*, std::size_t, std::size_t) = nullptr;
    static void (*release)(void*, std::size_t) = nullptr;
    mp_get_memory_functions(&allocate, &reallocate, &release);
    struct Restore {
        ~Restore() { mp_set_memory_functions(allocate, reallocate, release); }
    } restore;
    asked = 0;
    bound = limit;
    static const auto count = [] {
        if (++asked > bound) {
            std::fprintf(stderr, "more than %ld blocks asked of GMP\n", bound);
            std::_Exit(EXIT_FAILURE);
        }
    };
    mp_set_memory_functions(
        [](std::size_t size) {
            count();
            return allocate(size);
        },
        [](void* old, std::size_t old_size, std::size_t size) {
            count();
            return reallocate(old, old_size, size);
        },
        release);
    function();
    return asked;
}

}  // namespace test_support
