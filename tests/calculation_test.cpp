// SPDX-License-Identifier: MIT
#include "core/calculation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string_view>
#include <utility>

#include "cli/presses.h"
#include "core/numbertext.h"
#include "gmp_counting.h"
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
    // More digits than an exact operand may have, and beyond the range of Real.
    const std::string beyond_range = "1" + std::string(4300, '0');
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
    // A two-byte character that would end one byte beyond the limit is left out whole.
    EXPECT_EQ(calculation.press("é", std::string(max_entry_length - 1, '7')),
              std::string(max_entry_length - 1, '7'));
}

TEST(Calculation, PasteKeepsTheEntryWithinItsLength) {
    const struct {
        const char* pasted;
        std::size_t entry_length;
        const char* appended;  // nullptr: refused
    } cases[] = {
        {" 1 ", 32766, "1"},
        {"\t2.5\n", 32764, "2.5"},
        {"1", 32767, nullptr},
        {"12", 32766, nullptr},
        {"", 0, nullptr},
        {"1 2", 0, nullptr},
        {" ", 5, nullptr},
        // Unicode white space around the number, as a clipboard may carry it,
        // is left out before the length is counted: U+00A0 and U+3000 make 7
        // bytes here, of which only "12" lands, at the limit or one over it.
        {"\u00A012\u3000", 32765, "12"},
        {"\u00A012\u3000", 32766, nullptr},
        {"\u2009\u20281\u202F\u205F\u1680\u0085", 32766, "1"},
        {"\u00A0\u3000", 0, nullptr},
        // Characters that are no white space stay, and make no number.
        {"\u200B1", 0, nullptr},
        {"1\u00A02", 0, nullptr},
        {"1\u00E9", 0, nullptr},
        {"\u0661", 0, nullptr},
        // The ends of the white space ranges, and "\r", the last ASCII blank.
        {"\u2000\u200A1\u2029", 0, "1"},
        {"\r1\r", 0, "1"},
        // Characters that share a first, second or third byte with white
        // space, and a lone Latin-1 no-break space, are none.
        {"15\xA0", 0, nullptr},
        {"\u12341", 0, nullptr},
        {"\u201F12", 0, nullptr},
        {"\u30421", 0, nullptr},
        // ... and characters whose bytes match white space's in all but one
        // place, the first byte or a later one.
        {"\u00A91", 0, nullptr},
        {"\u10001", 0, nullptr},
        {"\u16811", 0, nullptr},
        {"\u20401", 0, nullptr},
        {"\u26801", 0, nullptr},
        {"\u30011", 0, nullptr},
        {"\u305F1", 0, nullptr},
        {"\u30801", 0, nullptr},
        // A control character below "\t", and bytes that are no UTF-8.
        {"\b1", 0, nullptr},
        {"\xE2\x80\x7F"
         "1",
         0, nullptr},
        // U+2212 MINUS SIGN, as web pages write it, lands as "-", wherever
        // "-" would be read.
        {"\u22125", 0, "-5"},
        {" \u22122.5e\u22123 ", 0, "-2.5e-3"},
        {"\u2212", 0, nullptr},
        {"\u2212\u22125", 0, nullptr},
        {"\u22125", 1, nullptr},
        {"\u22121", 32765, nullptr},
        // Its bytes are no sign on their own.
        {"\xE2\x88\x35", 0, nullptr},  // and a "5"
        {"\u22135", 0, nullptr},
    };
    for (const auto& c : cases) {
        const std::string entry(c.entry_length, '7');
        const auto pasted = Calculation::with_pasted(c.pasted, entry);
        if (c.appended == nullptr) {
            EXPECT_FALSE(pasted) << '"' << c.pasted << "\" onto " << c.entry_length;
        } else {
            EXPECT_EQ(pasted, entry + c.appended)
                << '"' << c.pasted << "\" onto " << c.entry_length;
        }
    }
}

// A minus sign counts as the one character it lands as.
TEST(Calculation, PastedMinusSignCountsAsOneCharacter) {
    const std::string minus_sign = "\xE2\x88\x92";
    EXPECT_EQ(Calculation::with_pasted(minus_sign + std::string(max_entry_length - 1, '1'), ""),
              "-" + std::string(max_entry_length - 1, '1'));
    EXPECT_FALSE(Calculation::with_pasted(minus_sign + std::string(max_entry_length, '1'), ""));
    EXPECT_EQ(
        Calculation::with_pasted("1e" + minus_sign + "5", std::string(max_entry_length - 4, '7')),
        std::string(max_entry_length - 4, '7') + "1e-5");
}

