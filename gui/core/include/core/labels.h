// SPDX-License-Identifier: MIT
#pragma once

// The button labels: the one vocabulary shared by the button grid, the
// keyboard map, the calculation rules, the words that screen readers speak
// and the command-line notation. A label is compared as exact text. Each
// label is one row of `vocabulary` below; what it does on its own is its rule
// in calculation.cpp. The texts of the labels, and the set of characters that
// enter a number, are defined here only; the button table still spells out
// each digit as its button's text.

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace core {

// Every label that does more than add its own text to the entry (the digits
// and "." do only that), in the order of `vocabulary`.
enum class Label {
    euler,
    add,
    subtract,
    multiply,
    divide,
    modulo,
    factorial,
    power,
    root,
    log,
    gcd,
    lcm,
    equals,
    clear,
    backspace,
    help,
};

// How the calculation takes a label.
enum class Kind {
    // Takes the entry as the first of two operands: "+", "-", "*", "/", "%".
    basic_operation,
    // Takes the entry as the operand of a function: "x!", "x^y", "√", "log".
    advanced_function,
    // A function over a list: each press adds the entry to the list, which
    // "=" ends with the last operand: "GCD", "LCM".
    collecting_function,
    // A rule of its own: "e", "=", "C", "⌫", "?".
    own_rule,
};

// The translation context of the words spoken for the labels.
inline constexpr std::string_view words_context = "core";

// Words in English that the widgets speak in the user's language: lupdate
// takes a call of this function for QT_TRANSLATE_NOOP (gui/CMakeLists.txt),
// and the widgets translate the words in the context given here.
[[nodiscard]] constexpr std::string_view spoken(std::string_view context,
                                                std::string_view english) {
    return context == words_context ? english : std::string_view{};
}

struct LabelDescriptor {
    Label label;
    std::string_view text;  // UTF-8
    Kind kind;
    // What a screen reader says of its button, and its tooltip.
    std::string_view name;
    std::string_view description;
    // The character typed for it on the keyboard, empty for none.
    std::string_view key = {};
    // Whether "=" on an empty entry leaves the function pending: the entry
    // is an operand it cannot do without.
    bool needs_entry_at_equals = false;
};

// Also the order in which calculator-cli's help lists the labels.
inline constexpr auto vocabulary = std::to_array<LabelDescriptor>({
    {Label::euler, "e", Kind::own_rule, spoken("core", "Euler's number"),
     spoken("core", "Enters 2.718281828459045")},
    {Label::add, "+", Kind::basic_operation, spoken("core", "Add"),
     spoken("core", "Adds the two numbers"), "+"},
    {Label::subtract, "-", Kind::basic_operation, spoken("core", "Subtract"),
     spoken("core", "Subtracts the second number from the first"), "-"},
    {Label::multiply, "*", Kind::basic_operation, spoken("core", "Multiply"),
     spoken("core", "Multiplies the two numbers"), "*"},
    {Label::divide, "/", Kind::basic_operation, spoken("core", "Divide"),
     spoken("core", "Divides the first number by the second"), "/"},
    {Label::modulo, "%", Kind::basic_operation, spoken("core", "Modulo"),
     spoken("core", "Remainder of the division, with the sign of the divisor"), "%"},
    {Label::factorial, "x!", Kind::advanced_function, spoken("core", "Factorial"),
     spoken("core", "Factorial of the whole part of the number"), "!"},
    {.label = Label::power,
     .text = "x^y",
     .kind = Kind::advanced_function,
     .name = spoken("core", "Power"),
     .description = spoken("core", "Raises the number to a whole exponent entered next"),
     .key = "^",
     .needs_entry_at_equals = true},
    {Label::root, "√", Kind::advanced_function, spoken("core", "Square root"),
     spoken("core", "Square root of the number")},
    {Label::log, "log", Kind::advanced_function, spoken("core", "Logarithm"),
     spoken("core", "Natural logarithm, or the logarithm to a base entered next")},
    {.label = Label::gcd,
     .text = "GCD",
     .kind = Kind::collecting_function,
     .name = spoken("core", "Greatest common divisor"),
     .description = spoken("core", "Collects whole numbers for their greatest common divisor"),
     .needs_entry_at_equals = true},
    {.label = Label::lcm,
     .text = "LCM",
     .kind = Kind::collecting_function,
     .name = spoken("core", "Least common multiple"),
     .description = spoken("core", "Collects whole numbers for their least common multiple"),
     .needs_entry_at_equals = true},
    {Label::equals, "=", Kind::own_rule, spoken("core", "Equals"),
     spoken("core", "Computes the result")},
    {Label::clear, "C", Kind::own_rule, spoken("core", "Clear"),
     spoken("core", "Clears the entry and the pending calculation")},
    {Label::backspace, "⌫", Kind::own_rule, spoken("core", "Backspace"),
     spoken("core", "Removes the last character of the entry")},
    {Label::help, "?", Kind::own_rule, spoken("core", "Help"),
     spoken("core", "Explains the buttons")},
});

// descriptor_of finds a label's row by its value, so the rows keep the
// order of the enum.
static_assert([] {
    std::size_t value = 0;
    return std::all_of(vocabulary.begin(), vocabulary.end(), [&](const LabelDescriptor& row) {
        return row.label == static_cast<Label>(value++);
    });
}());

// The text that enters a decimal point.
inline constexpr std::string_view point_text = ".";

// The characters that a key or the command line enters as they are: the
// digits and the point.
inline constexpr std::string_view entry_characters = "0123456789.";

[[nodiscard]] constexpr bool is_entry_character(char c) {
    // The compiler unrolls this loop, where find would call memchr each time.
    for (const char entry : entry_characters) {
        if (entry == c) {
            return true;
        }
    }
    return false;
}

[[nodiscard]] constexpr const LabelDescriptor& descriptor_of(Label label) {
    return vocabulary[static_cast<std::size_t>(label)];
}

[[nodiscard]] constexpr std::string_view text_of(Label label) {
    return descriptor_of(label).text;
}

// Whether some label's text starts with the byte.
inline constexpr auto starts_a_label = [] {
    std::array<bool, 256> starts{};
    for (const auto& entry : vocabulary) {
        starts[static_cast<unsigned char>(entry.text.front())] = true;
    }
    return starts;
}();

// The label of a text; nullopt for the digits, "." and any other text.
[[nodiscard]] constexpr std::optional<Label> label_of(std::string_view text) {
    // Digits are the most frequent presses, and one look at this table tells
    // them from every label.
    if (text.empty() || !starts_a_label[static_cast<unsigned char>(text.front())]) {
        return std::nullopt;
    }
    for (const auto& entry : vocabulary) {
        // The first byte tells most labels apart without a call to compare.
        if (entry.text.front() == text.front() && entry.text == text) {
            return entry.label;
        }
    }
    return std::nullopt;
}

[[nodiscard]] constexpr bool is_basic_operation(Label label) {
    return descriptor_of(label).kind == Kind::basic_operation;
}

// The functions, those over a list included.
[[nodiscard]] constexpr bool is_advanced_function(Label label) {
    const Kind kind = descriptor_of(label).kind;
    return kind == Kind::advanced_function || kind == Kind::collecting_function;
}

// "GCD" and "LCM" collect their operands in a list.
[[nodiscard]] constexpr bool collects_numbers(Label label) {
    return descriptor_of(label).kind == Kind::collecting_function;
}

// An ASCII text that stands for a label, besides the label's own text.
struct Alias {
    std::string_view text;
    Label label;
};

// The ASCII names of the labels whose text is not ASCII, then the keys that
// are spelt differently from their labels, in the order calculator-cli's
// help lists them. The command line reads them all.
inline constexpr std::array<Alias, 4> ascii_names{{
    {"sqrt", Label::root},
    {"back", Label::backspace},
    {descriptor_of(Label::power).key, Label::power},
    {descriptor_of(Label::factorial).key, Label::factorial},
}};

[[nodiscard]] constexpr bool is_ascii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return (static_cast<unsigned char>(c) & 0x80) == 0; });
}

