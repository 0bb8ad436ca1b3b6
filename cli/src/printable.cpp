// SPDX-License-Identifier: MIT
#include "printable.h"

#include "utf8.h"

#include <array>

namespace cli {
namespace {

// The length of the character at the start of `text` that a terminal shows
// as it is, or 0.
std::size_t sequence_length(std::string_view text) {
    const auto [code, length] = decode_utf8(text);
    const bool c1_control = code >= 0x80 && code <= 0x9F;  // 0x9B is a terminal's CSI
    return c1_control ? 0 : length;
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