TEST(Calculation, TextsAppendedInPlaceAreCutAtACharacterWithinTheLimit) {
    struct Case {
        std::size_t sevens;  // the entry before
        std::string text;
        std::size_t size;  // the entry after
        std::string tail;  // its end
    };
    const std::vector<Case> cases{
        {32766, "123", 32767, "71"},
        {32767, "5", 32767, "77"},
        {32764, "€", 32767, "7€"},
        {32765, "€", 32765, "77"},  // "€" is 3 bytes: it does not fit whole
        {32764, "€€", 32767, "7€"},
        {10, std::string(40000, '8'), 32767, "88"},
        {32767, "", 32767, "77"},
        {40000, "1", 32767, "77"},
        // "é" ends in 0xA9, a continuation byte with its lowest bit set.
        {32766, "é", 32766, "77"},
        // Bytes that start no character are cut back to one that does: here
        // the entry's last "7", which they would continue.
        {32766, "\x80\x80", 32765, "77"},
        {0, std::string(40000, '\x80'), 0, ""},
    };
    for (const auto& c : cases) {
        Calculation calculation;
        std::string entry(c.sevens, '7');
        calculation.press_in_place(c.text, entry);
        EXPECT_EQ(entry.size(), c.size) << c.sevens << " " << c.text.size();
        EXPECT_TRUE(entry.ends_with(c.tail)) << c.sevens << " " << c.text.size();
    }
    // A text that fills the entry exactly is taken whole, whatever the byte
    // after its view is.
    const std::string_view label("1\x80", 1);
    Calculation calculation;
    std::string entry(max_entry_length - 1, '7');
    calculation.press_in_place(label, entry);
    EXPECT_EQ(entry.size(), max_entry_length);
    EXPECT_EQ(entry.back(), '1');
}

TEST(Calculation, APressThatKeepsTheEntryLeavesItInPlace) {
    Calculation calculation;
    std::string entry(max_entry_length, '7');
    const char* const data = entry.data();
    for (const char* label : {"9", "=", ".", ""}) {
        calculation.press_in_place(label, entry);
        EXPECT_EQ(entry.data(), data) << label;
        EXPECT_EQ(entry, std::string(max_entry_length, '7')) << label;
    }
    calculation.press_in_place("⌫", entry);
    EXPECT_EQ(entry.data(), data);
    EXPECT_EQ(entry, std::string(max_entry_length - 1, '7'));
}

// Presses each operand but the last with `label`, the last with "=".
template <typename Operand>
std::string collect_and_evaluate(Calculation& calculation, const char* label,
                                 const std::vector<Operand>& operands) {
    for (std::size_t i = 0; i + 1 < operands.size(); ++i) {
        EXPECT_EQ(calculation.press(label, std::to_string(operands[i])), "");
    }
    return calculation.press("=", std::to_string(operands.back()));
}

TEST(Calculation, LongGcdAndLcmListsGiveTheExactResult) {
    std::mt19937 random(7);
    std::uniform_int_distribution<long> small(1, 40);
    for (const std::size_t count : {max_collected_operands - 1, max_collected_operands,
                                    max_collected_operands + 1, 5 * max_collected_operands + 3}) {
        std::vector<long> operands(count);
        for (std::size_t i = 0; i < count; ++i) {
            operands[i] = 6 * small(random) * (i % 3 == 1 ? -1 : 1);
        }
        // GMP's own gcd and lcm, folded over the list.
        mpz_class gcd = 0;
        mpz_class lcm = 1;
        for (const long x : operands) {
            const mpz_class operand = x;
            mpz_gcd(gcd.get_mpz_t(), gcd.get_mpz_t(), operand.get_mpz_t());
            mpz_lcm(lcm.get_mpz_t(), lcm.get_mpz_t(), operand.get_mpz_t());
        }
        for (const auto& [label, expected] : {std::pair{"GCD", gcd}, std::pair{"LCM", lcm}}) {
            Calculation calculation;
            const std::string shown = collect_and_evaluate(calculation, label, operands);
            EXPECT_EQ(shown, expected.get_str()) << label << " of " << count;
            EXPECT_TRUE(calculation.state().numbers_list.empty());
        }
    }
}

