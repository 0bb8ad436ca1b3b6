#pragma once

// Button presses written as text, and a calculator driven by them without a
// window: the command-line front end and the tests share both.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gui/calculation.h"

namespace cli {

// One press: a button label, or the Escape key, which clears the entry only.
struct Press {
    std::string label;
    bool escape = false;
};

// A token is a label other than "?", an ASCII name (sqrt, back, esc, ^, !),
// or a run of digits and points standing for the presses of its characters.
// nullopt for anything else.
std::optional<std::vector<Press>> presses_of(std::string_view token);

// The tokens of a line, separated by blanks; nullopt names the first unknown one.
struct ParsedLine {
    std::vector<Press> presses;
    std::optional<std::string> unknown_token;
};
ParsedLine parse_line(std::string_view line);

// The calculation rules and the entry they work on, as the display keeps them.
class Session {
  public:
    void press(const Press& press);
    void press_all(const std::vector<Press>& presses);
    const std::string& entry() const { return entry_; }
    const gui::Calculation& calculation() const { return calculation_; }

  private:
    gui::Calculation calculation_;
    std::string entry_;
};

}  // namespace cli