// Each label whose text is not ASCII has exactly one ASCII name, and each
// key spelt differently from its label is one of those names.
static_assert(std::all_of(vocabulary.begin(), vocabulary.end(), [](const LabelDescriptor& row) {
    return is_ascii(row.text) ||
           std::count_if(ascii_names.begin(), ascii_names.end(),
                         [&](const Alias& name) { return name.label == row.label; }) == 1;
}));
static_assert(std::all_of(vocabulary.begin(), vocabulary.end(), [](const LabelDescriptor& row) {
    return row.key.empty() || row.key == row.text ||
           std::count_if(ascii_names.begin(), ascii_names.end(),
                         [&](const Alias& name) { return name.text == row.key; }) == 1;
}));

// The label's text where it is ASCII, else its ASCII name.
[[nodiscard]] constexpr std::string_view ascii_text_of(Label label) {
    if (is_ascii(text_of(label))) {
        return text_of(label);
    }
    for (const auto& name : ascii_names) {
        if (name.label == label) {
            return name.text;
        }
    }
    return {};
}

// The label whose keyboard key is the typed text; nullopt for any other
// text. The command-line notation reads the same keys.
[[nodiscard]] constexpr std::optional<Label> typed_label(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    for (const auto& entry : vocabulary) {
        if (entry.key == text) {
            return entry.label;
        }
    }
    return std::nullopt;
}

}  // namespace core
