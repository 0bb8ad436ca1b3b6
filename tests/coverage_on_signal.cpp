// SPDX-License-Identifier: MIT
// Linked into the programs of a coverage build only. Tests that drive a program
// from outside end it with a signal, which would lose its line counts: they
// are written first, then the signal ends the program as before.
#include <array>
#include <csignal>

extern "C" void __gcov_dump();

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
