// SPDX-License-Identifier: MIT
#pragma once

// Lines typed at a terminal, with a prompt, line editing and a history kept
// across runs.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace cli {

// Where the history is kept: $XDG_STATE_HOME/calculator/history, with
// `home`/.local/state in place of an unset, empty or relative
// XDG_STATE_HOME; empty when neither tells. The caller takes `home` from
// HOME, or from the password database when HOME is unset.
[[nodiscard]] std::string history_path(const char* state_home, const char* home);

// Calls `on_line` with each line typed, in UTF-8 and without its line feed,
// until Ctrl-D on an empty line, then returns 0; the errno of a failed read
// instead. Ctrl-C drops the line being typed; a line typed longer than
// `max_length` characters is dropped too, and `on_line` is called with
// nullopt for it. Each line's prompt is `prompt(unicode)`, ASCII only unless
// `unicode`. The history is written after `on_line` has answered.
[[nodiscard]] int edit_lines(
    const std::function<std::string(bool unicode)>& prompt,
    const std::function<void(std::optional<std::string_view> line)>& on_line,
    std::size_t max_length);

}  // namespace cli
