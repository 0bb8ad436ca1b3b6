// SPDX-License-Identifier: MIT
#include "cli/presses.h"

#include <algorithm>
#include <array>

#include "words.h"

namespace cli {
namespace {

using core::Label;

// ASCII names of the labels that are not ASCII.
constexpr std::array<core::Alias, 2> ascii_names{{
    {"sqrt", Label::root},
    {"back", Label::backspace},
}};

// The name of the Escape key, which empties the entry only.
constexpr std::string_view escape_name = "esc";

// The label a token names: its own text but "?", or an alias.
std::optional<Label> label_named(std::string_view token) {
    if (const auto label = core::label_of(token); label && label != Label::help) {
        return label;
    }
    for (const auto& aliases : {core::typed_aliases, ascii_names}) {
        for (const auto& alias : aliases) {
            if (alias.text == token) {
                return alias.label;
            }
        }
    }
    return std::nullopt;
}

bool is_entry_run(std::string_view token) {
    return !token.empty() && std::all_of(token.begin(), token.end(), core::is_entry_character);
}

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// Splits words by every text that names a press: the labels but "?", the
// aliases and "esc".
const WordSplitter& splitter() {
    static const WordSplitter names = [] {
        std::vector<std::string_view> texts{escape_name};
        for (const auto& label : core::label_texts) {
            if (label.label != Label::help) {
                texts.push_back(label.text);
            }
        }
        for (const auto& aliases : {core::typed_aliases, ascii_names}) {
            for (const auto& alias : aliases) {
                texts.push_back(alias.text);
            }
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

// Calls `on_token` with each blank-separated word of the line until it
// returns false; false then.
template <typename OnToken>
bool for_each_word(std::string_view line, OnToken&& on_token) {
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && is_blank(line[i])) {
            ++i;
        }
        std::size_t end = i;
        while (end < line.size() && !is_blank(line[end])) {
            ++end;
        }
        if (end == i) {
            return true;
        }
        if (!on_token(line.substr(i, end - i))) {
            return false;
        }
        i = end;
    }
}

// Calls `try_token` with each token of the line; it does nothing and returns
// false for a text that is no token. A word that is no token is split into
// tokens, so that "7/2=" reads as "7 / 2 =". Returns the first word that
// cannot be split, before anything of it has been tried.
template <typename TryToken>
std::optional<std::string_view> for_each_token(std::string_view line, TryToken&& try_token) {
    std::optional<std::string_view> unknown;
    for_each_word(line, [&](std::string_view word) {
        if (try_token(word)) {
            return true;
        }
        if (!splitter().split(word, {})) {
            unknown = word;
            return false;
        }
        splitter().split(word, [&](std::string_view part) { try_token(part); });
        return true;
    });
    return unknown;
}

}  // namespace

std::optional<std::vector<Press>> presses_of(std::string_view token) {
    std::vector<Press> presses;
    if (!for_each_press(token, [&](Press p) { presses.push_back(std::move(p)); })) {
        return std::nullopt;
    }
    return presses;
}

std::optional<std::string_view> first_unknown_token(std::string_view line) {
    return for_each_token(line, [](std::string_view token) {
        return is_entry_run(token) || token == escape_name || label_named(token);
    });
}

ParsedLine parse_line(std::string_view line) {
    ParsedLine parsed;
    if (const auto unknown = for_each_token(line, [&](std::string_view token) {
            auto presses = presses_of(token);
            if (presses) {
                parsed.presses.insert(parsed.presses.end(), presses->begin(), presses->end());
            }
            return presses.has_value();
        })) {
        parsed = {{}, std::string(*unknown)};
    }
    return parsed;
}

void Session::press_line(std::string_view line) {
    for_each_token(line, [this](std::string_view token) {
        // Digits and points are only appended: a whole run at once costs
        // its length, not a press per character.
        if (is_entry_run(token)) {
            calculation_.press_in_place(token, entry_);
            return true;
        }
        return for_each_press(token, [this](const Press& p) { press(p); });
    });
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
