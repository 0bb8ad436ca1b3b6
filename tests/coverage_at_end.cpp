// SPDX-License-Identifier: MIT
// Linked into the programs of a coverage build only. A program that a test
// ends with a signal, or that ends itself with _Exit (a broken pipe, memory
// run out), would lose its line counts: they are written first, then the
// program ends as before.
#include <array>
#include <csignal>

extern "C" {
void __gcov_dump();
[[noreturn]] void __real__Exit(int status);
// Defined by a test's preloaded failing allocator, which then lets the
// counts have their memory.
__attribute__((weak)) void calculator_test_before_exit();
}

namespace {

void write_counts_and_end(int signal) {
    __gcov_dump();
    struct sigaction plain = {};
    plain.sa_handler = SIG_DFL;
    sigaction(signal, &plain, nullptr);
    raise(signal);
}

[[maybe_unused]] const bool installed = [] {
    struct sigaction action = {};
    action.sa_handler = write_counts_and_end;
    for (const int signal : std::array{SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
    return true;
}();

}  // namespace

// Every call of _Exit in the program comes here (the linker's --wrap).
extern "C" [[noreturn]] void __wrap__Exit(int status) {
    if (calculator_test_before_exit != nullptr) {
        calculator_test_before_exit();
    }
    __gcov_dump();
    __real__Exit(status);
}
