// SPDX-License-Identifier: MIT
// calculator-cli's input: lines from a stream that may fail, and words
// written without blanks.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "cli/presses.h"
#include "core/numbertext.h"
#include "line_reader.h"
#include "mathsrc/errors.h"
#include "words.h"

namespace {

// A stream that hands out the given chunks, one per read, then fails with
// `error` (or ends, for 0).
cli::LineReader::Source scripted(std::vector<std::string> chunks, int error) {
    return [chunks = std::move(chunks), error, next = std::size_t{0}](
               char* buffer, std::size_t size) mutable -> std::ptrdiff_t {
        if (next == chunks.size()) {
            if (error == 0) {
                return 0;
            }
            errno = error;
            return -1;
        }
        const std::string& chunk = chunks[next++];
        EXPECT_LE(chunk.size(), size);
        std::memcpy(buffer, chunk.data(), chunk.size());
        return static_cast<std::ptrdiff_t>(chunk.size());
    };
}

using Status = cli::LineReader::Status;

struct Read {
    Status status;
    std::string line;
};

std::vector<Read> read_all(cli::LineReader& reader) {
    std::vector<Read> reads;
    std::string line;
    while (true) {
        const Status status = reader.next(line);
        reads.push_back({status, status == Status::line ? line : ""});
        if (status == Status::end || status == Status::error || reads.size() > 10) {
            return reads;
        }
    }
}

TEST(LineReader, AReadErrorEndsTheInputWhateverWasReadBefore) {
    struct Case {
        std::vector<std::string> chunks;
        std::vector<Read> reads;
    };
    const std::vector<Case> cases{
        {{}, {{Status::error, ""}}},
        {{"1 + 2 =\n"}, {{Status::line, "1 + 2 ="}, {Status::error, ""}}},
        // A partial line is not handed on as if the input had ended.
        {{"1 + 2 =\n3 +"}, {{Status::line, "1 + 2 ="}, {Status::error, ""}}},
        {{"1 + 2 =\n", "3 + 4"}, {{Status::line, "1 + 2 ="}, {Status::error, ""}}},
    };
    for (const auto& c : cases) {
        cli::LineReader reader(scripted(c.chunks, EIO), 100);
        const auto reads = read_all(reader);
        ASSERT_EQ(reads.size(), c.reads.size()) << c.chunks.size();
        for (std::size_t i = 0; i < reads.size(); ++i) {
            EXPECT_EQ(reads[i].status, c.reads[i].status) << i;
            EXPECT_EQ(reads[i].line, c.reads[i].line) << i;
        }
        EXPECT_EQ(reader.error(), EIO);
        // And it stays failed.
        std::string line;
        EXPECT_EQ(reader.next(line), Status::error);
    }
    // The errno of the failed read is kept; one that leaves errno alone
    // still fails, as an I/O error. Nothing is read after the failure.
    for (const auto& failure : {std::pair{0, EIO}, {EPERM, EPERM}, {EBADF, EBADF}}) {
        const int set = failure.first;
        const int kept = failure.second;
        errno = EINVAL;
        int reads = 0;
        cli::LineReader reader(
            [set, &reads](char* buffer, std::size_t) -> std::ptrdiff_t {
                if (reads++ > 0) {
                    std::memcpy(buffer, "5\n", 2);
                    return 2;
                }
                if (set != 0) {
                    errno = set;
                }
                return -1;
            },
            100);
        std::string line;
        EXPECT_EQ(reader.next(line), Status::error) << set;
        EXPECT_EQ(reader.error(), kept) << set;
        EXPECT_EQ(reader.next(line), Status::error) << set;
        EXPECT_EQ(reads, 1) << set;
    }
}

TEST(LineReader, LinesArriveInChunksOfAnySize) {
    cli::LineReader reader(scripted({"7 / ", "2 =\n1", "\n\n", "5"}, 0), 100);
    const auto reads = read_all(reader);
    const std::vector<std::string> lines{"7 / 2 =", "1", "", "5"};
    ASSERT_EQ(reads.size(), lines.size() + 1);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(reads[i].status, Status::line);
        EXPECT_EQ(reads[i].line, lines[i]);
    }
    EXPECT_EQ(reads.back().status, Status::end);
}

