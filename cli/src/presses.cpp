// SPDX-License-Identifier: MIT
#include "cli/presses.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>

#include "core/space.h"
#include "words.h"

namespace cli {

// A token of a word, or a whole word that is a sign and a number.
struct detail::Part {
    std::string_view text;
    // The token's kind; for a signed number, the kind of what follows the sign.
    WordToken::Kind kind = WordToken::Kind::none;
    // Entered as a paste: appended when the entry then reads as a number, else
    // the sign's press and the number.
    bool signed_number = false;
};

namespace {

using core::Label;
using detail::Part;

// The name of the Escape key, which empties the entry only.
constexpr std::string_view escape_name = "esc";

// The label a token names: its own text but "?", or its ASCII name.
std::optional<Label> label_named(std::string_view token) {
    if (const auto label = core::label_of(token); label && label != Label::help) {
        return label;
    }
    for (const auto& name : core::ascii_names) {
        if (name.text == token) {
            return name.label;
        }
    }
    return std::nullopt;
}

bool is_entry_run(std::string_view token) {
    return !token.empty() && std::all_of(token.begin(), token.end(), core::is_entry_character);
}

// Words are separated by the white space that a line of presses holds: a line
// feed ends a line rather than separating its words, and a vertical tab or a
// form feed within a line is an unknown token, reported as its code.
bool is_blank(char c) {
    return core::is_ascii_space(c) && c != '\n' && c != '\v' && c != '\f';
}

// Splits words by every text that names a press: the labels but "?", their
// ASCII names and "esc".
const WordSplitter& splitter() {
    static const WordSplitter names = [] {
        std::vector<std::string_view> texts{escape_name};
        for (const auto& label : core::vocabulary) {
            if (label.label != Label::help) {
                texts.push_back(label.text);
            }
        }
        for (const auto& name : core::ascii_names) {
            texts.push_back(name.text);
        }
        return WordSplitter(texts);
    }();
    return names;
}

// The presses of a token, one at a time; false for an unknown token, before
// any press has been handed on.
template <typename OnPress>
bool for_each_press(std::string_view token, OnPress&& on_press) {
    if (token == escape_name) {
        on_press(Press{.label = {}, .escape = true});
    } else if (const auto label = label_named(token)) {
        on_press(Press{.label = std::string(core::text_of(*label))});
    } else if (is_entry_run(token)) {
        for (const char c : token) {
            on_press(Press{.label = std::string(1, c)});
        }
    } else {
        return false;
    }
    return true;
}

// Calls `on_word` with each blank-separated word of the line until it
// returns false.
template <typename OnWord>
void for_each_word(std::string_view line, OnWord&& on_word) {
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && is_blank(line[i])) {
            ++i;
        }
        std::size_t end = i;
        while (end < line.size() && !is_blank(line[end])) {
            ++end;
        }
        if (end == i || !on_word(line.substr(i, end - i))) {
            return;
        }
        i = end;
    }
}

// Calls `on_part` with each part of a word, scanning it once. Returns false
// where no token starts, after the parts before it have been handed on.
template <typename OnPart>
bool for_each_part(std::string_view word, const WordSplitter& words, OnPart&& on_part) {
    std::string_view rest = word;
    WordToken token = words.first_token(rest);
    // No name but "+" and "-" starts with a sign: `token` is that name.
    if (word.starts_with('+') || word.starts_with('-')) {
        const WordToken next = words.first_token(rest.substr(1));
        // Signed numbers are told apart here, without a sign of their own in
        // the splitter, so that "5-3" stays 5 - 3. A number without a sign
        // needs no paste: refused, it would split into that same number.
        if (next.reads_as_number && next.length == word.size() - 1) {
            on_part(Part{.text = word, .kind = next.kind, .signed_number = true});
            return true;
        }
        on_part(Part{.text = rest.substr(0, 1), .kind = token.kind});
        rest.remove_prefix(1);
        token = next;
    }
    while (!rest.empty()) {
        if (token.kind == WordToken::Kind::none) {
            return false;
        }
        on_part(Part{.text = rest.substr(0, token.length), .kind = token.kind});
        rest.remove_prefix(token.length);
        token = words.first_token(rest);
    }
    return true;
}

// Calls `on_part` with each part of each word of the line. Returns the
// first word in which no token starts somewhere, having handed on the parts
// of that word before that place.
template <typename OnPart>
std::optional<std::string_view> for_each_part_of_line(std::string_view line, OnPart&& on_part) {
    std::optional<std::string_view> unknown;
    const WordSplitter& words = splitter();
    for_each_word(line, [&](std::string_view word) {
        if (!for_each_part(word, words, on_part)) {
            unknown = word;
            return false;
        }
        return true;
    });
    return unknown;
}

// The two parts a signed number is entered as when its paste is refused.
Part sign_of(const Part& signed_number) {
    return {.text = signed_number.text.substr(0, 1), .kind = WordToken::Kind::name};
}

Part number_of(const Part& signed_number) {
    return {.text = signed_number.text.substr(1), .kind = signed_number.kind};
}

// The token column of --help is this wide, in characters.
constexpr std::size_t token_column = 26;

