#include "cli/presses.h"

#include <algorithm>
#include <array>

namespace cli {
namespace {

using core::Label;

// The label a token names: its own text but "?", or an alias.
std::optional<Label> label_named(std::string_view token) {
    if (const auto label = core::label_of(token); label && label != Label::help) {
        return label;
    }
    for (const auto& aliases : {core::typed_aliases, core::ascii_names}) {
        for (const auto& alias : aliases) {
            if (alias.text == token) {
                return alias.label;
            }
        }
    }
    return std::nullopt;
}

bool is_entry_run(std::string_view token) {
    return !token.empty() && std::all_of(token.begin(), token.end(),
                                         [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
}

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

}  // namespace

std::optional<std::vector<Press>> presses_of(std::string_view token) {
    if (token == core::escape_name) {
        return std::vector<Press>{{.label = {}, .escape = true}};
    }
    if (const auto label = label_named(token)) {
        return std::vector<Press>{{.label = std::string(core::text_of(*label))}};
    }
    if (is_entry_run(token)) {
        std::vector<Press> presses;
        for (const char c : token) {
            presses.push_back({.label = std::string(1, c)});
        }
        return presses;
    }
    return std::nullopt;
}

ParsedLine parse_line(std::string_view line) {
    ParsedLine parsed;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && is_blank(line[i])) {
            ++i;
        }
        std::size_t end = i;
        while (end < line.size() && !is_blank(line[end])) {
            ++end;
        }
        if (end == i) {
            break;
        }
        const std::string_view token = line.substr(i, end - i);
        auto presses = presses_of(token);
        if (!presses) {
            return {{}, std::string(token)};
        }
        parsed.presses.insert(parsed.presses.end(), presses->begin(), presses->end());
        i = end;
    }
    return parsed;
}

void Session::press(const Press& press) {
    apply(
        press, [this] { entry_.clear(); },
        [this](const std::string& label) { entry_ = calculation_.press(label, entry_); });
}

void Session::press_all(const std::vector<Press>& presses) {
    for (const auto& p : presses) {
        press(p);
    }
}

}  // namespace cli