// The presses of a line, as label texts, with "esc" for the Escape key.
std::vector<std::string> labels_of(const std::vector<cli::Press>& presses) {
    std::vector<std::string> labels;
    for (const auto& press : presses) {
        labels.push_back(press.escape ? "esc" : press.label);
    }
    return labels;
}

// A line longer than the limit is skipped to its line feed or the input's
// end, wherever the chunks break it; one as long as the limit is kept.
TEST(LineReader, LinesBeyondTheLimitAreSkippedToTheirEnd) {
    cli::LineReader reader(scripted({"12345\n123456\n", "1234", "567\n7\n", "123456"}, 0), 5);
    const auto reads = read_all(reader);
    const std::vector<Status> statuses{Status::line, Status::too_long, Status::too_long,
                                       Status::line, Status::too_long, Status::end};
    ASSERT_EQ(reads.size(), statuses.size());
    for (std::size_t i = 0; i < reads.size(); ++i) {
        EXPECT_EQ(reads[i].status, statuses[i]) << i;
    }
    EXPECT_EQ(reads[0].line, "12345");
    EXPECT_EQ(reads[3].line, "7");
    // Nothing of a skipped line is handed on.
    cli::LineReader split(scripted({"123", "456\n"}, 0), 5);
    std::string line;
    EXPECT_EQ(split.next(line), Status::too_long);
    EXPECT_EQ(line, "");
    // Nor is the memory of what it had grown to kept.
    cli::LineReader grown(scripted({std::string(900, '1'), std::string(200, '1') + "\n"}, 0), 1000);
    EXPECT_EQ(grown.next(line), Status::too_long);
    EXPECT_EQ(line, "");
    EXPECT_LT(line.capacity(), 900U);
}

// A descriptor at its end reads 0 bytes, whatever errno held before.
TEST(LineReader, DescriptorSourceEndsAtTheEnd) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ASSERT_EQ(::write(ends[1], "7\n", 2), 2);
    ::close(ends[1]);
    int waits = 0;
    const auto source = cli::descriptor_source(ends[0], [&waits] {
        ++waits;
        errno = EINTR;
    });
    char buffer[8];
    EXPECT_EQ(source(buffer, sizeof buffer), 2);
    EXPECT_EQ(source(buffer, sizeof buffer), 0);
    EXPECT_EQ(waits, 2);
    ::close(ends[0]);
}

TEST(Words, AreSplitIntoTokensByLongestMatch) {
    struct Case {
        const char* word;
        std::vector<std::string> presses;
    };
    const std::vector<Case> cases{
        {"7/2=", {"7", "/", "2", "="}},
        {"12GCD18=", {"1", "2", "GCD", "1", "8", "="}},
        {"2^10=", {"2", "x^y", "1", "0", "="}},
        {"1558!=", {"1", "5", "5", "8", "x!", "="}},
        {"9sqrt=", {"9", "√", "="}},
        {"7*6=", {"7", "*", "6", "="}},
        {"1.5.5+2", {"1", ".", "5", ".", "5", "+", "2"}},
        // An exponent counts with its digits only; elsewhere "e" is the label.
        {"2e", {"2", "e"}},
        {"2e3", {"2e3"}},
        {"2E3", {"2E3"}},
        {"2e3e", {"2e3", "e"}},
        {"e3", {"e", "3"}},
        {"2e+", {"2", "e", "+"}},
        {"2e-3*4", {"2e-3", "*", "4"}},
        {"1e+16+1=", {"1e+16", "+", "1", "="}},
        {"1e3esc", {"1e3", "esc"}},
        {"2esqrt", {"2", "e", "√"}},
        {"1.2.3e5", {"1", ".", "2", ".", "3", "e", "5"}},  // the run is longer than "1.2"
        {"5*inf=", {"5", "*", "inf", "="}},
        {"Infinity-nan", {"Infinity", "-", "nan"}},
        {"1_000+1", {"1_000", "+", "1"}},
        {"5+3esc4=", {"5", "+", "3", "esc", "4", "="}},  // "esc" is longer than "e"
        {"ee", {"e", "e"}},
        {"esqrt", {"e", "√"}},
        {"x!x^y", {"x!", "x^y"}},
        {"91back√=", {"9", "1", "⌫", "√", "="}},
        {"5-3", {"5", "-", "3"}},
        // A sign and a number, on the empty entry of a fresh calculator: one paste.
        {"-5", {"-5"}},
        {"+.5", {"+.5"}},
        {"-1e+16", {"-1e+16"}},
        {"-inf", {"-inf"}},
        {"-3*", {"-", "3", "*"}},
        {"-.", {"-", "."}},
        {"-1.2.3", {"-", "1", ".", "2", ".", "3"}},
        {"--3", {"-", "-", "3"}},
        // A sign alone is its button only, however the line goes on.
        {"-", {"-"}},
        {"5 - 3 =", {"5", "-", "3", "="}},
        {"+ 2", {"+", "2"}},
        {"C7%2=", {"C", "7", "%", "2", "="}},
        {"8LCM6log2=", {"8", "LCM", "6", "log", "2", "="}},
        {"=12", {"=", "1", "2"}},
        // Words that are tokens today stay those tokens.
        {"esc", {"esc"}},
        {"x^y", {"x^y"}},
        {"back", {"⌫"}},
        {"12.5", {"1", "2", ".", "5"}},
    };
    for (const auto& c : cases) {
        const cli::ParsedLine line = cli::parse_line(c.word);
        EXPECT_FALSE(line.unknown_token) << c.word;
        EXPECT_EQ(labels_of(line.presses), c.presses) << c.word;
        EXPECT_FALSE(cli::first_unknown_token(c.word)) << c.word;
    }
}

