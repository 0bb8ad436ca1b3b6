#pragma once

// The calculator's rules: how each button label changes the entry text and
// the pending calculation. Plain C++, shared by the Display widget and the
// command-line front end.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mathsrc/number.h"

namespace gui {

using mathsrc::Integer;
using mathsrc::Real;

// The display keeps at most this many characters, like a QLineEdit.
inline constexpr std::size_t max_entry_length = 32767;

class Calculation {
  public:
    struct State {
        std::optional<std::string> current_operation;  // "+", "-", "*", "/" or "%"
        std::optional<Real> first_number;
        std::optional<std::string> advanced_function;  // "x!", "x^y", "√", "log", "GCD", "LCM"
        bool waiting_for_base = false;
        std::vector<Integer> numbers_list;  // the operands collected for GCD and LCM
    };

    // Applies one button label to the entry text and returns the new entry.
    // Never throws a MathError: a failing evaluation shows "Error".
    std::string update_display(std::string_view label, std::string_view entry);

    // The entry without its last character.
    static std::string backspace(std::string_view entry);

    const State& state() const { return state_; }

  private:
    std::string press_operator(std::string_view label, std::string_view entry);
    std::string press_function(std::string_view label, std::string_view entry);
    std::string evaluate(std::string_view entry);
    std::string evaluate_basic(std::string_view entry);
    std::string evaluate_advanced(std::string_view entry);
    mathsrc::Number compute_advanced(std::string_view entry);

    State state_;
};

}  // namespace gui
