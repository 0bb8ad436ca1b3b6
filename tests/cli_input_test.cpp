// SPDX-License-Identifier: MIT
// calculator-cli's input: lines from a stream that may fail, and words
// written without blanks.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#include "cli/presses.h"
#include "line_reader.h"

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
        {"2e", {"2", "e"}},  // "e" is the label, not an exponent
        {"2e3", {"2", "e", "3"}},
        {"5+3esc4=", {"5", "+", "3", "esc", "4", "="}},  // "esc" is longer than "e"
        {"ee", {"e", "e"}},
        {"esqrt", {"e", "√"}},
        {"x!x^y", {"x!", "x^y"}},
        {"91back√=", {"9", "1", "⌫", "√", "="}},
        {"-5", {"-", "5"}},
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
        {"?", "?"},          {"1 2+x 3", "2+x"},
        {"sqrtx", "sqrtx"},  {"gcd", "gcd"},  // names are spelt exactly
        {"7/2= foo", "foo"}, {"1e3 Sqrt", "Sqrt"},
        {"7×6", "7×6"},      {"\xe2\x88", "\xe2\x88"},  // a cut "√"
        {"x", "x"},          {"x^", "x^"},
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

}  // namespace
