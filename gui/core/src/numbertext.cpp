// SPDX-License-Identifier: MIT
#include "core/numbertext.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <system_error>

namespace core {
namespace {

using mathsrc::InvalidValueError;

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

std::string_view trim(std::string_view text) {
    while (!text.empty() && is_space(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && is_space(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool surely_too_long_for_text(const Integer& value) {
    // sizeinbase is exact or one too many.
    return mpz_sizeinbase(value.get_mpz_t(), 10) > max_integer_digits + 1;
}

bool fits_in_text(const Integer& value) {
    if (mpz_sizeinbase(value.get_mpz_t(), 10) <= max_integer_digits) {
        return true;
    }
    return !surely_too_long_for_text(value) &&
           value.get_str().size() - (value < 0 ? 1 : 0) <= max_integer_digits;
}

namespace {

[[noreturn]] void reject(const char* what) {
    throw InvalidValueError(what);
}

// --- Integer text -----------------------------------------------------------

std::string format_integer(const Integer& value) {
    // Told before the digits are written out, which for the largest results
    // takes seconds.
    if (!fits_in_text(value)) {
        reject(too_long_to_show);
    }
    return value.get_str();
}

// --- Real text --------------------------------------------------------------

// The shortest round-trip digits d1 d2 ... dn and exponent E of a finite,
// non-zero magnitude: the value is d1.d2...dn × 10^E.
struct Digits {
    char buffer[32];
    std::size_t count = 0;
    int exponent = 0;
};

Digits shortest_digits(Real magnitude) {
    // Scientific form without a precision is the shortest round trip, for
    // example "1.2345e+17" or "5e-324".
    char text[32];
    const auto result =
        std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific);
    Digits digits;
    const char* p = text;
    digits.buffer[digits.count++] = *p++;
    if (*p == '.') {
        for (++p; *p != 'e'; ++p) {
            digits.buffer[digits.count++] = *p;
        }
    }
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), result.ptr, digits.exponent);
    return digits;
}

std::string format_real(Real value) {
    if (std::isnan(value)) {
        return "nan";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-inf" : "inf";
    }
    // No reserve: a short text stays in the string itself, and the longest,
    // 24 characters, grows it once.
    std::string text;
    if (std::signbit(value)) {
        text += '-';
    }
    if (value == 0) {
        text += "0.0";
        return text;
    }
    const Digits d = shortest_digits(std::fabs(value));
    const std::string_view digits(d.buffer, d.count);
    const int e = d.exponent;
    if (e >= 0 && e <= 15) {
        const std::size_t whole = static_cast<std::size_t>(e) + 1;
        if (digits.size() <= whole) {
            text += digits;
            text.append(whole - digits.size(), '0');
            text += ".0";
        } else {
            text += digits.substr(0, whole);
            text += '.';
            text += digits.substr(whole);
        }
    } else if (e < 0 && e >= -4) {
        text += "0.";
        text.append(static_cast<std::size_t>(-e - 1), '0');
        text += digits;
    } else {
        text += digits.front();
        if (digits.size() > 1) {
            text += '.';
            text += digits.substr(1);
        }
        text += e > 0 ? "e+" : "e-";
        const int magnitude = e > 0 ? e : -e;
        if (magnitude < 10) {
            text += '0';
        }
        text += std::to_string(magnitude);
    }
    return text;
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

// Checks that every underscore stands between two digits, and writes the text
// without them to `storage`, which the result may point into.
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

std::size_t count_digits(std::string_view text, std::size_t from) {
    std::size_t end = from;
    while (end < text.size() && is_digit(text[end])) {
        ++end;
    }
    return end - from;
}

// Where the parts of a decimal number lie: digits [0, whole), a point and
// digits up to `mantissa_end`, then the exponent's sign and digits.
struct DecimalShape {
    std::size_t whole = 0;
    std::size_t mantissa_end = 0;
};

std::optional<DecimalShape> decimal_shape(std::string_view text) {
    DecimalShape shape;
    std::size_t i = shape.whole = count_digits(text, 0);
    if (i < text.size() && text[i] == '.') {
        i += 1 + count_digits(text, i + 1);
    }
    // A mantissa without a digit passes here: from_chars refuses it.
    shape.mantissa_end = i;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            ++i;
        }
        const std::size_t exponent = count_digits(text, i);
        if (exponent == 0) {
            return std::nullopt;
        }
        i += exponent;
    }
    if (i != text.size()) {
        return std::nullopt;
    }
    return shape;
}

// Whether a value beyond binary64's range lies above it rather than below:
// the written exponent against the place of the leading non-zero digit. Both
// may be longer than any integer type, so they are compared, never summed,
// and the exponent is read only until it outweighs the place.
bool lies_above_range(std::string_view number, const DecimalShape& shape) {
    const std::size_t first = number.find_first_of("123456789");
    const bool place_negative = first >= shape.whole;
    // 64 bits whatever size_t has, so that only a text of some 10^17
    // characters could make the exponent below wrap.
    const std::uint64_t place = place_negative ? first - shape.whole : shape.whole - first - 1;
    std::size_t i = shape.mantissa_end + 1;
    const bool exponent_negative = i < number.size() && number[i] == '-';
    if (i < number.size() && (number[i] == '+' || number[i] == '-')) {
        ++i;
    }
    // The place is less than the text's length, so exponent * 10 + 9 cannot
    // wrap while the exponent is at most place / 10. An exponent read whole
    // is at most place + 9, and a value beyond the range has its exponent
    // and its place some 300 apart: the exponent outweighs the place exactly
    // when a digit is left once it exceeds place / 10.
    std::uint64_t exponent = 0;
    bool outweighs = false;
    for (; i < number.size(); ++i) {
        if (exponent > place / 10) {
            outweighs = true;
            break;
        }
        exponent = exponent * 10 + static_cast<std::uint64_t>(number[i] - '0');
    }
    if (exponent_negative == place_negative) {
        return !place_negative;
    }
    return outweighs != exponent_negative;
}

Real parse_unsigned_number(std::string_view number, const DecimalShape& shape) {
    Real value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value,
                                              std::chars_format::general);
    if (error == std::errc::result_out_of_range) {
        // from_chars stores nothing then; the value is beyond either end.
        return lies_above_range(number, shape) ? std::numeric_limits<Real>::infinity() : 0.0;
    }
    if (error != std::errc{} || end != number.data() + number.size()) {
        reject("Not a number!");
    }
    return value;
}

}  // namespace

std::string format_number(const Number& value) {
    return value.is_integer() ? format_integer(value.integer()) : format_real(value.real());
}

Real parse_real(std::string_view text) {
    std::string storage;
    const auto [negative, body] = split_sign(without_underscores(trim(text), storage));
    Real magnitude;
    if (equals_ignoring_case(body, "inf") || equals_ignoring_case(body, "infinity")) {
        magnitude = std::numeric_limits<Real>::infinity();
    } else if (equals_ignoring_case(body, "nan")) {
        return std::numeric_limits<Real>::quiet_NaN();
    } else if (const auto shape = decimal_shape(body)) {
        magnitude = parse_unsigned_number(body, *shape);
    } else {
        reject("Not a number!");
    }
    return negative ? -magnitude : magnitude;
}

Integer parse_integer(std::string_view text) {
    const auto [negative, body] = split_sign(trim(text));
    // A digit stands on each side of an underscore, so this many characters
    // hold more digits than an Integer may have: refused before any copy.
    if (body.size() >= 2 * max_integer_digits) {
        reject("More than 4300 digits!");
    }
    std::string storage;
    const std::string_view digits = without_underscores(body, storage);
    if (digits.empty() || count_digits(digits, 0) != digits.size()) {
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
