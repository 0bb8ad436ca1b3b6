// SPDX-License-Identifier: MIT
#pragma once

// Long random press sequences over every label, for the tests that check the
// calculation never fails and the widget agrees with the bare rules.

#include <array>
#include <random>
#include <string>
#include <vector>

#include "cli/presses.h"

namespace testing_presses {

inline std::vector<cli::Press> random_presses(std::mt19937& random, std::size_t count) {
    static const std::array<std::string, 31> labels{
        "0", "1", "2", "3", "4", "5",  "6",   "7", "8",   "9",   ".",   "e", "+", "-", "*", "/",
        "%", "=", "=", "C", "⌫", "x!", "x^y", "√", "log", "GCD", "LCM", "",  "1", "=", "9"};
    std::uniform_int_distribution<std::size_t> pick(0, labels.size());  // the last: Escape
    std::vector<cli::Press> presses;
    presses.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t k = pick(random);
        presses.push_back(k == labels.size() ? cli::Press{.label = {}, .escape = true}
                                             : cli::Press{.label = labels[k]});
    }
    return presses;
}

}  // namespace testing_presses
