// SPDX-License-Identifier: MIT
#pragma once

// The calculator's rules: how each button label changes the entry text and
// the pending calculation. Plain C++, shared by the Display widget and the
// command-line front end.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/labels.h"
#include "mathsrc/number.h"

namespace core {

using mathsrc::Integer;
using mathsrc::Real;

// The display keeps at most this many characters, like a QLineEdit.
inline constexpr std::size_t max_entry_length = 32767;

// The most operands the GCD/LCM list holds. The press that would add one more
// first folds the list into two operands with the same GCD and the same LCM
// as far as the display shows it, so that the list, and the time "=" takes
// over it, stay bounded however many presses there are: operands of at most
// 1024 bits each (the whole part of a binary64 value), of which one may be an
// LCM of at most max_integer_digits + 309 digits.
inline constexpr std::size_t max_collected_operands = 1024;

class Calculation {
  public:
    struct State {
        std::optional<Label> current_operation;  // a basic operation
        std::optional<Real> first_number;
        std::optional<Label> advanced_function;  // an advanced function
        bool waiting_for_base = false;
        std::vector<Integer> numbers_list;  // the operands collected for GCD and LCM
    };

    // Applies one label text to the entry and returns the new entry. Any text
    // that does nothing of its own is appended: a digit, ".", "", and also
    // "?" or any other text ("12" and "?" give "12?"). Never throws a
    // MathError: a failing evaluation shows "Error".
    [[nodiscard]] std::string press(std::string_view label, std::string_view entry);
    // The same press on an entry kept by the caller: an entry the press keeps
    // is not copied, and a text appended to it costs only its own length.
    void press_in_place(std::string_view label, std::string& entry);

    // The entry with a pasted text appended, without the white space around
    // that text, when the new entry stays within max_entry_length and reads as
    // a number (as parse_real reads it at "="); nullopt otherwise, and for a
    // paste of nothing. Pasting changes nothing but the entry.
    [[nodiscard]] static std::optional<std::string> with_pasted(std::string_view pasted,
                                                                std::string_view entry);

    // The entry without its last character.
    [[nodiscard]] static std::string backspace(std::string_view entry);

    [[nodiscard]] const State& state() const { return state_; }

  private:
    std::string press_operator(Label label, std::string_view entry);
    std::string press_function(Label label, std::string_view entry);
    [[nodiscard]] bool evaluates(std::string_view entry) const;
    std::string evaluate(std::string_view entry);
    std::string evaluate_basic(std::string_view entry);
    std::string evaluate_advanced(std::string_view entry);
    mathsrc::Number compute_advanced(std::string_view entry);

    State state_;
};

}  // namespace core
