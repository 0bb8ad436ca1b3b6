// SPDX-License-Identifier: MIT
#include "locale_text.h"

#include <array>
#include <climits>
#include <cwchar>
#include <utility>

// The C library converts between the locale's bytes and wchar_t; the rest
// takes a wchar_t for the Unicode code point it is in every locale.
static_assert(__STDC_ISO_10646__ > 0 && sizeof(wchar_t) == 4);

namespace cli {
namespace {

void append_utf8(std::string& out, char32_t code) {
    const auto put = [&](char32_t bits) { out += static_cast<char>(bits); };
    if (code < 0x80) {
        put(code);
    } else if (code < 0x800) {
        put(0xC0 | (code >> 6));
        put(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        put(0xE0 | (code >> 12));
        put(0x80 | ((code >> 6) & 0x3F));
        put(0x80 | (code & 0x3F));
    } else {
        put(0xF0 | (code >> 18));
        put(0x80 | ((code >> 12) & 0x3F));
        put(0x80 | ((code >> 6) & 0x3F));
        put(0x80 | (code & 0x3F));
    }
}

// The code point at the start of `text` and its length in bytes; a length of
// 0 for a sequence that is no UTF-8.
std::pair<char32_t, std::size_t> decode_utf8(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t code = 0;
    if (lead < 0x80) {
        return {lead, 1};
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
        return {0, 0};
    }
    if (text.size() < length) {
        return {0, 0};
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return {0, 0};
        }
        code = (code << 6) | (byte(i) & 0x3F);
    }
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    if (overlong || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
        return {0, 0};
    }
    return {code, length};
}

}  // namespace

std::string utf8_from_locale(std::string_view text) {
    std::string out;
    std::mbstate_t state{};
    while (!text.empty()) {
        wchar_t character = 0;
        std::size_t length = std::mbrtowc(&character, text.data(), text.size(), &state);
        if (length == static_cast<std::size_t>(-1) || length == static_cast<std::size_t>(-2)) {
            out += text.front();
            state = {};
            length = 1;
        } else {
            append_utf8(out, static_cast<char32_t>(character));
            length = length == 0 ? 1 : length;  // a NUL byte
        }
        text.remove_prefix(length);
    }
    return out;
}

std::optional<std::string> locale_from_utf8(std::string_view text) {
    std::string out;
    std::mbstate_t state{};
    std::array<char, MB_LEN_MAX> bytes{};
    while (!text.empty()) {
        const auto [code, length] = decode_utf8(text);
        if (length == 0) {
            return std::nullopt;
        }
        const std::size_t count = std::wcrtomb(bytes.data(), static_cast<wchar_t>(code), &state);
        if (count == static_cast<std::size_t>(-1)) {
            return std::nullopt;
        }
        out.append(bytes.data(), count);
        text.remove_prefix(length);
    }
    return out;
}

}  // namespace cli
