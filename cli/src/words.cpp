// SPDX-License-Identifier: MIT
#include "words.h"

#include <algorithm>

namespace cli {
namespace {

bool is_entry_character(char c) {
    return (c >= '0' && c <= '9') || c == '.';
}

// The length of the token at the start of `rest`, or 0 when none starts there.
std::size_t token_length(std::string_view rest,
                         const std::function<bool(std::string_view)>& is_name,
                         std::size_t longest_name) {
    if (is_entry_character(rest.front())) {
        return static_cast<std::size_t>(
            std::find_if_not(rest.begin(), rest.end(), is_entry_character) - rest.begin());
    }
    for (std::size_t length = std::min(longest_name, rest.size()); length > 0; --length) {
        if (is_name(rest.substr(0, length))) {
            return length;
        }
    }
    return 0;
}

}  // namespace

bool split_word(std::string_view word, const std::function<bool(std::string_view)>& is_name,
                std::size_t longest_name, const std::function<void(std::string_view)>& on_part) {
    // Checked whole first, so that nothing is handed on from a word that fails.
    const int passes = on_part ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        std::string_view rest = word;
        while (!rest.empty()) {
            const std::size_t length = token_length(rest, is_name, longest_name);
            if (length == 0) {
                return false;
            }
            if (pass == 1) {
                on_part(rest.substr(0, length));
            }
            rest.remove_prefix(length);
        }
    }
    return true;
}

}  // namespace cli
