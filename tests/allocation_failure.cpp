// SPDX-License-Identifier: MIT
// Preloaded into calculator-cli: from the allocation that
// CALCULATOR_FAILING_ALLOCATION names on (1 for the first), counted from the
// first read of standard input, every malloc, calloc and realloc fails as
// when memory runs out, until the program exits. Whatever asks for the
// memory, the C++ library or GMP, the program must end with its message,
// never with an abort.

// read() is defined here; the C library's checked inline one would clash.
#undef _FORTIFY_SOURCE
#include <dlfcn.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>

extern "C" {
// glibc's own allocator, which these call on when they do not fail.
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* old, std::size_t size);
}

namespace {

bool armed = false;
long counted = 0;

long first_failing() {
    static const long first = [] {
        const char* text = std::getenv("CALCULATOR_FAILING_ALLOCATION");
        return text == nullptr ? 0L : std::atol(text);
    }();
    return first;
}

bool fails() {
    return armed && first_failing() > 0 && ++counted >= first_failing();
}

}  // namespace

// A coverage build's programs call this as they end through _Exit, before
// they write their counts.
extern "C" void calculator_test_before_exit() {
    armed = false;
}

extern "C" void* malloc(std::size_t size) noexcept {
    return fails() ? nullptr : __libc_malloc(size);
}

extern "C" void* calloc(std::size_t count, std::size_t size) noexcept {
    return fails() ? nullptr : __libc_calloc(count, size);
}

extern "C" void* realloc(void* old, std::size_t size) noexcept {
    return fails() ? nullptr : __libc_realloc(old, size);
}

extern "C" ssize_t read(int fd, void* buffer, std::size_t size) {
    using Read = ssize_t(int, void*, std::size_t);
    static Read* const next = reinterpret_cast<Read*>(dlsym(RTLD_NEXT, "read"));
    if (fd == 0 && !armed) {
        first_failing();  // the variable is read before the counting starts
        // What runs once the program has ended normally, a coverage build's
        // writing of its counts, gets its memory.
        std::atexit([] { armed = false; });
        armed = true;
    }
    return next(fd, buffer, size);
}
