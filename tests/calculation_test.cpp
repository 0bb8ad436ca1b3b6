#include "core/calculation.h"

#include <gtest/gtest.h>

#include <random>

#include "cli/presses.h"
#include "press_table.h"
#include "random_presses.h"

namespace core {
namespace {

std::string run(const std::string& presses) {
    const cli::ParsedLine line = cli::parse_line(presses);
    EXPECT_FALSE(line.unknown_token) << presses;
    cli::Session session;
    session.press_all(line.presses);
    return session.entry();
}

TEST(Calculation, PressTable) {
    for (const auto& [presses, entry] : testing_presses::press_table()) {
        EXPECT_EQ(run(presses), entry) << presses;
    }
}

TEST(Calculation, OperandThatIsNoNumberChangesNoState) {
    Calculation calculation;
    EXPECT_EQ(calculation.press("+", "5"), "");
    for (const char* entry : {"Error", "Error5", ".", "1.2.3", "inf5"}) {
        for (const char* label : {"*", "x!", "√", "log", "GCD"}) {
            EXPECT_EQ(calculation.press(label, entry), "Error") << label << " " << entry;
        }
    }
    const auto& state = calculation.state();
    EXPECT_EQ(state.first_number, 5.0);
    EXPECT_EQ(state.current_operation, Label::add);
    EXPECT_FALSE(state.advanced_function);
    EXPECT_FALSE(state.waiting_for_base);
    EXPECT_TRUE(state.numbers_list.empty());
    EXPECT_EQ(calculation.press("=", "2"), "7.0");
}

TEST(Calculation, GcdOfNonFiniteOperandChangesNoState) {
    Calculation calculation;
    EXPECT_EQ(calculation.press("GCD", "12"), "");
    const std::string beyond_range = "1" + std::string(400, '0');
    for (const std::string entry : {"inf", "-inf", "nan", beyond_range.c_str()}) {
        EXPECT_EQ(calculation.press("GCD", entry), "Error") << entry;
        EXPECT_EQ(calculation.press("LCM", entry), "Error") << entry;
    }
    EXPECT_EQ(calculation.state().first_number, 12.0);
    EXPECT_EQ(calculation.state().advanced_function, Label::gcd);
    EXPECT_EQ(calculation.state().numbers_list, std::vector<Integer>{12});
    EXPECT_EQ(calculation.press("=", "18"), "6");
}

TEST(Calculation, EvaluationFailuresEndThePendingCalculation) {
    for (const char* presses : {"10 x^y 400 =", "12 GCD 8.0 =", "5 / 0 =", "2 x^y 9999 ="}) {
        const cli::ParsedLine line = cli::parse_line(presses);
        cli::Session session;
        session.press_all(line.presses);
        const auto& state = session.calculation().state();
        EXPECT_EQ(session.entry(), "Error") << presses;
        EXPECT_FALSE(state.first_number) << presses;
        EXPECT_FALSE(state.advanced_function) << presses;
        EXPECT_FALSE(state.current_operation) << presses;
        EXPECT_TRUE(state.numbers_list.empty()) << presses;
    }
}

TEST(Calculation, ResultsOfTheLastGcdStayCollectedAfterOtherFailures) {
    // A failing evaluation of something else leaves the list alone: 12 joins.
    EXPECT_EQ(run("12 GCD 5 x! = esc 5 / 0 = esc 10 GCD 5 ="), "1");
}

TEST(Calculation, EntryKeepsAtMostTheLineEditsLength) {
    Calculation calculation;
    std::string entry(max_entry_length - 1, '7');
    entry = calculation.press("8", entry);
    EXPECT_EQ(entry.size(), max_entry_length);
    EXPECT_EQ(entry.back(), '8');
    entry = calculation.press("9", entry);
    EXPECT_EQ(entry.size(), max_entry_length);
    EXPECT_EQ(entry.back(), '8');
    EXPECT_EQ(calculation.press("+", entry), "");
    EXPECT_EQ(calculation.state().first_number, std::numeric_limits<Real>::infinity());
}

TEST(Calculation, BackspaceRemovesOneCharacter) {
    EXPECT_EQ(Calculation::backspace("123"), "12");
    EXPECT_EQ(Calculation::backspace(""), "");
    EXPECT_EQ(Calculation::backspace("1√"), "1");
}

TEST(Calculation, RandomPressesNeverFailAndKeepTheInvariant) {
    std::mt19937 random(2026);
    for (int sequence = 0; sequence < 300; ++sequence) {
        cli::Session session;
        for (const auto& press : testing_presses::random_presses(random, 300)) {
            ASSERT_NO_THROW(session.press(press)) << "label " << press.label;
            const auto& state = session.calculation().state();
            ASSERT_TRUE(!state.advanced_function || state.first_number);
            ASSERT_LE(session.entry().size(), max_entry_length);
        }
    }
}

}  // namespace
}  // namespace core