TEST(Calculation, GcdAndLcmListStaysBounded) {
    Calculation calculation;
    // Full at 1024 operands; the next press folds them into two and adds its own.
    for (std::size_t i = 1; i <= 1024; ++i) {
        (void)calculation.press("GCD", i == 1 ? "6" : "12");
        ASSERT_EQ(calculation.state().numbers_list.size(), i);
    }
    (void)calculation.press("GCD", "12");
    EXPECT_EQ(calculation.state().numbers_list, (std::vector<Integer>{6, 12, 12}));
    EXPECT_EQ(calculation.press("=", "12"), "6");
    for (int i = 0; i < 10'000; ++i) {
        (void)calculation.press("LCM", "999999999999999");
        ASSERT_LE(calculation.state().numbers_list.size(), max_collected_operands);
    }
    EXPECT_EQ(calculation.press("=", "3"), "999999999999999");
}

TEST(Calculation, AFoldStopsMultiplyingAnLcmTooLongToShow) {
    // 10^4300 - 1 and 10^4299 are coprime: their LCM, 8599 digits, is too
    // long to show, and the 7 after them (no divisor of 10^4300 - 1) is not
    // multiplied in. A 0 after them makes the folded LCM 0.
    mpz_class nines;
    mpz_ui_pow_ui(nines.get_mpz_t(), 10, 4300);
    nines -= 1;
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, 4299);
    const mpz_class lcm = nines * power;
    for (const char* third : {"7", "0"}) {
        Calculation calculation;
        std::vector<std::string> entries{nines.get_str(), power.get_str(), third};
        entries.resize(max_collected_operands + 1, "1");
        for (const std::string& entry : entries) {
            ASSERT_EQ(calculation.press("LCM", entry), "");
        }
        const Integer folded = std::string_view(third) == "0" ? Integer(0) : lcm;
        EXPECT_EQ(calculation.state().numbers_list, (std::vector<Integer>{1, folded, 1})) << third;
        EXPECT_EQ(calculation.press("=", "1"), std::string_view(third) == "0" ? "0" : "Error");
    }
}

