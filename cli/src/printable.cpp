// SPDX-License-Identifier: MIT
#include "printable.h"

#include <array>

namespace cli {
namespace {

// The length of the well-formed UTF-8 sequence at the start of `text`, or 0.
std::size_t sequence_length(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t code = 0;
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return 0;
        }
        code = (code << 6) | (byte(i) & 0x3F);
    }
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    const bool c1_control = code >= 0x80 && code <= 0x9F;  // 0x9B is a terminal's CSI
    if (overlong || surrogate || code > 0x10FFFF || c1_control) {
        return 0;
    }
    return length;
}

void append_escaped(std::string& out, unsigned char byte) {
    constexpr std::array<char, 16> hex{'0', '1', '2', '3', '4', '5', '6', '7',
                                       '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    out += "\\x";
    out += hex[byte >> 4];
    out += hex[byte & 0xF];
}

}  // namespace

std::string printable(std::string_view token, std::size_t max_characters) {
    std::string out;
    std::size_t characters = 0;
    while (!token.empty()) {
        if (characters == max_characters) {
            out += "…";
            break;
        }
        const std::size_t length = sequence_length(token);
        const auto lead = static_cast<unsigned char>(token.front());
        if (length == 0 || lead < 0x20 || lead == 0x7F || lead == '\\') {
            append_escaped(out, lead);
            token.remove_prefix(1);
        } else {
            out += token.substr(0, length);
            token.remove_prefix(length);
        }
        ++characters;
    }
    return out;
}

}  // namespace cli
