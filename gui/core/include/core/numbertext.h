// SPDX-License-Identifier: MIT
#pragma once

// The display text of numbers and the reading of entry text as numbers.
// Plain ASCII, independent of the C and Qt locales.

#include <cstddef>
#include <string>
#include <string_view>

#include "mathsrc/number.h"

namespace core {

using mathsrc::Integer;
using mathsrc::Number;
using mathsrc::Real;

// The most decimal digits an Integer may have in text, either way.
inline constexpr std::size_t max_integer_digits = 4300;

// Why a result cannot be shown: its text would have more digits than that.
inline constexpr char too_long_to_show[] = "Too long to show: more than 4300 digits!";

// True when the Integer surely has more than max_integer_digits digits. It
// looks at the size alone, so an Integer it passes may still have one digit
// too many.
[[nodiscard]] bool surely_too_long_for_text(const Integer& value);

// An Integer with all its digits (InvalidValueError beyond max_integer_digits);
// a Real as its shortest round-trip digits, in fixed form for magnitudes in
// [0.0001, 10^16) and in exponent form otherwise; "inf", "-inf", "nan".
[[nodiscard]] std::string format_number(const Number& value);

// A decimal number ("-1_000.5e3", ".5", "7."), or inf, infinity or nan in any
// case, with optional white space around it; rounded once to binary64, so
// that a huge value becomes an infinity and a tiny one a zero of its sign.
// InvalidValueError for any other text.
[[nodiscard]] Real parse_real(std::string_view text);

// The text without the ASCII white space around it (core/space.h), the
// only white space that the parsers take.
[[nodiscard]] std::string_view trim(std::string_view text);

// An optionally signed run of at most max_integer_digits decimal digits, with
// single underscores allowed between digits and white space around it.
// InvalidValueError for any other text.
[[nodiscard]] Integer parse_integer(std::string_view text);

// Replaces each U+2212 MINUS SIGN in the UTF-8 `text`, the sign that web
// pages and word processors write, with the "-" the calculator reads and
// writes. It works in place, so a text without one costs no copy.
void to_ascii_minus(std::string& text);

}  // namespace core