TEST(Calculation, LcmTooLongToShowIsErrorUnlessAnOperandIsZero) {
    // 20000 distinct 15-digit operands: their LCM is far beyond 4300 digits.
    std::vector<std::int64_t> operands;
    for (std::int64_t x = 100'000'000'000'007; operands.size() < 20'000; x += 2) {
        operands.push_back(x);
    }
    Calculation calculation;
    EXPECT_EQ(collect_and_evaluate(calculation, "LCM", operands), "Error");
    EXPECT_TRUE(calculation.state().numbers_list.empty());

    for (const std::size_t zero_at : {std::size_t{0}, std::size_t{19'000}, operands.size() - 1}) {
        std::vector<std::int64_t> with_zero = operands;
        with_zero[zero_at] = 0;
        Calculation again;
        EXPECT_EQ(collect_and_evaluate(again, "LCM", with_zero), "0") << zero_at;
    }
    // GCD over the same list after a fold: still exact.
    Calculation gcd;
    EXPECT_EQ(collect_and_evaluate(gcd, "GCD", operands), "1");
}

TEST(Calculation, LcmOfExactly4300DigitsIsShown) {
    // 2^1023 times distinct primes, each a whole binary64 value, to an LCM in
    // [2^14284, 10^4300): 4300 digits, where GMP's digit estimate says 4301.
    const auto log2 = [](const mpz_class& x) {
        long exponent = 0;
        const double mantissa = mpz_get_d_2exp(&exponent, x.get_mpz_t());
        return static_cast<double>(exponent) + std::log2(mantissa);
    };
    mpz_class lcm;
    mpz_ui_pow_ui(lcm.get_mpz_t(), 2, 1023);
    std::vector<std::string> entries{lcm.get_str()};
    const auto join = [&](const mpz_class& prime) {
        entries.push_back(prime.get_str());
        mpz_lcm(lcm.get_mpz_t(), lcm.get_mpz_t(), prime.get_mpz_t());
    };
    mpz_class prime = mpz_class(1) << 52;
    while (14284 - log2(lcm) > 72) {
        mpz_nextprime(prime.get_mpz_t(), prime.get_mpz_t());
        join(prime);
    }
    if (14284 - log2(lcm) > 52) {
        join(mpz_class(1'073'741'827));  // the first prime after 2^30
    }
    mpz_class last;
    mpz_ui_pow_ui(last.get_mpz_t(), 2, 14284);
    mpz_cdiv_q(last.get_mpz_t(), last.get_mpz_t(), lcm.get_mpz_t());
    mpz_nextprime(last.get_mpz_t(), last.get_mpz_t());
    join(last);
    ASSERT_EQ(lcm.get_str().size(), 4300u);
    ASSERT_EQ(mpz_sizeinbase(lcm.get_mpz_t(), 10), 4301u);
    entries.push_back("1");  // so that the whole LCM is looked at before the last step

    Calculation calculation;
    for (std::size_t i = 0; i + 1 < entries.size(); ++i) {
        ASSERT_EQ(calculation.press("LCM", entries[i]), "") << entries[i];
    }
    EXPECT_EQ(calculation.press("=", entries.back()), lcm.get_str());
}

TEST(Calculation, ListOperandsAboveTwoToThe53AreExact) {
    EXPECT_EQ(run("9007199254740993 LCM 1 ="), "9007199254740993");
    EXPECT_EQ(run("9007199254740993 GCD 3 ="), "3");
    EXPECT_EQ(run("25 x! = GCD 15511210043330985984000000 ="), "15511210043330985984000000");
    // An entry that is no whole number still counts by its Real's whole part.
    EXPECT_EQ(run("8.7 GCD 12 ="), "4");
    EXPECT_EQ(run("8.0 LCM 12 ="), "24");
    EXPECT_EQ(run("9007199254740993.0 LCM 1 ="), "9007199254740992");
}

TEST(Calculation, ListOperandsAroundTwoToThe53MatchGmp) {
    const mpz_class two53 = mpz_class(1) << 53;
    const std::vector<mpz_class> values{two53 - 1,
                                        two53,
                                        two53 + 1,
                                        two53 + 2,
                                        two53 + 3,
                                        -two53 - 1,
                                        3 * two53 + 3,
                                        two53 * two53 + 1,
                                        mpz_class("1000000000000000000000000000057")};
    // The second operand is pressed too, so that both are read at a press.
    for (const auto& a : values) {
        for (const auto& b : values) {
            for (const char* label : {"GCD", "LCM"}) {
                mpz_class expected;
                const mpz_class three = 3;
                if (std::string_view(label) == "GCD") {
                    mpz_gcd(expected.get_mpz_t(), a.get_mpz_t(), b.get_mpz_t());
                    mpz_gcd(expected.get_mpz_t(), expected.get_mpz_t(), three.get_mpz_t());
                } else {
                    mpz_lcm(expected.get_mpz_t(), a.get_mpz_t(), b.get_mpz_t());
                    mpz_lcm(expected.get_mpz_t(), expected.get_mpz_t(), three.get_mpz_t());
                }
                Calculation calculation;
                ASSERT_EQ(calculation.press(label, a.get_str()), "");
                ASSERT_EQ(calculation.press(label, b.get_str()), "");
                EXPECT_EQ(calculation.press("=", "3"), expected.get_str())
                    << a.get_str() << " " << label << " " << b.get_str();
            }
        }
    }
    // Underscores and white space as parse_integer takes them.
    Calculation calculation;
    EXPECT_EQ(calculation.press("LCM", " 9_007_199_254_740_993\t"), "");
    EXPECT_EQ(calculation.press("=", "1"), "9007199254740993");
}

TEST(Calculation, FactorialLimitIsTheFirstFactorialTooLongToShow) {
    const auto digits_of_factorial = [](std::uint32_t n) {
        mpz_class f;
        mpz_fac_ui(f.get_mpz_t(), n);
        return f.get_str().size();
    };
    EXPECT_LE(digits_of_factorial(first_factorial_too_long - 1), max_integer_digits);
    EXPECT_GT(digits_of_factorial(first_factorial_too_long), max_integer_digits);
}

TEST(Calculation, FactorialAtTheLimitIsRefusedWithoutBeingComputed) {
    mpz_class factorial;
    mpz_fac_ui(factorial.get_mpz_t(), first_factorial_too_long);
    const std::size_t factorial_bytes = mpz_sizeinbase(factorial.get_mpz_t(), 256);

    Calculation calculation;
    EXPECT_EQ(calculation.press("x!", std::to_string(first_factorial_too_long)), "");
    std::string shown;
    const std::size_t asked =
        test_support::gmp_bytes_asked([&] { shown = calculation.press("=", ""); });
    EXPECT_EQ(shown, "Error");
    EXPECT_EQ(calculation.failure(), "Too long to show: more than 4300 digits!");
    EXPECT_LT(asked, factorial_bytes);
}

// "x^y" at Real's range, for each sign of the base, and its exponent read as
// a Real: 2^1023 is 8.98846567431158e+307, 2^-1074 the least subnormal.
TEST(Calculation, PowerAtTheRangeOfReal) {
    const testing_presses::PressCase cases[] = {
        {"2 x^y 1023 =", "8.98846567431158e+307"},
        {"2 x^y 1023.9 =", "8.98846567431158e+307"},
        {"2 x^y 1024.0 =", "Error"},
        {"0 - 2 = x^y 1023 =", "-8.98846567431158e+307"},
        {"0 - 2 = x^y 1024 =", "Error"},
        {"0 - 2 = x^y 1025 =", "Error"},
        {"0.5 x^y 1074 =", "5e-324"},
        {"0 - 0.5 = x^y 1074 =", "5e-324"},
        {"0 - 0.5 = x^y 1075 =", "-0.0"},
    };
    for (const auto& [presses, entry] : cases) {
        EXPECT_EQ(run(presses), entry) << presses;
    }
}

// A list's operand at the 4300-digit limit, leading zeros counted, for each
// sign and kind: "=" reads only a whole number; a press reads one too, and
// any other text by its Real's value (a 4301-digit 6 is 6, 10^4300 - 1 with
// a point is inf). 10^4300 - 1 and 12 have the GCD 3.
TEST(Calculation, ListOperandsAtTheDigitLimit) {
    const std::string nines(4300, '9');
    const std::string six_at_limit = std::string(4299, '0') + "6";
    const std::string six_beyond = "0" + six_at_limit;
    const testing_presses::PressCase cases[] = {
        {"12 GCD " + six_at_limit + " =", "6"}, {"12 GCD " + six_beyond + " =", "Error"},
        {six_beyond + " GCD 12 =", "6"},        {"12 GCD -" + nines + " =", "3"},
        {"12 GCD -" + nines + "9 =", "Error"},  {"-" + nines + " GCD 12 =", "3"},
        {"-" + nines + "9 GCD", "Error"},       {nines + ".0 GCD", "Error"},
        {"-" + nines + " LCM 1 =", nines},      {"-" + nines + " LCM 10 =", "Error"},
    };
    for (const auto& [presses, entry] : cases) {
        EXPECT_EQ(run(presses), entry)
            << presses.size() << " characters: " << presses.substr(0, 12);
    }
}

TEST(Calculation, BackspaceRemovesOneCharacter) {
    // The Backspace key and the label "⌫" alike, on the same entries.
    const struct {
        const char* before;
        const char* after;
    } cases[] = {{"123", "12"},
                 {"", ""},
                 {"1√", "1"},
                 {"√", ""},
                 {"7€", "7"},
                 {"Error", "Erro"},
                 // 0xA9 ends "é": a continuation byte with its lowest bit set.
                 {"7é", "7"},
                 {"é", ""},
                 // A stray continuation byte with nothing before it.
                 {"\x80", ""}};
    for (const auto& c : cases) {
        std::string entry = c.before;
        Calculation::backspace(entry);
        EXPECT_EQ(entry, c.after) << c.before;
        Calculation calculation;
        EXPECT_EQ(calculation.press("⌫", c.before), c.after) << c.before;
    }
}

TEST(Calculation, LogWaitsForItsBaseUntilTheLogarithmIsComputed) {
    const struct {
        const char* presses;
        bool waiting;
    } cases[] = {
        {"100 log", true},
        {"100 log 10 =", false},
        {"100 log =", false},
        {"100 log C", false},
        {"4 √", false},
        {"5 x!", false},
        {"2 x^y", false},
        {"12 GCD", false},
        {"100 log 5 x! =", true},
        {"100 log 5 x! = 2 +", true},
        {"100 log 10 = 4 √ =", false},
    };
    for (const auto& c : cases) {
        const cli::ParsedLine line = cli::parse_line(c.presses);
        ASSERT_FALSE(line.unknown_token) << c.presses;
        cli::Session session;
        session.press_all(line.presses);
        EXPECT_EQ(session.calculation().state().waiting_for_base, c.waiting) << c.presses;
    }
}

// The keyboard's keys: the basic operations as themselves, "^" and "!" for
// the functions of another spelling, and no other text.
TEST(Labels, KeysStandForTheirLabels) {
    const struct {
        const char* typed;
        std::optional<Label> label;
    } cases[] = {
        {"+", Label::add},       {"-", Label::subtract}, {"*", Label::multiply},
        {"/", Label::divide},    {"%", Label::modulo},   {"^", Label::power},
        {"!", Label::factorial}, {"", std::nullopt},     {"x^y", std::nullopt},
        {"x!", std::nullopt},    {"e", std::nullopt},    {"C", std::nullopt},
        {"?", std::nullopt},     {"7", std::nullopt},    {"√", std::nullopt},
        {"++", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(typed_label(c.typed), c.label) << '"' << c.typed << '"';
    }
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
