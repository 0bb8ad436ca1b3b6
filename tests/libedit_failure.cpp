// SPDX-License-Identifier: MIT
// Preloaded into calculator-cli so that libedit's history_init or el_init,
// as CALCULATOR_FAILING_INIT names, fails as it does when memory runs out.

#include <dlfcn.h>
#include <histedit.h>

#include <cstdlib>
#include <string_view>

namespace {

bool failing(std::string_view name) {
    const char* failing = std::getenv("CALCULATOR_FAILING_INIT");
    return failing != nullptr && name == failing;
}

template <typename Function>
Function* next(const char* name) {
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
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
    return next<EditLine*(const char*, FILE*, FILE*, FILE*)>("el_init")(program, in, out, error);
}