// One line of --help's tokens: the texts, then what they stand for. A line
// whose tokens outgrow the column keeps one blank before its meaning.
void add_help_line(std::string& help, const std::vector<std::string_view>& texts,
                   std::string_view meaning) {
    std::string tokens;
    for (const std::string_view text : texts) {
        if (!tokens.empty()) {
            tokens += ' ';
        }
        tokens += text;
    }
    // A UTF-8 character has one byte that is no continuation byte.
    const auto characters =
        static_cast<std::size_t>(std::count_if(tokens.begin(), tokens.end(), [](char c) {
            return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        }));
    help += "  ";
    help += tokens;
    help.append(token_column > characters ? token_column - characters : 1, ' ');
    help += meaning;
    help += '\n';
}

}  // namespace

std::string token_help() {
    // Labels of one byte, an ASCII character in UTF-8, and the others.
    std::vector<std::string_view> single{"0-9", core::point_text};
    std::vector<std::string_view> other;
    for (const auto& label : core::vocabulary) {
        if (label.label != Label::help) {
            (label.text.size() == 1 ? single : other).push_back(label.text);
        }
    }
    std::vector<std::string_view> names;
    std::string named;
    for (std::size_t i = 0; i < core::ascii_names.size(); ++i) {
        names.push_back(core::ascii_names[i].text);
        named += i == 0 ? "" : i + 1 == core::ascii_names.size() ? " and " : ", ";
        named += core::text_of(core::ascii_names[i].label);
    }
    std::string help;
    add_help_line(help, single, "the buttons of the same label");
    add_help_line(help, other, "the other buttons");
    add_help_line(help, names, "ASCII names for " + named);
    return help;
}

std::optional<std::vector<Press>> presses_of(std::string_view token) {
    std::vector<Press> presses;
    if (!for_each_press(token, [&](Press p) { presses.push_back(std::move(p)); })) {
        return std::nullopt;
    }
    return presses;
}

std::optional<std::string_view> first_unknown_token(std::string_view line) {
    return for_each_part_of_line(line, [](const Part&) {});
}

ParsedLine parse_line(std::string_view line) {
    ParsedLine parsed;
    auto& presses = parsed.presses;
    const auto add = [&](const Part& part) {
        if (part.kind == WordToken::Kind::name) {
            for_each_press(part.text, [&](Press p) { presses.push_back(std::move(p)); });
        } else if (part.kind == WordToken::Kind::digits) {
            for (const char c : part.text) {
                presses.push_back(Press{.label = std::string(1, c)});
            }
        } else {
            // No label reads as a number: the text is appended as it is.
            presses.push_back(Press{.label = std::string(part.text)});
        }
    };
    // What a fresh calculator shows at a signed number, known only once one comes.
    std::optional<Session> calculator;
    std::size_t pressed = 0;
    if (const auto unknown = for_each_part_of_line(line, [&](const Part& part) {
            if (!part.signed_number) {
                add(part);
                return;
            }
            if (!calculator) {
                calculator.emplace();
            }
            for (; pressed < presses.size(); ++pressed) {
                calculator->press(presses[pressed]);
            }
            if (core::Calculation::with_pasted(part.text, calculator->entry())) {
                add({.text = part.text, .kind = WordToken::Kind::number});
            } else {
                add(sign_of(part));
                add(number_of(part));
            }
        })) {
        parsed = {{}, std::string(*unknown)};
    }
    return parsed;
}

Session::Session() = default;
Session::~Session() = default;
Session::Session(const Session&) = default;
Session::Session(Session&&) noexcept = default;
Session& Session::operator=(const Session&) = default;
Session& Session::operator=(Session&&) noexcept = default;

void Session::enter_part(const Part& part) {
    const auto enter = [this](const Part& p) {
        if (p.kind == WordToken::Kind::name) {
            // As for_each_press hands it on, without a Press of its own.
            if (p.text == escape_name) {
                entry_.clear();
            } else if (core::label_of(p.text)) {
                // The label's own text; never "?", which no word splits into.
                calculation_.press_in_place(p.text, entry_);
            } else if (const auto aliased = label_named(p.text)) {
                calculation_.press_in_place(core::text_of(*aliased), entry_);
            }
        } else {
            // Digits, points and numbers are only appended: a whole run at
            // once costs its length, not a press per character.
            calculation_.press_in_place(p.text, entry_);
        }
    };
    if (!part.signed_number) {
        enter(part);
    } else if (auto pasted = core::Calculation::with_pasted(part.text, entry_)) {
        entry_ = std::move(*pasted);
    } else {
        enter(sign_of(part));
        enter(number_of(part));
    }
}

void Session::press_line(std::string_view line) {
    for_each_part_of_line(line, [this](const Part& part) { enter_part(part); });
}

std::optional<std::string_view> Session::enter(std::span<const std::string_view> lines) {
    parts_.clear();
    bool kept_all = true;
    const auto keep = [&](const Part& part) {
        if (parts_.size() < max_read_parts) {
            parts_.push_back(part);
        } else {
            kept_all = false;
        }
    };
    for (const std::string_view line : lines) {
        if (const auto unknown = for_each_part_of_line(line, keep)) {
            return unknown;
        }
    }
    if (kept_all) {
        for (const Part& part : parts_) {
            enter_part(part);
        }
    } else {
        for (const std::string_view line : lines) {
            press_line(line);
        }
    }
    return std::nullopt;
}

void Session::press(const Press& press) {
    apply(
        press, [this] { entry_.clear(); },
        [this](const std::string& label) { calculation_.press_in_place(label, entry_); });
}

void Session::press_all(const std::vector<Press>& presses) {
    for (const auto& p : presses) {
        press(p);
    }
}

}  // namespace cli
