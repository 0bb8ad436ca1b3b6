// SPDX-License-Identifier: MIT
#include "core/calculation.h"

#include <algorithm>
#include <array>
#include <utility>

#include "collected.h"
#include "core/numbertext.h"
#include "mathsrc/mathlib.h"

namespace core {
namespace {

using mathsrc::MathError;
using mathsrc::Number;

using BinaryFunction = Number (*)(const Number&, const Number&);

BinaryFunction basic_function(Label label) {
    switch (label) {
        case Label::add:
            return mathsrc::add;
        case Label::subtract:
            return mathsrc::subtract;
        case Label::multiply:
            return mathsrc::multiply;
        case Label::divide:
            return mathsrc::divide;
        case Label::modulo:
            return mathsrc::modulo;
        default:
            return nullptr;
    }
}

// The least n whose factorial is too long to show, found once by multiplying
// up to it, so that a larger factorial is refused before it is computed.
long first_factorial_too_long() {
    static const long first = [] {
        Integer product = 1;
        long n = 1;
        while (fits_in_text(product)) {
            ++n;
            product *= n;
        }
        return n;
    }();
    return first;
}

std::optional<Real> read_real(std::string_view entry) {
    try {
        return parse_real(entry);
    } catch (const MathError&) {
        return std::nullopt;
    }
}

// The start of the UTF-8 character that holds byte `end`, or `end` itself
// when a character starts there.
std::size_t character_start(std::string_view text, std::size_t end) {
    while (end > 0 && end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    return end;
}

// Appends as the line edit takes what it is given: cut at a character
// boundary within the limit. The longer text is never built, so that a press
// on a full entry changes nothing and costs nothing.
void append_fitted(std::string& entry, std::string_view text) {
    if (entry.size() + text.size() <= max_entry_length) {
        entry += text;
        return;
    }
    const auto byte = [&](std::size_t i) {
        return static_cast<unsigned char>(i < entry.size() ? entry[i] : text[i - entry.size()]);
    };
    std::size_t end = max_entry_length;
    while (end > 0 && (byte(end) & 0xC0) == 0x80) {
        --end;
    }
    if (end <= entry.size()) {
        entry.resize(end);
    } else {
        entry.append(text.substr(0, end - entry.size()));
    }
}

}  // namespace

std::string Calculation::press(std::string_view text, std::string_view entry) {
    std::string result(entry);
    press_in_place(text, result);
    return result;
}

// Edits the entry where it is, so that a press which keeps most of it, or all
// of it, costs no copy of it.
void Calculation::press_in_place(std::string_view text, std::string& entry) {
    const std::optional<Label> label = label_of(text);
    if (label && is_basic_operation(*label)) {
        entry = press_operator(*label, entry);
    } else if (label && is_advanced_function(*label)) {
        entry = press_function(*label, entry);
    } else if (label == Label::equals) {
        if (evaluates(entry)) {
            entry = evaluate(entry);
        }
    } else if (label == Label::clear) {
        state_ = State{};
        entry.clear();
    } else if (label == Label::backspace) {
        entry.resize(entry.empty() ? 0 : character_start(entry, entry.size() - 1));
    } else if (label == Label::euler) {
        entry = format_number(mathsrc::e);
    } else {
        // Digits, ".", the empty text of a key without one, and any other text,
        // "?" included: appended as it is.
        append_fitted(entry, text);
    }
}

std::optional<std::string> Calculation::with_pasted(std::string_view pasted,
                                                    std::string_view entry) {
    const std::string_view added = trim(pasted);
    // The length first, so that a huge clipboard is never parsed.
    if (added.empty() ||
        added.size() > max_entry_length - std::min(entry.size(), max_entry_length)) {
        return std::nullopt;
    }
    std::string text(entry);
    text += added;
    // The entry as "=" will read it: "3" and "-5" make "3-5", which is no number.
    if (!read_real(text)) {
        return std::nullopt;
    }
    return text;
}

std::string Calculation::backspace(std::string_view entry) {
    // Drop a whole UTF-8 character, not a byte of it.
    return std::string(
        entry.substr(0, entry.empty() ? 0 : character_start(entry, entry.size() - 1)));
}

// Every read and conversion of a press happens before any state changes, so
// an entry that is no number shows "Error" and leaves the calculation as it was.
std::string Calculation::press_operator(Label label, std::string_view entry) {
    if (entry.empty()) {
        return {};
    }
    const auto value = read_real(entry);
    if (!value) {
        return "Error";
    }
    state_.first_number = *value;
    state_.current_operation = label;
    return {};
}

std::string Calculation::press_function(Label label, std::string_view entry) {
    if (entry.empty()) {
        return {};
    }
    const auto value = read_real(entry);
    if (!value) {
        return "Error";
    }
    std::optional<Integer> operand;
    if (collects_numbers(label)) {
        try {
            operand = mathsrc::truncate_to_integer(*value);
        } catch (const MathError&) {
            return "Error";  // inf, -inf or nan has no whole part to collect
        }
    }
    state_.first_number = *value;
    state_.advanced_function = label;
    if (label == Label::log) {
        state_.waiting_for_base = true;
    }
    if (operand) {
        if (state_.numbers_list.size() == max_collected_operands) {
            collected::fold(state_.numbers_list);
        }
        state_.numbers_list.push_back(std::move(*operand));
    }
    return {};
}

bool Calculation::evaluates(std::string_view entry) const {
    return state_.advanced_function ||
           (state_.first_number && state_.current_operation && !entry.empty());
}

std::string Calculation::evaluate(std::string_view entry) {
    return state_.advanced_function ? evaluate_advanced(entry) : evaluate_basic(entry);
}

std::string Calculation::evaluate_basic(std::string_view entry) {
    std::string result;
    try {
        const Real second = parse_real(entry);
        const BinaryFunction function = basic_function(*state_.current_operation);
        result = format_number(function(*state_.first_number, second));
    } catch (const MathError&) {
        result = "Error";
    }
    state_.first_number.reset();
    state_.current_operation.reset();
    return result;
}

std::string Calculation::evaluate_advanced(std::string_view entry) {
    const Label function = *state_.advanced_function;
    if (entry.empty() && (function == Label::power || collects_numbers(function))) {
        return {};
    }
    std::string result;
    try {
        result = format_number(compute_advanced(entry));
    } catch (const MathError&) {
        result = "Error";
        if (collects_numbers(function)) {
            state_.numbers_list.clear();  // the next GCD or LCM starts afresh
        }
    }
    state_.first_number.reset();
    state_.advanced_function.reset();
    return result;
}

Number Calculation::compute_advanced(std::string_view entry) {
    const Label function = *state_.advanced_function;
    const Real first = *state_.first_number;
    if (function == Label::factorial) {
        const Integer n = mathsrc::truncate_to_integer(first);
        if (n >= first_factorial_too_long()) {
            throw mathsrc::InvalidValueError("factorial too long to show");
        }
        return mathsrc::factorial(n);
    }
    if (function == Label::root) {
        return mathsrc::root(first);
    }
    if (function == Label::log) {
        Number result =
            entry.empty() ? mathsrc::log(first) : mathsrc::log(first, parse_real(entry));
        state_.waiting_for_base = false;
        return result;
    }
    if (function == Label::power) {
        return mathsrc::power(first, mathsrc::truncate_to_integer(parse_real(entry)));
    }
    // GCD or LCM over every collected operand and the entry.
    state_.numbers_list.push_back(parse_integer(entry));
    Number result = function == Label::gcd
                        ? mathsrc::gcd(std::vector<Number>(state_.numbers_list.begin(),
                                                           state_.numbers_list.end()))
                        : collected::shown_lcm(state_.numbers_list);
    state_.numbers_list.clear();
    return result;
}

}  // namespace core
