// SPDX-License-Identifier: MIT
// What calculator-cli shows at a terminal: tokens made safe to print, text
// converted between UTF-8 and the locale's encoding, and the prompt.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "cli/presses.h"
#include "locale_text.h"
#include "pending.h"
#include "printable.h"
#include "reasons.h"

namespace {

using namespace std::string_literals;

TEST(Printable, KeepsUtf8AndEscapesEveryOtherByte) {
    const struct {
        std::string token;
        std::string shown;
    } cases[] = {
        {"", ""},
        {" ~", " ~"},
        {"\x1f\x7f\\", "\\x1f\\x7f\\x5c"},
        {"\x00\x0a\x0f"s, "\\x00\\x0a\\x0f"},
        // The last code point of each length, and the first that shows.
        {"\xc2\xa1\xdf\xbf", "\xc2\xa1\xdf\xbf"},                  // U+00A1, U+07FF
        {"\xe0\xa0\x80\xef\xbf\xbf", "\xe0\xa0\x80\xef\xbf\xbf"},  // U+0800, U+FFFF
        {"\xf0\x90\x80\x80", "\xf0\x90\x80\x80"},                  // U+10000
        {"\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf"},                  // U+10FFFF
        {"\xf0\x9f\x98\x80!", "\xf0\x9f\x98\x80!"},                // U+1F600
        // C1 controls, around them the first characters that are none.
        {"\xc2\x80\xc2\x9f", "\\xc2\\x80\\xc2\\x9f"},
        // Around the surrogates.
        {"\xed\x9f\xbf\xee\x80\x80", "\xed\x9f\xbf\xee\x80\x80"},  // U+D7FF, U+E000
        {"\xed\xbf\xbf", "\\xed\\xbf\\xbf"},                       // U+DFFF
        // Overlong forms, beyond U+10FFFF, and leads that start nothing.
        {"\xc0\x80\xc1\xbf", "\\xc0\\x80\\xc1\\xbf"},
        {"\xe0\x9f\xbf", "\\xe0\\x9f\\xbf"},
        {"\xf0\x8f\xbf\xbf", "\\xf0\\x8f\\xbf\\xbf"},
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
        {"\xf5\x80\xff", "\\xf5\\x80\\xff"},
        {"\x80\x90\x80\x80", "\\x80\\x90\\x80\\x80"},
        {"\xf8\x90\x80\x80", "\\xf8\\x90\\x80\\x80"},
        // A continuation byte that is not one, at each place; a cut sequence.
        {"\xc3(", "\\xc3("},
        {"\xe2(\xa1", "\\xe2(\\xa1"},
        {"\xe2\x88(", "\\xe2\\x88("},
        {"\xf0\x9f\x98(", "\\xf0\\x9f\\x98("},
        {"\xf0\x9f\x98", "\\xf0\\x9f\\x98"},
        {"\xe2\x88", "\\xe2\\x88"},
        {"a\xc3", "a\\xc3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cli::printable(c.token), c.shown) << c.shown;
    }
}

// Characters that show as nothing or as a blank, from Unicode 15.0's
// categories Cf, Zs, Zl and Zp: the first and last of ranges, and the
// visible characters beside them.
TEST(Printable, WritesInvisibleCharactersAsCodePoints) {
    const struct {
        std::string token;
        std::string shown;
    } cases[] = {
        {" ", " "},
        {"\xc2\x9f\xc2\xa0\xc2\xa1", "\\xc2\\x9f\\u{00A0}\xc2\xa1"},  // U+009F to U+00A1
        {"\xc2\xac\xc2\xad\xc2\xae", "\xc2\xac\\u{00AD}\xc2\xae"},    // soft hyphen
        {"\xd8\x80\xd8\x85\xd8\x86", "\\u{0600}\\u{0605}\xd8\x86"},   // Arabic number signs
        {"\xe1\x9a\x80", "\\u{1680}"},                                // Ogham space
        {"\xe1\xa0\x8e", "\\u{180E}"},                                // Mongolian vowel separator
        // U+1FFF, then the spaces, zero widths, marks and separators to U+202F.
        {"\xe1\xbf\xbf\xe2\x80\x80", "\xe1\xbf\xbf\\u{2000}"},
        {"\xe2\x80\x8a\xe2\x80\x8b\xe2\x80\x8f\xe2\x80\x90",
         "\\u{200A}\\u{200B}\\u{200F}\xe2\x80\x90"},
        {"\xe2\x80\xa7\xe2\x80\xa8\xe2\x80\xae\xe2\x80\xaf\xe2\x80\xb0",
         "\xe2\x80\xa7\\u{2028}\\u{202E}\\u{202F}\xe2\x80\xb0"},
        // U+2065 is unassigned between two ranges.
        {"\xe2\x81\x9e\xe2\x81\x9f\xe2\x81\xa4\xe2\x81\xa5\xe2\x81\xa6\xe2\x81\xaf\xe2\x81\xb0",
         "\xe2\x81\x9e\\u{205F}\\u{2064}\xe2\x81\xa5\\u{2066}\\u{206F}\xe2\x81\xb0"},
        {"\xe3\x80\x80", "\\u{3000}"},  // ideographic space
        {"\xef\xbb\xbf"
         "1",
         "\\u{FEFF}1"},  // a byte-order mark
        {"\xef\xbf\xb9\xef\xbf\xbb\xef\xbf\xbc", "\\u{FFF9}\\u{FFFB}\xef\xbf\xbc"},
        {"\xf0\x91\x82\xbd", "\\u{110BD}"},
        {"\xf0\x93\x90\xaf\xf0\x93\x90\xb0\xf0\x93\x90\xbf\xf0\x93\x91\x80",
         "\xf0\x93\x90\xaf\\u{13430}\\u{1343F}\xf0\x93\x91\x80"},
        {"\xf3\xa0\x80\x81\xf3\xa0\x80\xa0\xf3\xa0\x81\xbf\xf3\xa0\x82\x80",
         "\\u{E0001}\\u{E0020}\\u{E007F}\xf3\xa0\x82\x80"},  // tags, then U+E0080
        {"\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf"},            // U+10FFFF
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cli::printable(c.token), c.shown) << c.shown;
    }
    // Each counts as one character where the token is cut.
    EXPECT_EQ(cli::printable("\xe2\x80\x8b\xe2\x80\x8b\xe2\x80\x8b", 2), "\\u{200B}\\u{200B}…");
}

TEST(Printable, CutsAfterSoManyCharactersWhateverTheirBytes) {
    const struct {
        std::string token;
        std::size_t max;
        std::string shown;
    } cases[] = {
        {"abc", 3, "abc"},
        {"abcd", 3, "abc…"},
        {"abc", 0, "…"},
        {"", 0, ""},
        {"√√√", 3, "√√√"},
        {"√√√√", 3, "√√√…"},
        {"\xf0\x9f\x98\x80\xf0\x9f\x98\x80", 1, "\xf0\x9f\x98\x80…"},
        {"\x01\x02\x03", 2, "\\x01\\x02…"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cli::printable(c.token, c.max), c.shown) << c.shown;
    }
    EXPECT_EQ(cli::printable(std::string(60, 'x')), std::string(60, 'x'));
    // Nothing beyond the token is read, though it may go on in memory.
    EXPECT_EQ(cli::printable(std::string_view("\xe2\x88\x9a").substr(0, 2)), "\\xe2\\x88");
    EXPECT_EQ(cli::printable(std::string(61, 'x')), std::string(60, 'x') + "…");
}

// Sets LC_CTYPE for the time of a test, and puts the one before back.
class CharacterLocale {
  public:
    explicit CharacterLocale(const char* name) : previous_(std::setlocale(LC_CTYPE, nullptr)) {
        ok_ = std::setlocale(LC_CTYPE, name) != nullptr;
    }
    ~CharacterLocale() { std::setlocale(LC_CTYPE, previous_.c_str()); }
    CharacterLocale(const CharacterLocale&) = delete;
    CharacterLocale& operator=(const CharacterLocale&) = delete;
    [[nodiscard]] bool ok() const { return ok_; }

