// SPDX-License-Identifier: MIT
#pragma once

// Button presses written as text, and a calculator driven by them without a
// window: the command-line front end and the tests share both.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/calculation.h"

namespace cli {

// One press: a button label, or the Escape key, which clears the entry only.
struct Press {
    std::string label;
    bool escape = false;
};

// Hands a press to whatever holds an entry: `clear_entry()` for the Escape
// key, `press_label(label)` for a label.
template <typename ClearEntry, typename PressLabel>
void apply(const Press& press, ClearEntry&& clear_entry, PressLabel&& press_label) {
    if (press.escape) {
        clear_entry();
    } else {
        press_label(press.label);
    }
}

// A token is a label other than "?", an alias (^, !), an ASCII name (sqrt,
// back, esc), or a run of digits and points standing for the presses of its
// characters. nullopt for anything else.
[[nodiscard]] std::optional<std::vector<Press>> presses_of(std::string_view token);

// The first token of a line that is no press, or nullopt; stores nothing, so
// that a line can be checked before any of it is applied.
[[nodiscard]] std::optional<std::string_view> first_unknown_token(std::string_view line);

// The tokens of a line, separated by blanks; nullopt names the first unknown one.
// A word that is no token is split into tokens by longest match: a run of
// digits and points, else the longest label or name ("7/2=", "12GCD18=");
// a word that cannot be split is one unknown token.
struct ParsedLine {
    std::vector<Press> presses;
    std::optional<std::string> unknown_token;
};
[[nodiscard]] ParsedLine parse_line(std::string_view line);

// The calculation rules and the entry they work on, as the display keeps them.
class Session {
  public:
    void press(const Press& press);
    void press_all(const std::vector<Press>& presses);
    // Presses the tokens of a line that first_unknown_token has accepted, one
    // at a time, without building a list of them.
    void press_line(std::string_view line);
    [[nodiscard]] const std::string& entry() const { return entry_; }
    [[nodiscard]] const core::Calculation& calculation() const { return calculation_; }

  private:
    core::Calculation calculation_;
    std::string entry_;
};

}  // namespace cli
