// SPDX-License-Identifier: MIT
// Every text parse_integer accepts must hold at most 4300 digits and give the
// value GMP reads from its digits; no text may crash it.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/numbertext.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    core::Integer value;
    try {
        value = core::parse_integer(text);
    } catch (const mathsrc::InvalidValueError&) {
        return 0;
    }
    std::string digits;
    std::size_t count = 0;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            digits += c;
            ++count;
        } else if (c == '-') {
            digits += c;
        }
    }
    if (count == 0 || count > core::max_integer_digits) {
        std::abort();
    }
    mpz_class expected;
    if (expected.set_str(digits, 10) != 0 || expected != value) {
        std::abort();
    }
    return 0;
}