TEST(Words, ThatCannotBeSplitAreOneUnknownToken) {
    struct Case {
        const char* line;
        const char* unknown;
    };
    const std::vector<Case> cases{
        {"7?", "7?"},  // "?" is no token on the command line
        {"?", "?"},
        {"1 2+x 3", "2+x"},
        {"sqrtx", "sqrtx"},
        {"gcd", "gcd"},  // names are spelt exactly
        {"7/2= foo", "foo"},
        {"1e3 Sqrt", "Sqrt"},
        {"7×6", "7×6"},
        {"\xe2\x88", "\xe2\x88"},  // a cut "√"
        {"x", "x"},
        {"x^", "x^"},
        // Numbers are read as the entry is: no other spelling starts one.
        {"2E", "2E"},
        {"1__0", "1__0"},
        {"1_", "1_"},
        {"_1", "_1"},
        {"1e_5", "1e_5"},
        {"infinit", "infinit"},
        {"-in", "-in"},
        {"0x10", "0x10"},
    };
    for (const auto& c : cases) {
        const cli::ParsedLine line = cli::parse_line(c.line);
        EXPECT_EQ(line.unknown_token, c.unknown) << c.line;
        EXPECT_TRUE(line.presses.empty()) << c.line;
        EXPECT_EQ(cli::first_unknown_token(c.line), c.unknown) << c.line;
    }
}

TEST(Words, SplitOrNotDriveTheSameCalculation) {
    struct Case {
        const char* line;
        const char* entry;
    };
    const std::vector<Case> cases{
        {"7/2=", "3.5"},   {"12GCD18=", "6"}, {"2^10=", "1024.0"},
        {"9sqrt=", "3.0"}, {"7*6=", "42.0"},  {"5+3esc4=", "9.0"},
    };
    for (const auto& c : cases) {
        cli::Session session;
        session.press_line(c.line);
        EXPECT_EQ(session.entry(), c.entry) << c.line;
    }
}

TEST(Words, ALineWithAnUnknownWordPressesNothingHoweverLong) {
    // Tokens beyond the kept reading, before and after the unknown word.
    std::string plus_ones;
    for (std::size_t i = 0; i <= cli::Session::max_read_parts; ++i) {
        plus_ones += "+1";
    }
    struct Case {
        std::vector<std::string> lines;
        std::optional<std::string> unknown;
        const char* entry;
    };
    const std::vector<Case> cases{
        {{"1 + 2 =", "3 x"}, "x", "5"},
        {{"5 " + plus_ones + " =", "9"}, std::nullopt, "2.09"},  // 1 + 1 = at the end
        {{"5 " + plus_ones + " =", "?"}, "?", "5"},
        {{"5 " + plus_ones + " x ="}, "x", "5"},
        {{"12 GCD -18 " + plus_ones}, std::nullopt, "1"},
    };
    for (const auto& c : cases) {
        cli::Session session;
        session.press_line("5");
        const std::vector<std::string_view> lines(c.lines.begin(), c.lines.end());
        const auto unknown = session.enter(lines);
        EXPECT_EQ(unknown ? std::optional<std::string>(*unknown) : std::nullopt, c.unknown)
            << c.lines.front().substr(0, 20);
        EXPECT_EQ(session.entry(), c.entry) << c.lines.front().substr(0, 20);
        if (!c.unknown) {
            cli::Session pressed;
            pressed.press_line("5");
            for (const auto line : lines) {
                pressed.press_line(line);
            }
            EXPECT_EQ(pressed.entry(), session.entry());
        }
    }
}

