// SPDX-License-Identifier: MIT
// Every text parse_real accepts must read as strtod reads it once the
// underscores and the surrounding white space are gone (this process keeps
// the "C" locale); no text may crash it.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/numbertext.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    core::Real value = 0;
    try {
        value = core::parse_real(text);
    } catch (const mathsrc::InvalidValueError&) {
        return 0;
    }
    std::string plain;
    for (const char c : text) {
        if (c != '_' && !std::strchr(" \t\n\v\f\r", c)) {
            plain += c;
        }
    }
    char* end = nullptr;
    const double expected = std::strtod(plain.c_str(), &end);
    if (end != plain.c_str() + plain.size()) {
        std::abort();  // accepted a text that is no number
    }
    const bool same = (std::isnan(value) && std::isnan(expected)) ||
                      (value == expected && std::signbit(value) == std::signbit(expected));
    if (!same) {
        std::abort();
    }
    return 0;
}
