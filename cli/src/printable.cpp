// SPDX-License-Identifier: MIT
#include "printable.h"

#include "utf8.h"

#include <algorithm>
#include <array>

namespace cli {
namespace {

struct CodeRange {
    char32_t first;
    char32_t last;
};

// The characters beyond ASCII that a terminal shows as nothing, or as a
// blank that cannot be told from a space: the general categories Cf, Zs, Zl
// and Zp of Unicode 15.0, neighbouring ranges joined.
constexpr auto invisible_ranges = std::to_array<CodeRange>({
    {0x00A0, 0x00A0},   {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},
    {0x06DD, 0x06DD},   {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},
    {0x1680, 0x1680},   {0x180E, 0x180E},   {0x2000, 0x200F},   {0x2028, 0x202F},
    {0x205F, 0x2064},   {0x2066, 0x206F},   {0x3000, 0x3000},   {0xFEFF, 0xFEFF},
    {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD}, {0x13430, 0x1343F},
    {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001}, {0xE0020, 0xE007F},
});

bool is_invisible(char32_t code) {
    return std::any_of(
        invisible_ranges.begin(), invisible_ranges.end(),
        [code](const CodeRange& range) { return range.first <= code && code <= range.last; });
}

void append_escaped(std::string& out, unsigned char byte) {
    constexpr std::string_view digits = "0123456789abcdef";
    out += "\\x";
    out += digits[byte >> 4];
    out += digits[byte & 0xF];
}

}  // namespace

void append_code_point(std::string& out, char32_t code) {
    constexpr std::string_view digits = "0123456789ABCDEF";
    std::string reversed;
    for (; code != 0 || reversed.size() < 4; code >>= 4) {
        reversed += digits[code & 0xF];
    }
    out += "\\u{";
    out.append(reversed.rbegin(), reversed.rend());
    out += '}';
}

std::string printable(std::string_view token, std::size_t max_characters) {
    std::string out;
    std::size_t characters = 0;
    while (!token.empty()) {
        if (characters == max_characters) {
            out += "…";
            break;
        }
        const auto [code, length] = decode_utf8(token);
        const bool control = code < 0x20 || code == 0x7F || (code >= 0x80 && code <= 0x9F);
        // A byte that is no UTF-8 decodes as 0, a control.
        if (control || code == '\\') {
            // One byte at a time: 0x9B alone is a terminal's CSI.
            append_escaped(out, static_cast<unsigned char>(token.front()));
            token.remove_prefix(1);
        } else {
            if (is_invisible(code)) {
                append_code_point(out, code);
            } else {
                out += token.substr(0, length);
            }
            token.remove_prefix(length);
        }
        ++characters;
    }
    return out;
}

}  // namespace cli
