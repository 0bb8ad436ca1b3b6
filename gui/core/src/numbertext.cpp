// SPDX-License-Identifier: MIT
#include "core/numbertext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <system_error>

#include "core/space.h"

namespace core {
namespace {

using mathsrc::InvalidValueError;

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::string_view trim(std::string_view text) {
    while (!text.empty() && is_ascii_space(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && is_ascii_space(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool surely_too_long_for_text(const Integer& value) {
    // mpz_sizeinbase may count one digit too many, so only a larger count is sure.
    return mpz_sizeinbase(value.get_mpz_t(), 10) > max_integer_digits + 1;
}

namespace {

[[noreturn]] void reject(const char* what) {
    throw InvalidValueError(what);
}

// --- Integer text -----------------------------------------------------------

std::string format_integer(const Integer& value) {
    // Refuse a surely too long number first: writing out the digits of the
    // largest results takes seconds.
    if (surely_too_long_for_text(value)) {
        reject(too_long_to_show);
    }
    // mpz_get_str writes straight into the string, so the digits are written
    // once and counted there. The string has room for the sign, the digits
    // mpz_sizeinbase counts (at most one too many) and the terminating zero.
    std::string text(mpz_sizeinbase(value.get_mpz_t(), 10) + 2, '\0');
    mpz_get_str(text.data(), 10, value.get_mpz_t());
    text.resize(std::char_traits<char>::length(text.data()));
    if (text.size() - (text.front() == '-' ? 1 : 0) > max_integer_digits) {
        reject(too_long_to_show);
    }
    return text;
}

// --- Real text --------------------------------------------------------------

std::string format_real(Real value) {
    if (std::isnan(value)) {
        return "nan";  // whatever its sign
    }
    // Scientific form without a precision gives the shortest text that reads
    // back as the same value, such as "-1.2345e+17", "5e-324" or "0e+00".
    // Outside the fixed range that text is the result. Inside it, the same
    // digits are laid out again without the exponent.
    char scientific[32];
    const char* const end = std::to_chars(scientific, scientific + sizeof scientific, value,
                                          std::chars_format::scientific)
                                .ptr;
    const auto* const e = static_cast<const char*>(
        std::memchr(scientific, 'e', static_cast<std::size_t>(end - scientific)));
    if (e == nullptr) {
        return std::string(static_cast<const char*>(scientific), end);  // "inf" or "-inf"
    }
    int exponent = 0;
    for (const char* p = e + 2; p != end; ++p) {
        exponent = exponent * 10 + (*p - '0');
    }
    if (e[1] == '-') {
        exponent = -exponent;
    }
    if (exponent < -4 || exponent > 15) {
        return std::string(static_cast<const char*>(scientific), end);
    }
    // Below, d1 d2 ... dn name the scientific text's digits, without its sign
    // and its point.
    const char* first = scientific;
    char fixed[32];
    char* out = fixed;
    if (*first == '-') {
        *out++ = *first++;
    }
    const char lead = *first;
    const char* rest = first + 1;  // d2 ... dn, after the point if any
    if (*rest == '.') {
        ++rest;
    }
    const auto rest_count = static_cast<std::size_t>(e - rest);
    if (exponent >= 0) {
        const auto whole = static_cast<std::size_t>(exponent);  // digits after d1
        *out++ = lead;
        if (rest_count <= whole) {
            out = std::copy(rest, e, out);
            out = std::fill_n(out, whole - rest_count, '0');
            *out++ = '.';
            *out++ = '0';
        } else {
            out = std::copy_n(rest, whole, out);
            *out++ = '.';
            out = std::copy(rest + whole, e, out);
        }
    } else {
        *out++ = '0';
        *out++ = '.';
        out = std::fill_n(out, -exponent - 1, '0');
        *out++ = lead;
        out = std::copy(rest, e, out);
    }
    return std::string(fixed, out);
}

// --- Reading a Real ---------------------------------------------------------

bool equals_ignoring_case(std::string_view text, std::string_view lower_word) {
    if (text.size() != lower_word.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c =
            text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != lower_word[i]) {
            return false;
        }
    }
    return true;
}

// Checks that every underscore stands between two digits. The text without
// the underscores is written to `storage`, and the result may point into it.
std::string_view without_underscores(std::string_view text, std::string& storage) {
    std::size_t underscore = text.find('_');
    if (underscore == std::string_view::npos) {
        return text;  // the entry's usual case: nothing to copy
    }
    storage.reserve(text.size());
    std::size_t start = 0;
    while (underscore != std::string_view::npos) {
        if (underscore == 0 || underscore + 1 == text.size() || !is_digit(text[underscore - 1]) ||
            !is_digit(text[underscore + 1])) {
            reject("An underscore stands only between two digits!");
        }
        storage.append(text.substr(start, underscore - start));
        start = underscore + 1;
        underscore = text.find('_', start);
    }
    storage.append(text.substr(start));
    return storage;
}

// An optional sign, taken off the front of the text.
struct Signed {
    bool negative;
    std::string_view body;
};

Signed split_sign(std::string_view text) {
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        return {text.front() == '-', text.substr(1)};
    }
    return {false, text};
}

// Where the parts of a decimal number lie. The whole digits are [0, whole).
// The point and the fraction's digits follow, up to `mantissa_end`. The
// exponent's sign and digits come last.
struct DecimalShape {
    std::size_t whole = 0;
    std::size_t mantissa_end = 0;
};

// The shape of a text that from_chars has read whole as a number. It is
// found by searching for single characters, which runs at memchr's speed.
DecimalShape decimal_shape(std::string_view number) {
    std::size_t mantissa_end = number.find('e');
    if (mantissa_end == std::string_view::npos) {
        mantissa_end = number.find('E');
    }
    if (mantissa_end == std::string_view::npos) {
        mantissa_end = number.size();
    }
    const std::size_t point = number.find('.');
    return {point == std::string_view::npos ? mantissa_end : point, mantissa_end};
}

// Whether a value beyond binary64's range lies above it rather than below.
// The answer comes from comparing the written exponent with the place of the
// first non-zero digit. Either may be too long for any integer type, so they
// are never added, and the exponent is read only until it outweighs the place.
bool lies_above_range(std::string_view number, const DecimalShape& shape) {
    const std::size_t first = number.find_first_of("123456789");
    const bool place_negative = first >= shape.whole;
    // 64 bits even where size_t is smaller: only a text of some 10^17
    // characters could then make the exponent below wrap.
    const std::uint64_t place = place_negative ? first - shape.whole : shape.whole - first - 1;
    std::size_t i = shape.mantissa_end + 1;
    const bool exponent_negative = i < number.size() && number[i] == '-';
    if (i < number.size() && (number[i] == '+' || number[i] == '-')) {
        ++i;
    }
    // The place is less than the text's length, so exponent * 10 + 9 cannot
    // wrap while the exponent is at most place / 10. The loop stops once the
    // exponent exceeds that. If digits are still left then, the exponent
    // outweighs the place. This is exact because an out-of-range value has
    // its exponent and its place some 300 apart.
    std::uint64_t exponent = 0;
    while (i < number.size() && exponent <= place / 10) {
        exponent = exponent * 10 + static_cast<std::uint64_t>(number[i] - '0');
        ++i;
    }
    const bool outweighs = i < number.size();
    if (exponent_negative == place_negative) {
        return !place_negative;
    }
    return outweighs != exponent_negative;
}

// A number without its sign. For a text that starts with a digit or the
// point, from_chars reads it whole exactly when it is one of our numbers.
std::optional<Real> unsigned_number(std::string_view number) {
    if (number.empty() || !(is_digit(number.front()) || number.front() == '.')) {
        return std::nullopt;
    }
    Real value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value,
                                              std::chars_format::general);
    // from_chars stops at the first character it cannot read. A text it read
    // to the end is therefore a number, and its only possible error is range.
    if (end != number.data() + number.size()) {
        return std::nullopt;
    }
    if (error == std::errc::result_out_of_range) {
        // from_chars stores no value then, so we find which end it is beyond.
        return lies_above_range(number, decimal_shape(number))
                   ? std::numeric_limits<Real>::infinity()
                   : 0.0;
    }
    return value;
}

// A signed number or word without underscores; nullopt for any other text.
std::optional<Real> signed_real(std::string_view text) {
    const auto [negative, body] = split_sign(text);
    Real magnitude;
    if (const auto number = unsigned_number(body)) {
        magnitude = *number;
    } else if (equals_ignoring_case(body, "inf") || equals_ignoring_case(body, "infinity")) {
        magnitude = std::numeric_limits<Real>::infinity();
    } else if (equals_ignoring_case(body, "nan")) {
        return std::numeric_limits<Real>::quiet_NaN();
    } else {
        return std::nullopt;
    }
    return negative ? -magnitude : magnitude;
}

}  // namespace

std::string format_number(const Number& value) {
    return value.is_integer() ? format_integer(value.integer()) : format_real(value.real());
}

Real parse_real(std::string_view text) {
    const std::string_view trimmed = trim(text);
    // Most entries have no underscores and are read in one pass. Only a text
    // that fails to read is searched for underscores and read again.
    std::optional<Real> value = signed_real(trimmed);
    if (!value) {
        std::string storage;
        value = signed_real(without_underscores(trimmed, storage));
    }
    if (!value) {
        reject("Not a number!");
    }
    return *value;
}

Integer parse_integer(std::string_view text) {
    const auto [negative, body] = split_sign(trim(text));
    // Each underscore stands between two digits, so a text this long holds
    // more digits than an Integer may have. It is refused before any copy.
    if (body.size() >= 2 * max_integer_digits) {
        reject("More than 4300 digits!");
    }
    std::string storage;
    const std::string_view digits = without_underscores(body, storage);
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), is_digit)) {
        reject("Not a whole number!");
    }
    if (digits.size() > max_integer_digits) {
        reject("More than 4300 digits!");
    }
    Integer value;
    mpz_set_str(value.get_mpz_t(), std::string(digits).c_str(), 10);
    if (negative) {
        mpz_neg(value.get_mpz_t(), value.get_mpz_t());
    }
    return value;
}

void to_ascii_minus(std::string& text) {
    constexpr std::string_view minus_sign = "\xE2\x88\x92";  // U+2212 in UTF-8
    std::size_t from = text.find(minus_sign);
    if (from == std::string::npos) {
        return;
    }
    // Each byte moves once, however many signs there are.
    std::size_t to = from;
    while (from < text.size()) {
        if (text.compare(from, minus_sign.size(), minus_sign) == 0) {
            text[to++] = '-';
            from += minus_sign.size();
        } else {
            text[to++] = text[from++];
        }
    }
    text.resize(to);
}

}  // namespace core
