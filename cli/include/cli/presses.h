// SPDX-License-Identifier: MIT
#pragma once

// Button presses written as text, and a calculator driven by them without a
// window: the command-line front end and the tests share both.

#include <cstddef>
#include <optional>
#include <span>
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

// The lines of --help that list the tokens naming labels.
[[nodiscard]] std::string token_help();

// A token is a label other than "?", another name of one (sqrt, back, ^, !),
// "esc", or a run of digits and points standing for the presses of its
// characters. nullopt for anything else.
[[nodiscard]] std::optional<std::vector<Press>> presses_of(std::string_view token);

// The first word of a line that holds no press somewhere, or nullopt;
// stores nothing, so that a line can be checked before any of it is applied.
[[nodiscard]] std::optional<std::string_view> first_unknown_token(std::string_view line);

// The words of a line, separated by blanks, and their presses; nullopt names
// the first unknown word.
// A word that reads as a number with a sign ("-3", "+1e5") is entered as a
// paste: appended when the entry then reads as a number, else as its sign
// and its number, so that "5 -3 =" is 5 - 3.
// Any other word is split into tokens from its start, each the longest of a
// number without a sign ("2.5", "1e+16", "inf"), a run of digits and points,
// and a label or name ("7/2=", "12GCD18=", "2e3" is 2000, "2e" is 2 e). A run
// of digits and points stands for the presses of its characters, a number
// with more for one text appended at once. A word in which some place starts
// no token is one unknown token.
struct ParsedLine {
    std::vector<Press> presses;
    std::optional<std::string> unknown_token;
};
// A signed number is told apart by the entry that a fresh calculator shows
// after the presses before it: a pasted one is one press of its text.
[[nodiscard]] ParsedLine parse_line(std::string_view line);

namespace detail {
struct Part;
}

// The calculation rules and the entry they work on, as the display keeps them.
class Session {
  public:
    Session();
    ~Session();
    Session(const Session&);
    Session(Session&&) noexcept;
    Session& operator=(const Session&);
    Session& operator=(Session&&) noexcept;

    void press(const Press& press);
    void press_all(const std::vector<Press>& presses);
    // Presses the words of a line that first_unknown_token has accepted, as
    // parse_line reads them, one token at a time without building a list;
    // a signed number is pasted onto this session's entry.
    void press_line(std::string_view line);
    // Reads the lines once and presses their words as press_line does, unless
    // a word of one of them holds no press somewhere: then nothing is
    // pressed, and that word is returned. Only a calculation of more than
    // max_read_parts tokens is read a second time as it is pressed, so that
    // what is kept of the reading stays small.
    std::optional<std::string_view> enter(std::span<const std::string_view> lines);
    std::optional<std::string_view> enter(std::string_view line) { return enter({&line, 1}); }
    static constexpr std::size_t max_read_parts = 4096;
    [[nodiscard]] const std::string& entry() const { return entry_; }
    [[nodiscard]] const core::Calculation& calculation() const { return calculation_; }

  private:
    void enter_part(const detail::Part& part);

    core::Calculation calculation_;
    std::string entry_;
    // The parts of the lines being entered; kept for the next, so that a
    // line's reading costs no allocation.
    std::vector<detail::Part> parts_;
};

}  // namespace cli