TEST(Words, ThatReadAsNumbersAreEnteredAsAPasteWouldBe) {
    struct Case {
        const char* line;
        const char* entry;
    };
    const std::vector<Case> cases{
        {"-3 * 2 =", "-6.0"},
        {"5 -3 =", "2.0"},  // "5-3" is no number: 5 - 3
        {"+5 * 2 =", "10.0"},
        {"-0 * 1 =", "-0.0"},
        {"1 + -3 =", "-2.0"},
        {"2 * -1e-3 =", "-0.002"},
        {"5 = -3 =", "2.0"},
        {"12 GCD -18 =", "6"},
        {"-inf + 1 =", "-inf"},
        {"5 / 0 = -3", "Error3"},  // "Error-3" is no number: "-" on "Error"
        // "1e" and "-5" make "1e-5", a number.
        {"1e+16 back back back -5", "1e-5"},
        {"1e+16 + 1 =", "1e+16"},
        {"2e3 + 1 =", "2001.0"},
        {"3 2e3", "32e3"},
        {"2.5e-300", "2.5e-300"},
        {"2e", "2.718281828459045"},
        {"e3", "2.7182818284590453"},
        // Only a sign makes a paste: "e5" would read as a number after "2".
        {"2 e5", "2.7182818284590455"},
        // Only a whole word is a paste; on an empty entry the "-" does nothing.
        {"-3*2=", "6.0"},
        {"-1e3-1=", "999.0"},
    };
    for (const auto& c : cases) {
        cli::Session session;
        session.press_line(c.line);
        EXPECT_EQ(session.entry(), c.entry) << c.line;
        const cli::ParsedLine line = cli::parse_line(c.line);
        ASSERT_FALSE(line.unknown_token) << c.line;
        cli::Session pressed;
        pressed.press_all(line.presses);
        EXPECT_EQ(pressed.entry(), c.entry) << c.line;
    }
}

