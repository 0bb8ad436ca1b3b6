// SPDX-License-Identifier: MIT
#include "words.h"

#include <algorithm>

#include "core/labels.h"

namespace cli {
namespace {

std::size_t first_byte(std::string_view text) {
    return static_cast<unsigned char>(text.front());
}

}  // namespace

WordSplitter::WordSplitter(std::span<const std::string_view> names) {
    for (const std::string_view name : names) {
        if (!name.empty()) {
            names_by_first_byte_[first_byte(name)].push_back(name);
        }
    }
}

// The length of the token at the start of `rest`, or 0 when none starts there.
std::size_t WordSplitter::token_length(std::string_view rest) const {
    if (core::is_entry_character(rest.front())) {
        return static_cast<std::size_t>(
            std::find_if_not(rest.begin(), rest.end(), core::is_entry_character) - rest.begin());
    }
    std::size_t longest = 0;
    for (const std::string_view name : names_by_first_byte_[first_byte(rest)]) {
        if (name.size() > longest && rest.starts_with(name)) {
            longest = name.size();
        }
    }
    return longest;
}

bool WordSplitter::split(std::string_view word,
                         const std::function<void(std::string_view)>& on_part) const {
    // Checked whole first, so that nothing is handed on from a word that fails.
    const int passes = on_part ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        std::string_view rest = word;
        while (!rest.empty()) {
            const std::size_t length = token_length(rest);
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
