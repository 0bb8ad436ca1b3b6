// SPDX-License-Identifier: MIT
// Preloaded into calculator-cli so that libedit fails as it does when memory
// runs out: its history_init or el_init, as CALCULATOR_FAILING_INIT names,
// or the realloc of its own that CALCULATOR_FAILING_REALLOC counts (1 for
// the first). With CALCULATOR_LIBEDIT_VI set, el_init starts in vi's key
// map, as a libedit built with VIDEFAULT does. CALCULATOR_INTERRUPTED_READ
// counts the reads of the terminal: SIGINT, as the terminal sends it for a
// Ctrl-C, comes just after that one, as when Ctrl-C is typed while libedit
// is busy between two reads.
// CALCULATOR_INTERRUPT_AFTER_EOF sends it right after the read that gave a
// Ctrl-D, before el_gets returns. With CALCULATOR_READ_FAILS_UNSAID set,
// the reads of the terminal fail without setting errno.

// read() is defined here; the C library's checked inline one would clash.
#undef _FORTIFY_SOURCE
#include <dlfcn.h>
#include <histedit.h>
// The cross-built C libraries' header (glibc 2.36 and 2.41) declares its
// functions without C linkage; the library defines them as C functions.
extern "C" {
#include <sys/pidfd.h>
}
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <string_view>

extern "C" void* __libc_realloc(void* old, std::size_t size);

namespace {

bool failing(std::string_view name) {
    const char* failing = std::getenv("CALCULATOR_FAILING_INIT");
    return failing != nullptr && name == failing;
}

template <typename Function>
Function* next(const char* name) {
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

// Whether the code at `address` is libedit's: the library that holds el_init.
bool in_libedit(void* address) {
    static const void* const libedit = [] {
        Dl_info info{};
        void* const function = dlsym(RTLD_NEXT, "el_init");
        return function != nullptr && dladdr(function, &info) != 0 ? info.dli_fbase : nullptr;
    }();
    Dl_info info{};
    return libedit != nullptr && dladdr(address, &info) != 0 && info.dli_fbase == libedit;
}

long number_in(const char* variable) {
    const char* text = std::getenv(variable);
    return text == nullptr ? 0L : std::atol(text);
}

long failing_realloc() {
    static const long n = number_in("CALCULATOR_FAILING_REALLOC");
    return n;
}

long reallocs = 0;
long reads = 0;

// SIGINT as the terminal's driver sends it for a Ctrl-C: from the kernel, as
// a process may say only of a signal to itself.
void interrupt_as_typed() {
    siginfo_t info{};
    info.si_signo = SIGINT;
    info.si_code = SI_KERNEL;
    const int self = pidfd_open(getpid(), 0);
    pidfd_send_signal(self, SIGINT, &info, 0);
    ::close(self);
}

}  // namespace

extern "C" History* history_init() {
    if (failing("history_init")) {
        return nullptr;
    }
    return next<History*()>("history_init")();
}

extern "C" EditLine* el_init(const char* program, FILE* in, FILE* out, FILE* error) {
    if (failing("el_init")) {
        return nullptr;
    }
    EditLine* const editor =
        next<EditLine*(const char*, FILE*, FILE*, FILE*)>("el_init")(program, in, out, error);
    if (editor != nullptr && std::getenv("CALCULATOR_LIBEDIT_VI") != nullptr) {
        el_set(editor, EL_EDITOR, "vi");
    }
    return editor;
}

extern "C" void* realloc(void* old, std::size_t size) noexcept {
    if (failing_realloc() > 0 && in_libedit(__builtin_return_address(0)) &&
        ++reallocs == failing_realloc()) {
        return nullptr;
    }
    return __libc_realloc(old, size);
}

extern "C" ssize_t read(int fd, void* buffer, std::size_t size) {
    static const long interrupted = number_in("CALCULATOR_INTERRUPTED_READ");
    if (fd == STDIN_FILENO && std::getenv("CALCULATOR_READ_FAILS_UNSAID") != nullptr) {
        return -1;
    }
    const ssize_t count = next<ssize_t(int, void*, std::size_t)>("read")(fd, buffer, size);
    if (interrupted > 0 && fd == STDIN_FILENO && ++reads == interrupted) {
        interrupt_as_typed();
    }
    if (count == 1 && *static_cast<const char*>(buffer) == '\x04' && fd == STDIN_FILENO &&
        std::getenv("CALCULATOR_INTERRUPT_AFTER_EOF") != nullptr) {
        interrupt_as_typed();
    }
    return count;
}
