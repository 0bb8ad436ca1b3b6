// SPDX-License-Identifier: MIT
#include "locale_text.h"

#include <langinfo.h>
#include <locale.h>

#include "printable.h"
#include "utf8.h"

#include <array>
#include <climits>
#include <clocale>
#include <cwchar>
#include <string>

// The C library converts between the locale's bytes and wchar_t; the rest
// takes a wchar_t for the Unicode code point it is in every locale.
static_assert(__STDC_ISO_10646__ > 0 && sizeof(wchar_t) == 4);

namespace cli {
namespace {

// Converts in the environment's encoding while alive, and gives the program
// its own LC_CTYPE back afterwards. (newlocale would need no switch, but
// glibc's loses its copy of the search path when LOCPATH is set.)
class EnvironmentCtype {
  public:
    EnvironmentCtype() {
        const char* const own = std::setlocale(LC_CTYPE, nullptr);
        own_ = own != nullptr ? own : "C";
        // No such locale leaves the program's own: C, or C.UTF-8 at a terminal.
        std::setlocale(LC_CTYPE, "");
    }
    ~EnvironmentCtype() { std::setlocale(LC_CTYPE, own_.c_str()); }
    EnvironmentCtype(const EnvironmentCtype&) = delete;
    EnvironmentCtype& operator=(const EnvironmentCtype&) = delete;

  private:
    std::string own_;
};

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

std::string for_terminal(std::string_view text) {
    const EnvironmentCtype environment;
    // ASCII is taken for UTF-8, and UTF-8 comes through the conversion as it is.
    if (std::string_view(nl_langinfo(CODESET)) == "ANSI_X3.4-1968") {
        return std::string(text);
    }
    std::string out;
    std::mbstate_t state{};
    std::array<char, MB_LEN_MAX> bytes{};
    while (!text.empty()) {
        const auto [code, length] = decode_utf8(text);
        if (length == 0) {
            out += text.front();
            text.remove_prefix(1);
            continue;
        }
        const std::size_t count = std::wcrtomb(bytes.data(), static_cast<wchar_t>(code), &state);
        if (count == static_cast<std::size_t>(-1)) {
            append_code_point(out, code);
            state = {};
        } else {
            out.append(bytes.data(), count);
        }
        text.remove_prefix(length);
    }
    return out;
}

}  // namespace cli
