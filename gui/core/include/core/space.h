// SPDX-License-Identifier: MIT
#pragma once

// White space: the one definition that the parsers, a paste and the
// command line's words all read.

#include <cstddef>
#include <string_view>

namespace core {

// The length in bytes of the white space character that starts the UTF-8
// text, or 0 when it starts with none. White space is ASCII's (space, tab,
// line feed, vertical tab, form feed and carriage return) and, beyond ASCII,
// Unicode's other White_Space characters, the ones QString::trimmed takes
// off: U+0085, U+00A0, U+1680, U+2000 to U+200A, U+2028, U+2029, U+202F,
// U+205F and U+3000.
[[nodiscard]] constexpr std::size_t leading_space(std::string_view text) {
    const auto byte = [&](std::size_t i) {
        return i < text.size() ? static_cast<unsigned char>(text[i]) : 0U;
    };
    const unsigned first = byte(0);
    if (first == ' ' || (first >= '\t' && first <= '\r')) {
        return 1;
    }
    if (first == 0xC2 && (byte(1) == 0x85 || byte(1) == 0xA0)) {
        return 2;
    }
    if (first == 0xE1 && byte(1) == 0x9A && byte(2) == 0x80) {
        return 3;  // U+1680
    }
    const unsigned third = byte(2);
    if (first == 0xE2 && byte(1) == 0x80 &&
        ((third >= 0x80 && third <= 0x8A) || third == 0xA8 || third == 0xA9 || third == 0xAF)) {
        return 3;  // U+2000 to U+200A, U+2028, U+2029, U+202F
    }
    if (first == 0xE2 && byte(1) == 0x81 && byte(2) == 0x9F) {
        return 3;  // U+205F
    }
    if (first == 0xE3 && byte(1) == 0x80 && byte(2) == 0x80) {
        return 3;  // U+3000
    }
    return 0;
}

// Whether the byte is white space by itself: ASCII's white space, the only
// white space that the parsers take.
[[nodiscard]] constexpr bool is_ascii_space(char c) {
    return leading_space(std::string_view(&c, 1)) == 1;
}

}  // namespace core
