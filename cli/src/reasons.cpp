// SPDX-License-Identifier: MIT
#include "reasons.h"

#include <array>
#include <utility>

namespace cli {
namespace {

constexpr auto number_model_texts = std::to_array<std::pair<std::string_view, std::string_view>>({
    {"division by zero", "Cannot divide by zero!"},
    {"power beyond the range of Real", "Result too large!"},
    {"quotient beyond the range of Real", "Result too large!"},
    {"Integer beyond the range of Real", "Result too large!"},
    {"Integer power too large to compute", "Result too large!"},
    {"NaN has no integer part", "Not a number!"},
    // An infinity stands for a number beyond binary64's range, as a whole
    // number of more than 4300 digits typed is.
    {"an infinity has no integer part", "Too large for a whole number!"},
});

}  // namespace

std::string_view reason_for_users(std::string_view failure) {
    for (const auto& [text, sentence] : number_model_texts) {
        if (text == failure) {
            return sentence;
        }
    }
    return failure;
}

}  // namespace cli