  private:
    std::string previous_;
    bool ok_ = false;
};

// In a UTF-8 locale both conversions leave UTF-8 as it is, which checks the
// encoding and decoding of every length against the written-out bytes.
TEST(LocaleText, Utf8ThroughAUtf8LocaleIsUnchanged) {
    const CharacterLocale locale("C.UTF-8");
    ASSERT_TRUE(locale.ok());
    const std::string texts[] = {
        "",
        "7 + 2 =",
        "\x7f",
        "\xc2\x80\xc3\x97\xdf\xbf",                          // U+0080, ×, U+07FF
        "\xe0\xa0\x80\xe2\x88\x9a\xef\xbf\xbf",              // U+0800, √, U+FFFF
        "\xed\x9f\xbf\xee\x80\x80",                          // U+D7FF, U+E000
        "\xf0\x90\x80\x80\xf0\x9f\x98\x80\xf4\x8f\xbf\xbf",  // U+10000, U+1F600, U+10FFFF
        "1\x00"
        "2"s,
    };
    for (const auto& text : texts) {
        EXPECT_EQ(cli::utf8_from_locale(text), text) << text.size();
        EXPECT_EQ(cli::locale_from_utf8(text), text) << text.size();
    }
}

TEST(LocaleText, BytesThatAreNoUtf8AreKeptOrRefused) {
    const CharacterLocale locale("C.UTF-8");
    ASSERT_TRUE(locale.ok());
    const std::string texts[] = {
        "\x80",
        "\xc1\xbf",          // overlong
        "\xe0\x9f\xbf",      // overlong
        "\xf0\x8f\xbf\xbf",  // overlong
        "\xed\xa0\x80",      // a surrogate
        "\xed\xbf\xbf",      // a surrogate
        "\xf4\x90\x80\x80",  // beyond U+10FFFF
        "\xf5\x80\x80\x80", "\xff", "\xc3(", "\xe2(\xa1", "\xe2\x88(", "\xf0\x9f\x98(",
        "\xe2\x88",  // cut
        "\xf0\x9f\x98", "\xc3", "\xe2", "\xf0",
        // Continuation bytes and leads beyond 0xF4 start no sequence, even
        // with the bytes of one after them.
        "\x80\x90\x80\x80", "\xbf\x90\x80\x80", "\xf8\x90\x80\x80", "\xff\x80\x80\x80",
        "5 \xd7 4",  // × in Latin-2
    };
    for (const auto& text : texts) {
        // Kept byte for byte, to be refused where tokens are read.
        EXPECT_EQ(cli::utf8_from_locale(text), text) << text.size();
        EXPECT_EQ(cli::locale_from_utf8(text), std::nullopt) << text.size();
        EXPECT_EQ(cli::locale_from_utf8("1" + text + "2"), std::nullopt) << text.size();
    }
    // A byte that is no UTF-8 does not spoil the characters after it.
    EXPECT_EQ(cli::utf8_from_locale("\xff\xe2\x88\x9a"), "\xff\xe2\x88\x9a");
    EXPECT_EQ(cli::utf8_from_locale("\xe2\x88\xe2\x88\x9a"), "\xe2\x88\xe2\x88\x9a");
}

// In an ASCII locale a character beyond ASCII has no bytes.
TEST(LocaleText, ACharacterTheEncodingLacksIsRefused) {
    const CharacterLocale locale("C");
    ASSERT_TRUE(locale.ok());
    EXPECT_EQ(cli::locale_from_utf8("12 GCD 8"), "12 GCD 8");
    EXPECT_EQ(cli::locale_from_utf8("9 \xe2\x88\x9a"), std::nullopt);
    EXPECT_EQ(cli::locale_from_utf8("\xc3\x97"), std::nullopt);
}

// Sets an environment variable for the time of a test, and puts the one
// before back.
class Environment {
  public:
    Environment(const char* name, const char* value) : name_(name) {
        if (const char* previous = std::getenv(name)) {
            previous_ = previous;
        }
        setenv(name, value, 1);
    }
    ~Environment() {
        if (previous_) {
            setenv(name_, previous_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

  private:
    const char* name_;
    std::optional<std::string> previous_;
};

// A terminal whose locale names no encoding, or one that is not there, is
// taken for UTF-8, as at the prompt: messages reach it as they are, bytes
// that are no UTF-8 included. (Another encoding's test needs a locale made
// for it: the terminal test makes one.)
TEST(ForTerminal, ALocaleWithoutAnEncodingIsTakenForUtf8) {
    // U+10FFFF and U+FFFE are characters; a surrogate's bytes and a cut
    // sequence are not.
    const std::string message =
        "unknown token '\xc3\x97\xe2\x88\x9a\xf0\x9f\x98\x80\xff"
        "\xf4\x8f\xbf\xbf\xef\xbf\xbe\xed\xa0\x80\xe2\x88'";
    for (const char* name : {"C", "POSIX", "C.UTF-8", "xx_NO.SUCH-LOCALE"}) {
        const Environment locale("LC_ALL", name);
        EXPECT_EQ(cli::for_terminal(message), message) << name;
    }
}

// The prompt after the presses of a line on a fresh calculator.
std::string prompt_after(std::string_view line, bool unicode = true) {
    cli::Session session;
    session.press_line(line);
    return cli::pending_prompt(session.calculation().state(), unicode);
}

TEST(PendingPrompt, ShowsWhatIsPendingAsPresses) {
    const std::string twenty_one = "123456789012345678901";
    const struct {
        std::string line;
        bool unicode;
        std::string prompt;
    } cases[] = {
        {"", true, "> "},
        {"5", true, "> "},
        {"5 +", true, "5.0 + > "},
        {"9 sqrt", true, "9.0 √ > "},
        {"9 sqrt", false, "9.0 sqrt > "},
        {"2 x^y", false, "2.0 x^y > "},
        {"100 log", true, "100.0 log base > "},
        // Only a pending log waits for a base, whatever was pending before.
        {"100 log 9 sqrt", true, "9.0 √ > "},
        {"5 x!", true, "5.0 x! > "},
        {"12 GCD", true, "12 GCD > "},
        {"12 LCM 18 LCM", true, "12 LCM 18 LCM > "},
        {"1 GCD 2 GCD 3 LCM", true, "1 LCM (1 more) 3 LCM > "},
        {"1 GCD 2 GCD 3 GCD 4 GCD 5 GCD", true, "1 GCD (3 more) 5 GCD > "},
        {"12 LCM 3 x!", true, "12 GCD/LCM 3.0 x! > "},
        // A GCD pressed after an operation is what "=" evaluates; the
        // operation that its evaluation leaves behind has lost its operand.
        {"5 + 12 GCD", true, "12 GCD > "},
        {"9 sqrt 5 + =", true, "> "},
        {"0 - 7 = GCD", true, "-7 GCD > "},
        // Twenty digits are shown whole; more are cut after eight.
        {"12345678901234567890 GCD", true, "12345678901234567890 GCD > "},
        {twenty_one + " GCD", true, "12345678…(21 digits) GCD > "},
        {twenty_one + " GCD", false, "12345678...(21 digits) GCD > "},
        {"-" + twenty_one + " GCD", true, "-12345678…(21 digits) GCD > "},
        {"-12345678901234567890 GCD", true, "-12345678901234567890 GCD > "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(prompt_after(c.line, c.unicode), c.prompt) << c.line;
    }
}

// States no presses make: a part of a pending calculation without the rest
// shows nothing, and a log shows "base" only while it waits for one.
TEST(PendingPrompt, ShowsOnlyWhatIsWhollyPending) {
    using core::Label;
    const auto state = [](std::optional<int> first, std::optional<Label> function, bool waiting) {
        core::Calculation::State made;
        if (first) {
            made.first_number = *first;
        }
        made.advanced_function = function;
        made.waiting_for_base = waiting;
        return made;
    };
    const struct {
        std::string name;
        core::Calculation::State state;
        std::string prompt;
    } cases[] = {
        {"function without operand", state(std::nullopt, Label::root, false), "> "},
        {"operand alone", state(5, std::nullopt, false), "> "},
        {"log not waiting", state(100, Label::log, false), "100.0 log > "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cli::pending_prompt(c.state, true), c.prompt) << c.name;
    }
}

}  // namespace

// Every reason an answer "Error" comes with is a sentence for users: the math
// library's or the calculation's own, or one that the number model's inner
// text is told as. The reasons are those that a seeded random run of the
// whole vocabulary, and of numbers at its edges, produces.
TEST(Reasons, EveryReasonIsASentenceForUsers) {
    const std::string whole_number(4301, '9');
    const std::vector<std::string> vocabulary = {
        "0",   "1",   "2",   "3",   "4",      "5",      "6",         "7",     "8",   "9",
        ".",   "e",   "+",   "-",   "*",      "/",      "%",         "=",     "C",   "x!",
        "x^y", "√",   "log", "GCD", "LCM",    "⌫",      "esc",       "1e308", "inf", "nan",
        "-1",  "0.5", "170", "171", "1e-300", "-1e308", whole_number};
    const std::map<std::string, std::string, std::less<>> told = {
        // The number model's texts.
        {"division by zero", "Cannot divide by zero!"},
        {"power beyond the range of Real", "Result too large!"},
        {"quotient beyond the range of Real", "Result too large!"},
        {"Integer beyond the range of Real", "Result too large!"},
        {"Integer power too large to compute", "Result too large!"},
        {"NaN has no integer part", "Not a number!"},
        {"an infinity has no integer part", "Too large for a whole number!"},
        // The library's and the calculation's, told as they are.
        {"Cannot calculate an even root of a negative number!",
         "Cannot calculate an even root of a negative number!"},
        {"Cannot divide by zero!", "Cannot divide by zero!"},
        {"Cannot perform modulo with zero divisor", "Cannot perform modulo with zero divisor"},
        {"Exponent musí být přirozené číslo (včetně nuly)!",
         "Exponent musí být přirozené číslo (včetně nuly)!"},
        {"Factorial can only be calculated for non-negative integers!",
         "Factorial can only be calculated for non-negative integers!"},
        {"Factorial too large to compute", "Factorial too large to compute"},
        {"Logarithm base must be positive and not equal to 1!",
         "Logarithm base must be positive and not equal to 1!"},
        {"Logarithm can only be calculated for positive numbers!",
         "Logarithm can only be calculated for positive numbers!"},
        {"More than 4300 digits!", "More than 4300 digits!"},
        {"Not a number!", "Not a number!"},
        {"Not a whole number!", "Not a whole number!"},
        {"Too long to show: more than 4300 digits!", "Too long to show: more than 4300 digits!"},
    };
    std::mt19937 random(36);
    std::set<std::string> reasons;
    cli::Session session;
    for (int press = 0; press < 100000; ++press) {
        session.press_line(vocabulary[random() % vocabulary.size()]);
        if (session.entry() == "Error" && !session.calculation().failure().empty()) {
            reasons.insert(session.calculation().failure());
        }
    }
    // Those the run may miss, by the ways the number model's texts come.
    for (const std::string line : {"1e308 x^y 2 =", "nan x! =", "5 / 0 =", "2 x^y 100000 ="}) {
        cli::Session directed;
        directed.press_line(line);
        reasons.insert(directed.calculation().failure());
    }
    for (const char* text : {"power beyond the range of Real", "NaN has no integer part",
                             "an infinity has no integer part", "Cannot divide by zero!"}) {
        EXPECT_TRUE(reasons.contains(text)) << text;
    }
    for (const auto& reason : reasons) {
        const auto sentence = told.find(reason);
        ASSERT_NE(sentence, told.end()) << reason;
        EXPECT_EQ(cli::reason_for_users(reason), sentence->second) << reason;
    }
    // Each of the number model's texts is told as its sentence.
    for (const auto& [text, sentence] : told) {
        EXPECT_EQ(cli::reason_for_users(text), sentence) << text;
    }
}
