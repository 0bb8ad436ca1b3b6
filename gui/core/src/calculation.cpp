// SPDX-License-Identifier: MIT
#include "core/calculation.h"

#include <algorithm>
#include <array>
#include <exception>
#include <new>
#include <utility>

#include "collected.h"
#include "core/numbertext.h"
#include "core/space.h"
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

constexpr std::string_view error_text = "Error";

// The start of the UTF-8 character that holds byte `end` of the text, or
// `end` itself when a character starts there.
std::size_t character_start(std::string_view text, std::size_t end) {
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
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

// The length of the white space character that ends the text, 0 for none.
std::size_t trailing_space(std::string_view text) {
    for (const std::size_t length : {std::size_t{1}, std::size_t{2}, std::size_t{3}}) {
        if (text.size() >= length && leading_space(text.substr(text.size() - length)) == length) {
            return length;
        }
    }
    return 0;
}

// The pasted text without the white space around it.
std::string_view trim_pasted(std::string_view text) {
    while (const std::size_t length = leading_space(text)) {
        text.remove_prefix(length);
    }
    while (const std::size_t length = trailing_space(text)) {
        text.remove_suffix(length);
    }
    return text;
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
    try {
        apply(text, entry);
    } catch (const std::bad_alloc&) {
        failure_ = "out of memory";
        throw;
    } catch (const std::exception& error) {
        failure_ = error.what();
        throw;
    }
    if (entry != error_text) {
        failure_.clear();
    }
}

void Calculation::apply(std::string_view text, std::string& entry) {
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
        backspace(entry);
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
    // Trim first, so that the length is that of what would be appended. Only
    // a number is taken, and a number is ASCII, so its bytes count as the line
    // edit's characters and a longer text is refused before it is parsed. Each
    // minus sign shrinks from three bytes to one, so a text that is too long
    // even then is refused before it is copied.
    const std::string_view trimmed = trim_pasted(pasted);
    const std::size_t room = max_entry_length - std::min(entry.size(), max_entry_length);
    if (trimmed.empty() || trimmed.size() > 3 * room) {
        return std::nullopt;
    }
    std::string added(trimmed);
    to_ascii_minus(added);
    if (added.size() > room) {
        return std::nullopt;
    }
    std::string text(entry);
    text += added;
    // The entry as "=" will read it: "3" and "-5" make "3-5", which is no number.
    try {
        (void)parse_real(text);
    } catch (const MathError&) {
        return std::nullopt;
    }
    return text;
}

void Calculation::backspace(std::string& entry) {
    // Drop a whole UTF-8 character, not a byte of it.
    entry.resize(entry.empty() ? 0 : character_start(entry, entry.size() - 1));
}

// Called in a handler: for a MathError, records why the press failed and
// gives the entry "Error"; anything else goes on.
std::string Calculation::failed() {
    try {
        throw;
    } catch (const MathError& error) {
        failure_ = error.what();
        return std::string(error_text);
    }
}

// Every read and conversion of a press happens before any state changes, so
// an entry that is no number shows "Error" and leaves the calculation as it
// was, and so does any other failure.
std::string Calculation::press_operator(Label label, std::string_view entry) {
    if (entry.empty()) {
        return {};
    }
    Real value = 0;
    try {
        value = parse_real(entry);
    } catch (...) {
        return failed();
    }
    state_.first_number = value;
    state_.current_operation = label;
    return {};
}

std::string Calculation::press_function(Label label, std::string_view entry) {
    if (entry.empty()) {
        return {};
    }
    Real value = 0;
    std::optional<Integer> operand;
    try {
        value = parse_real(entry);
        if (collects_numbers(label)) {
            // Exact when the entry is a whole number; otherwise its Real's
            // whole part, which inf, -inf and nan do not have.
            operand = collected::operand(entry, value);
            // Reserve room for every operand at once, so that adding one
            // below cannot fail. A full list has that room already.
            state_.numbers_list.reserve(max_collected_operands);
            if (state_.numbers_list.size() == max_collected_operands) {
                collected::fold(state_.numbers_list);
            }
        }
    } catch (...) {
        return failed();
    }
    state_.first_number = value;
    state_.advanced_function = label;
    if (label == Label::log) {
        state_.waiting_for_base = true;
    }
    if (operand) {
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

// An evaluation ends the pending calculation however it ends: with a result,
// with "Error", or with a failure that goes on to the caller.
std::string Calculation::evaluate_basic(std::string_view entry) {
    const auto end = [this] {
        state_.first_number.reset();
        state_.current_operation.reset();
    };
    try {
        const Real second = parse_real(entry);
        const BinaryFunction function = basic_function(*state_.current_operation);
        std::string result = format_number(function(*state_.first_number, second));
        end();
        return result;
    } catch (...) {
        end();
        return failed();
    }
}

std::string Calculation::evaluate_advanced(std::string_view entry) {
    const Label function = *state_.advanced_function;
    if (entry.empty() && descriptor_of(function).needs_entry_at_equals) {
        return {};
    }
    const auto end = [&] {
        state_.first_number.reset();
        state_.advanced_function.reset();
        if (collects_numbers(function)) {
            state_.numbers_list.clear();  // the next GCD or LCM starts afresh
        }
    };
    try {
        std::string result = format_number(compute_advanced(entry));
        if (function == Label::log) {
            state_.waiting_for_base = false;
        }
        end();
        return result;
    } catch (...) {
        end();
        return failed();
    }
}

Number Calculation::compute_advanced(std::string_view entry) {
    const Label function = *state_.advanced_function;
    const Real first = *state_.first_number;
    if (function == Label::factorial) {
        const Integer n = mathsrc::truncate_to_integer(first);
        if (n >= first_factorial_too_long) {
            throw mathsrc::InvalidValueError(too_long_to_show);
        }
        return mathsrc::factorial(n);
    }
    if (function == Label::root) {
        return mathsrc::root(first);
    }
    if (function == Label::log) {
        return entry.empty() ? mathsrc::log(first) : mathsrc::log(first, parse_real(entry));
    }
    if (function == Label::power) {
        return mathsrc::power(first, mathsrc::truncate_to_integer(parse_real(entry)));
    }
    // GCD or LCM over every collected operand and the entry.
    state_.numbers_list.push_back(parse_integer(entry));
    return function == Label::gcd ? collected::gcd(state_.numbers_list)
                                  : collected::shown_lcm(state_.numbers_list);
}

}  // namespace core
