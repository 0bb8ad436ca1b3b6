#include "presses.h"

#include <algorithm>
#include <array>

namespace cli {
namespace {

// Labels that are not runs of digits and points.
constexpr std::array<std::string_view, 15> labels{"e", "+",  "-",   "*", "/",   "%",   "=",  "C",
                                                  "⌫", "x!", "x^y", "√", "log", "GCD", "LCM"};

struct Name {
    std::string_view name;
    std::string_view label;
};

constexpr std::array<Name, 4> names{{
    {"sqrt", "√"},
    {"back", "⌫"},
    {"^", "x^y"},
    {"!", "x!"},
}};

bool is_entry_run(std::string_view token) {
    return !token.empty() && std::all_of(token.begin(), token.end(),
                                         [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
}

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

}  // namespace

std::optional<std::vector<Press>> presses_of(std::string_view token) {
    if (token == "esc") {
        return std::vector<Press>{{.label = {}, .escape = true}};
    }
    for (const auto& [name, label] : names) {
        if (token == name) {
            return std::vector<Press>{{.label = std::string(label)}};
        }
    }
    if (std::find(labels.begin(), labels.end(), token) != labels.end()) {
        return std::vector<Press>{{.label = std::string(token)}};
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
    if (press.escape) {
        entry_.clear();
    } else {
        entry_ = calculation_.update_display(press.label, entry_);
    }
}

void Session::press_all(const std::vector<Press>& presses) {
    for (const auto& p : presses) {
        press(p);
    }
}

}  // namespace cli
