// SPDX-License-Identifier: MIT
#pragma once

// The calculator's rules: how each button label changes the entry text and
// the pending calculation. Plain C++, shared by the Display widget and the
// command-line front end.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/labels.h"
#include "mathsrc/number.h"

namespace core {

using mathsrc::Integer;
using mathsrc::Real;

// The entry keeps at most this many characters, as the display's line edit
// does. The entry's own texts are ASCII, so a character, a byte and a UTF-16
// unit of the line edit are the same there. Other text appended to the entry
// is cut at a UTF-8 character boundary within this many bytes.
inline constexpr std::size_t max_entry_length = 32767;

// The most operands the GCD/LCM list holds. The press that would add one more
// first folds the list into two operands with the same GCD, and the same LCM
// as far as the display shows it. This keeps the list, and the time "=" takes
// over it, bounded however many presses there are.
// A pressed operand has at most max_integer_digits digits (an exact whole
// entry, or the whole part of a binary64 value). The fold multiplies its LCM
// only while it has at most max_integer_digits + 1 digits, so the LCM ends
// with at most 2 * max_integer_digits + 1 digits and is the only operand that
// long. A full list therefore holds less than 2 MB, and "=" or a fold makes
// at most this many steps over it, each on numbers of those sizes.
inline constexpr std::size_t max_collected_operands = 1024;

// The least n whose factorial has more digits than an Integer may show
// (max_integer_digits): 1558! has 4300, 1559! has 4303. Larger factorials
// are refused before they are computed.
inline constexpr std::uint32_t first_factorial_too_long = 1559;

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
    // MathError: a failing press shows "Error". Other failures, such as
    // std::bad_alloc, go on to the caller. The entry is then as it was, and
    // the calculation as a failing press of the same label leaves it.
    [[nodiscard]] std::string press(std::string_view label, std::string_view entry);
    // The same press, on an entry that the caller keeps. An entry the press
    // leaves alone is not copied, and appending costs only the added text.
    void press_in_place(std::string_view label, std::string& entry);

    // The entry with a pasted text appended, without the white space around
    // that text (ASCII or Unicode: no-break, ideographic and other spaces, as
    // QString::trimmed takes them), when the new entry stays within
    // max_entry_length and reads as a number (as parse_real reads it at "=");
    // nullopt otherwise, and for a paste of nothing. The pasted text is UTF-8;
    // each U+2212 MINUS SIGN in it is appended as "-".
    // Pasting changes nothing but the entry.
    [[nodiscard]] static std::optional<std::string> with_pasted(std::string_view pasted,
                                                                std::string_view entry);

    // Removes the entry's last character, in place: the label "⌫" and the
    // Backspace key. The calculation does not change.
    static void backspace(std::string& entry);

    [[nodiscard]] const State& state() const { return state_; }

    // Why the entry shows "Error": the message of the failure that put it
    // there, the library's own or why a text cannot be read or shown. It
    // lasts while the presses after it keep that "Error", and is empty once
    // a press leaves any other entry. After a press that ended with
    // std::bad_alloc it is "out of memory".
    [[nodiscard]] const std::string& failure() const { return failure_; }

  private:
    void apply(std::string_view text, std::string& entry);
    std::string press_operator(Label label, std::string_view entry);
    std::string press_function(Label label, std::string_view entry);
    [[nodiscard]] bool evaluates(std::string_view entry) const;
    std::string evaluate(std::string_view entry);
    std::string evaluate_basic(std::string_view entry);
    std::string evaluate_advanced(std::string_view entry);
    mathsrc::Number compute_advanced(std::string_view entry);
    std::string failed();

    State state_;
    std::string failure_;
};

}  // namespace core
