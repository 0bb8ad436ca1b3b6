// SPDX-License-Identifier: MIT
#pragma once

// A test program's replacement of the global allocation functions, which
// fails the allocation allocations_until_failure counts down to. Included
// by one file of each program that uses it.

#include <cstddef>
#include <cstdlib>
#include <new>
#include <optional>

namespace {

// The allocation that fails next, counted down by operator new while armed.
std::optional<long> allocations_until_failure;

// Every allocation operator new has made, and their bytes, for tests that
// bound them.
long allocations_made = 0;
std::size_t bytes_allocated = 0;

void* allocate(std::size_t size) {
    ++allocations_made;
    bytes_allocated += size;
    if (allocations_until_failure && (*allocations_until_failure)-- == 0) {
        allocations_until_failure.reset();
        throw std::bad_alloc();
    }
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

}  // namespace

// The program's replaceable allocation functions.
void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
// The standard library's temporary buffers (std::stable_sort's) come from the
// nothrow forms and go back through the plain delete above, so they must come
// from the same malloc.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
