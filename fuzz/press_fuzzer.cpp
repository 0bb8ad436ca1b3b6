// SPDX-License-Identifier: MIT
// Drives the calculation rules with any sequence of presses and checks after
// each one what no sequence may break: nothing throws, the entry fits the
// display, the GCD/LCM list stays within its bound (operands of at most 4300
// digits but one), and a reason of failure is kept only beside "Error".
//
// The bytes read as presses, one after another:
//   '0'-'9' and '.'     the character, typed into the entry
//   a label's text      that label ("x^y", "GCD", "√" ...), or "^" and "!"
//   0x80 and on         the label of that index (byte - 0x80) in core::vocabulary,
//                       one byte for each of its rows
//   0x1B (Escape)       the Escape key: the entry becomes empty
//   0x16 (Ctrl+V)       a paste of the bytes up to the next 0x16 or the end
//   0x03 (Ctrl+C)       the entry copied and pasted back (Ctrl+C, Ctrl+V), so
//                       that a few bytes reach an entry of any length
// Any other byte presses nothing, so the seeds can be written as text.

#include <gmp.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "core/calculation.h"
#include "core/labels.h"

namespace {

// Every press works on bounded text, so a slow one shows as libFuzzer's
// timeout; copying and pasting the entry makes it long in a few bytes.
constexpr std::size_t longest_input = 4096;

constexpr unsigned char first_label_byte = 0x80;
constexpr char escape_byte = 0x1B;
constexpr char paste_byte = 0x16;
constexpr char copy_byte = 0x03;

// An operand pushed onto the list is an exact whole entry of at most 4300
// digits (below 2^14285) or the whole part of a binary64 value (1024 bits).
constexpr std::size_t pushed_operand_bits = 14285;
// A fold's LCM is multiplied on while it has at most 4300 + 1 digits (below
// 2^14288), by one pushed operand at a time.
constexpr std::size_t longest_operand_bits = 14288 + pushed_operand_bits;

[[noreturn]] void fail(const char* what, std::size_t offset) {
    std::fprintf(stderr, "press at byte %zu: %s\n", offset, what);
    std::abort();
}

void check_state(const std::string& entry, const core::Calculation& calculation,
                 std::size_t offset) {
    if (entry.size() > core::max_entry_length) {
        fail("the entry is longer than the display holds", offset);
    }
    const auto& list = calculation.state().numbers_list;
    if (list.size() > core::max_collected_operands) {
        fail("the GCD/LCM list holds too many operands", offset);
    }
    std::size_t long_operands = 0;
    for (const auto& operand : list) {
        const std::size_t bits = mpz_sizeinbase(operand.get_mpz_t(), 2);
        if (bits > longest_operand_bits) {
            fail("an operand of the GCD/LCM list is too long", offset);
        }
        long_operands += bits > pushed_operand_bits ? 1 : 0;
    }
    if (long_operands > 1) {
        fail("the GCD/LCM list holds more than one long operand", offset);
    }
    if (calculation.state().advanced_function && !calculation.state().first_number) {
        fail("an advanced function is pending without its operand", offset);
    }
}

// A press keeps a reason only beside the "Error" it explains.
void check_failure(const std::string& entry, const core::Calculation& calculation,
                   std::size_t offset) {
    if (!calculation.failure().empty() && entry != "Error") {
        fail("a reason is kept beside an entry that is not Error", offset);
    }
}

// The label that a byte of 0x80 and on stands for, by its index.
std::optional<std::string_view> indexed_label(char byte) {
    const auto value = static_cast<std::size_t>(static_cast<unsigned char>(byte));
    if (value < first_label_byte || value - first_label_byte >= core::vocabulary.size()) {
        return std::nullopt;
    }
    return core::vocabulary[value - first_label_byte].text;
}

struct LabelMatch {
    std::string_view text;  // the label's own text
    std::size_t length;     // the bytes it takes in the input
};

// The label whose text, the longest, or typed alias starts the input here.
std::optional<LabelMatch> label_at(std::string_view rest) {
    std::optional<LabelMatch> found;
    for (const auto& entry : core::vocabulary) {
        if (rest.starts_with(entry.text) && (!found || entry.text.size() > found->length)) {
            found = LabelMatch{entry.text, entry.text.size()};
        }
    }
    if (!found) {
        if (const auto typed = core::typed_label(rest.substr(0, 1))) {
            found = LabelMatch{core::text_of(*typed), 1};
        }
    }
    return found;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > longest_input) {
        return 0;
    }
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    core::Calculation calculation;
    std::string entry;
    std::size_t i = 0;
    while (i < input.size()) {
        const std::size_t offset = i;
        const char byte = input[i];
        try {
            if ((byte >= '0' && byte <= '9') || byte == '.') {
                entry = calculation.press(input.substr(i, 1), entry);
                ++i;
                check_failure(entry, calculation, offset);
            } else if (const auto indexed = indexed_label(byte)) {
                entry = calculation.press(*indexed, entry);
                ++i;
                check_failure(entry, calculation, offset);
            } else if (byte == escape_byte) {
                entry.clear();
                ++i;
            } else if (byte == paste_byte) {
                const std::size_t end = std::min(input.find(paste_byte, i + 1), input.size());
                if (auto pasted =
                        core::Calculation::with_pasted(input.substr(i + 1, end - i - 1), entry)) {
                    entry = std::move(*pasted);
                }
                i = end + 1;
            } else if (byte == copy_byte) {
                if (auto pasted = core::Calculation::with_pasted(entry, entry)) {
                    entry = std::move(*pasted);
                }
                ++i;
            } else if (const auto label = label_at(input.substr(i))) {
                entry = calculation.press(label->text, entry);
                i += label->length;
                check_failure(entry, calculation, offset);
            } else {
                ++i;
                continue;
            }
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%s\n", error.what());
            fail("an exception escaped", offset);
        } catch (...) {
            fail("an exception escaped", offset);
        }
        check_state(entry, calculation, offset);
    }
    return 0;
}