TEST(Words, OneTokenIsItsPresses) {
    const struct {
        const char* token;
        std::optional<std::vector<std::string>> presses;
    } cases[] = {
        {"12.5", std::vector<std::string>{"1", "2", ".", "5"}},
        {"sqrt", std::vector<std::string>{"√"}},
        {"!", std::vector<std::string>{"x!"}},
        {"esc", std::vector<std::string>{"esc"}},
        {"?", std::nullopt},  // the help button has no token
        {"7/2", std::nullopt},
        {"1e5", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto presses = cli::presses_of(c.token);
        ASSERT_EQ(presses.has_value(), c.presses.has_value()) << c.token;
        if (presses) {
            EXPECT_EQ(labels_of(*presses), *c.presses) << c.token;
        }
    }
}

// The tokens that a splitter finds in a word, each followed by a blank;
// "none" where none starts.
std::string tokens_of(const cli::WordSplitter& splitter, std::string_view word) {
    std::string tokens;
    while (!word.empty()) {
        const cli::WordToken token = splitter.first_token(word);
        if (token.kind == cli::WordToken::Kind::none) {
            return "none";
        }
        tokens.append(word.substr(0, token.length)).append(" ");
        word.remove_prefix(token.length);
    }
    return tokens;
}

TEST(WordSplitter, FindsTheLongestNameWhateverOrderTheNamesComeIn) {
    const struct {
        const char* word;
        const char* tokens;
    } cases[] = {
        // "1x" is a name longer than the number "1".
        {"abcab", "abc ab "}, {"abab", "ab ab "}, {"bca", "bc a "},
        {"escab", "esc ab "}, {"ee", "e e "},     {"e2e3esc", "e 2e3 esc "},
        {"1x2", "1x 2 "},     {"12x", "none"},    {"abcd", "none"},
    };
    std::vector<std::string_view> names{"", "1x", "a", "ab", "abc", "bc", "e", "esc"};
    std::sort(names.begin(), names.end());
    int orders = 0;
    do {
        const cli::WordSplitter splitter(names);
        for (const auto& c : cases) {
            ASSERT_EQ(tokens_of(splitter, c.word), c.tokens) << c.word << " order " << orders;
        }
        ++orders;
    } while (std::next_permutation(names.begin(), names.end()));
    EXPECT_EQ(orders, 40320);
}

TEST(WordSplitter, TellsWhatKindOfTokenStartsAText) {
    using Kind = cli::WordToken::Kind;
    const std::vector<std::string_view> names{"e", "esc", "1x"};
    const cli::WordSplitter splitter(names);
    const struct {
        const char* text;
        Kind kind;
        std::size_t length;
        bool reads_as_number;
    } cases[] = {
        {"12.5+", Kind::digits, 4, true}, {"1.2.3", Kind::digits, 5, false},
        {".", Kind::digits, 1, false},    {"2e3e", Kind::number, 3, true},
        {"inf5", Kind::number, 3, true},  {"1x", Kind::name, 2, false},
        {"esc2", Kind::name, 3, false},   {"x", Kind::none, 0, false},
    };
    for (const auto& c : cases) {
        const cli::WordToken token = splitter.first_token(c.text);
        EXPECT_EQ(token.kind, c.kind) << c.text;
        EXPECT_EQ(token.length, c.length) << c.text;
        EXPECT_EQ(token.reads_as_number, c.reads_as_number) << c.text;
    }
}

// The longest start of the text that parse_real accepts, not counting one
// that starts with a sign.
std::size_t longest_number_read(std::string_view text) {
    if (text.empty() || text.front() == '+' || text.front() == '-') {
        return 0;
    }
    for (std::size_t length = text.size(); length > 0; --length) {
        try {
            static_cast<void>(core::parse_real(text.substr(0, length)));
            return length;
        } catch (const mathsrc::InvalidValueError&) {
        }
    }
    return 0;
}

TEST(Words, ANumberIsTheLongestStartThatTheEntryReadsAsANumber) {
    const struct {
        const char* text;
        std::size_t length;
    } cases[] = {
        {"", 0},          {"2e", 1},      {"2e+", 1},  {"2e+5", 4},  {"7.", 2},
        {".5", 2},        {".", 0},       {"..5", 0},  {"1.2.3", 3}, {"1e1_0", 5},
        {"1_000_0", 7},   {"1_.5", 1},    {"1__0", 1}, {"_1", 0},    {"1.e5x", 4},
        {"infinity5", 8}, {"INFINIT", 3}, {"NaN", 3},  {"na", 0},    {"-5", 0},
        {"+5", 0},        {"e5", 0},      {"E", 0},    {"5E-3-", 4}, {"0x10", 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cli::number_length(c.text), c.length) << c.text;
    }
    // Nothing beyond the text is read, though it may go on in memory.
    EXPECT_EQ(cli::number_length(std::string_view("1_2").substr(0, 2)), 1U);
    EXPECT_EQ(cli::number_length(std::string_view("1e5").substr(0, 2)), 1U);
    EXPECT_EQ(cli::number_length(std::string_view("12").substr(0, 1)), 1U);
    EXPECT_EQ(cli::number_length(std::string_view("1.5").substr(0, 1)), 1U);
    EXPECT_EQ(cli::number_length(std::string_view("1.25").substr(0, 3)), 3U);
    EXPECT_EQ(cli::number_length(std::string_view("infinity").substr(0, 5)), 3U);
    EXPECT_EQ(cli::number_length(std::string_view("nan").substr(0, 2)), 0U);
    // Any case, "A" included.
    for (const char* word : {"NAN", "nAn", "NaN", "INFINITY", "iNfInItY"}) {
        EXPECT_EQ(cli::number_length(word), std::string_view(word).size()) << word;
    }
    // Against the parser itself, on texts made of what numbers are made of.
    constexpr std::string_view alphabet = "0123456789.._eE+-inftyaINFx";
    std::mt19937 random(2718);
    std::uniform_int_distribution<std::size_t> length(0, 10);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    for (int i = 0; i < 30000; ++i) {
        std::string text(length(random), ' ');
        for (char& c : text) {
            c = alphabet[pick(random)];
        }
        ASSERT_EQ(cli::number_length(text), longest_number_read(text)) << text;
    }
}

}  // namespace
