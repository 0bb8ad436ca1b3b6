// SPDX-License-Identifier: MIT
#pragma once

// The button labels: the one vocabulary shared by the button grid, the
// keyboard map, the calculation rules and the command-line notation. A label
// is compared as exact text. The texts of the labels below, and the set of
// characters that enter a number, are defined here only; the button table
// still spells out each digit as its button's text.

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace core {

// Every label that does more than add its own text to the entry (the digits
// and "." do only that).
enum class Label {
    clear,
    backspace,
    modulo,
    divide,
    multiply,
    subtract,
    add,
    euler,
    equals,
    factorial,
    power,
    root,
    log,
    help,
    gcd,
    lcm,
};

struct LabelText {
    Label label;
    std::string_view text;  // UTF-8
};

inline constexpr std::array<LabelText, 16> label_texts{{
    {Label::clear, "C"},
    {Label::backspace, "⌫"},
    {Label::modulo, "%"},
    {Label::divide, "/"},
    {Label::multiply, "*"},
    {Label::subtract, "-"},
    {Label::add, "+"},
    {Label::euler, "e"},
    {Label::equals, "="},
    {Label::factorial, "x!"},
    {Label::power, "x^y"},
    {Label::root, "√"},
    {Label::log, "log"},
    {Label::help, "?"},
    {Label::gcd, "GCD"},
    {Label::lcm, "LCM"},
}};

// The text that enters a decimal point.
inline constexpr std::string_view point_text = ".";

// The characters that a key or the command line enters as they are: the
// digits and the point.
inline constexpr std::string_view entry_characters = "0123456789.";

[[nodiscard]] constexpr bool is_entry_character(char c) {
    // A loop the compiler unrolls, where find would call memchr per character.
    for (const char entry : entry_characters) {
        if (entry == c) {
            return true;
        }
    }
    return false;
}

[[nodiscard]] constexpr std::string_view text_of(Label label) {
    for (const auto& entry : label_texts) {
        if (entry.label == label) {
            return entry.text;
        }
    }
    return {};
}

// Whether some label's text starts with the byte.
inline constexpr auto starts_a_label = [] {
    std::array<bool, 256> starts{};
    for (const auto& entry : label_texts) {
        starts[static_cast<unsigned char>(entry.text.front())] = true;
    }
    return starts;
}();

// The label of a text; nullopt for the digits, "." and any other text.
[[nodiscard]] constexpr std::optional<Label> label_of(std::string_view text) {
    // Digits, the most frequent presses, are told from every label at once.
    if (text.empty() || !starts_a_label[static_cast<unsigned char>(text.front())]) {
        return std::nullopt;
    }
    for (const auto& entry : label_texts) {
        // The first byte tells most labels apart without a call to compare.
        if (entry.text.front() == text.front() && entry.text == text) {
            return entry.label;
        }
    }
    return std::nullopt;
}

// "+", "-", "*", "/" and "%".
[[nodiscard]] constexpr bool is_basic_operation(Label label) {
    return label == Label::add || label == Label::subtract || label == Label::multiply ||
           label == Label::divide || label == Label::modulo;
}

// "x!", "x^y", "√", "log", "GCD" and "LCM".
[[nodiscard]] constexpr bool is_advanced_function(Label label) {
    return label == Label::factorial || label == Label::power || label == Label::root ||
           label == Label::log || label == Label::gcd || label == Label::lcm;
}

// "GCD" and "LCM" collect their operands in a list.
[[nodiscard]] constexpr bool collects_numbers(Label label) {
    return label == Label::gcd || label == Label::lcm;
}

// Typed characters that stand for a label of another spelling: the keyboard
// and the command-line notation both read them.
struct Alias {
    std::string_view text;
    Label label;
};

inline constexpr std::array<Alias, 2> typed_aliases{{
    {"^", Label::power},
    {"!", Label::factorial},
}};

// The label that a typed text stands for on the keyboard: the basic
// operations as themselves, "^" and "!" by their alias; nullopt otherwise.
[[nodiscard]] constexpr std::optional<Label> typed_label(std::string_view text) {
    if (const auto label = label_of(text); label && is_basic_operation(*label)) {
        return label;
    }
    for (const auto& alias : typed_aliases) {
        if (alias.text == text) {
            return alias.label;
        }
    }
    return std::nullopt;
}

}  // namespace core
