// SPDX-License-Identifier: MIT
#include "pending.h"

#include <string_view>

#include "core/numbertext.h"

namespace cli {
namespace {

using core::Label;

class Notation {
  public:
    explicit Notation(bool unicode) : unicode_(unicode) {}

    [[nodiscard]] std::string_view label(Label label) const {
        return unicode_ ? core::text_of(label) : core::ascii_text_of(label);
    }

    // An operand of thousands of digits would fill the terminal: its first
    // digits and how many there are tell it well enough.
    [[nodiscard]] std::string operand(const core::Integer& value) const {
        std::string text = value.get_str();
        const std::size_t sign = text.starts_with('-') ? 1 : 0;
        const std::size_t digits = text.size() - sign;
        if (digits <= max_shown_operand) {
            return text;
        }
        text.resize(sign + shown_digits);
        text += unicode_ ? "…" : "...";
        // Appended piece by piece: GCC 12 sees an overlap in "(" + string.
        text += '(';
        text += std::to_string(digits);
        text += " digits)";
        return text;
    }

  private:
    bool unicode_;
};

}  // namespace

std::string pending_prompt(const core::Calculation::State& state, bool unicode) {
    const Notation notation(unicode);
    const auto& function = state.advanced_function;
    const bool collecting = function && core::collects_numbers(*function);
    std::string prompt;

    // Which of GCD and LCM the list goes to is told by the last of them
    // pressed; until one is pending, either may be.
    const std::string_view list_label = collecting ? notation.label(*function) : "GCD/LCM";
    const auto& list = state.numbers_list;
    const auto add_operand = [&](const core::Integer& value) {
        prompt += notation.operand(value);
        prompt += ' ';
        prompt += list_label;
        prompt += ' ';
    };
    if (list.size() <= 2) {
        for (const auto& value : list) {
            add_operand(value);
        }
    } else {
        add_operand(list.front());
        prompt += '(';
        prompt += std::to_string(list.size() - 2);
        prompt += " more) ";
        add_operand(list.back());
    }

    // A pending function wins over a pending operation at "=".
    const auto add_pending = [&](Label label) {
        prompt += core::format_number(*state.first_number);
        prompt += ' ';
        prompt += notation.label(label);
        prompt += ' ';
    };
    if (function && !collecting && state.first_number) {
        add_pending(*function);
        if (*function == Label::log && state.waiting_for_base) {
            prompt += "base ";
        }
    } else if (!function && state.first_number && state.current_operation) {
        add_pending(*state.current_operation);
    }
    prompt += "> ";
    return prompt;
}

}  // namespace cli
