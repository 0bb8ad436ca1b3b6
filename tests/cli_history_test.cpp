// SPDX-License-Identifier: MIT
// The history file of calculator-cli: what is written, what is read back,
// what is kept, and what is refused.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "history_file.h"

namespace {

using namespace std::string_literals;
namespace fs = std::filesystem;

class HistoryFileTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "history-test.XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        path_ = (folder_ / "history").string();
    }
    void TearDown() override { fs::remove_all(folder_); }

    void write_file(const std::string& text) const {
        std::ofstream(path_, std::ios::binary) << text;
    }
    [[nodiscard]] std::string read_file() const {
        std::ifstream file(path_, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    fs::path folder_;
    std::string path_;
};

TEST_F(HistoryFileTest, EscapesAreReadAsLibeditWritesThem) {
    const struct {
        std::string written;
        std::string line;
    } cases[] = {
        {"7\\040+\\0402", "7 + 2"},
        {"\\\\", "\\"},
        {"\\0", "\0"s},
        {"\\11x", "\tx"},
        {"\\1018", "A8"},  // three octal digits at most
        {"\\08",
         "\0"
         "8"s},
        {"\\^A\\^?", "\x01\x7f"},
        {"\\M-a", "\xe1"},
        {"\\M^A\\M^?", "\x81\xff"},
        // Anything else keeps its backslash.
        {"a\\", "a\\"},
        {"\\x", "\\x"},
        {"\\^", "\\^"},
        {"\\M-", "\\M-"},
        {"\\M^", "\\M^"},
        {"\\M", "\\M"},
        {"\\8", "\\8"},
    };
    std::string text = "_HiStOrY_V2_\n";
    for (const auto& c : cases) {
        text += c.written + "\n";
    }
    write_file(text);
    cli::HistoryFile file(path_);
    const auto lines = file.load();
    ASSERT_EQ(lines.size(), std::size(cases));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i], cases[i].line) << cases[i].written;
    }
}

TEST_F(HistoryFileTest, LinesAreWrittenEscapedAndReadBack) {
    const std::vector<std::string> lines{"7 + 2 =", "\\", "a\tb\x7f", "!~\x1f", "\xe2\x88\x9a 9"};
    {
        cli::HistoryFile file(path_);
        EXPECT_TRUE(file.load().empty());
        for (const auto& line : lines) {
            file.append(line);
        }
    }
    EXPECT_EQ(
        read_file(),
        "_HiStOrY_V2_\n7\\040+\\0402\\040=\n\\\\\na\\011b\\177\n!~\\037\n\xe2\x88\x9a\\0409\n");
    cli::HistoryFile again(path_);
    EXPECT_EQ(again.load(), lines);
}

TEST_F(HistoryFileTest, FoldersAndFileAreTheUsersAlone) {
    const mode_t mask = ::umask(0);
    const fs::path deep = folder_ / "a" / "b";
    {
        cli::HistoryFile file((deep / "history").string());
        file.append("1");
    }
    ::umask(mask);
    for (const fs::path& folder : {folder_ / "a", deep}) {
        struct stat status = {};
        ASSERT_EQ(::stat(folder.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, 0700U) << folder;
    }
    struct stat status = {};
    ASSERT_EQ(::stat((deep / "history").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0600U);
}

TEST_F(HistoryFileTest, KeepsTheLastThousandLinesAndNoLongOnes) {
    // Lines of 4096 bytes once read are kept, longer ones not, however long
    // they are written.
    const std::string longest(4096, '7');
    const std::string escaped_longest = "\\040" + std::string(4095, '7');  // " 777..."
    std::string text = "_HiStOrY_V2_\n" + std::string(4097, '8') + "\n" + longest + "\n" + "\\040" +
                       std::string(4096, '7') + "\n" + escaped_longest + "\n" +
                       std::string(5 * 4096, '9') + "\n";
    for (int n = 0; n < 1001; ++n) {
        text += std::to_string(n) + "\n";
    }
    write_file(text);
    {
        cli::HistoryFile file(path_);
        const auto lines = file.load();
        ASSERT_EQ(lines.size(), 1000U);
        EXPECT_EQ(lines.front(), "1");
        EXPECT_EQ(lines.back(), "1000");
    }
    // Compacted to what was kept.
    std::string compacted = "_HiStOrY_V2_\n";
    for (int n = 1; n < 1001; ++n) {
        compacted += std::to_string(n) + "\n";
    }
    EXPECT_EQ(read_file(), compacted);

    // Every byte escaped: 16384 bytes in the file for 4096 read.
    std::string all_escaped;
    for (int n = 0; n < 4096; ++n) {
        all_escaped += "\\040";
    }
    write_file("_HiStOrY_V2_\n" + std::string(4097, '8') + "\n" + longest + "\n" + escaped_longest +
               "\n" + std::string(5 * 4096, '9') + "\n" + all_escaped + "\n" + all_escaped +
               "7\n5");
    {
        cli::HistoryFile file(path_);
        const auto lines = file.load();
        EXPECT_EQ(lines, (std::vector<std::string>{longest, " " + std::string(4095, '7'),
                                                   std::string(4096, ' '), "5"}));
    }
    EXPECT_EQ(read_file(),
              "_HiStOrY_V2_\n" + longest + "\n" + escaped_longest + "\n" + all_escaped + "\n5\n");

    // A file with nothing to drop is left as it is.
    write_file("_HiStOrY_V2_\n1\n2\n");
    {
        cli::HistoryFile file(path_);
        EXPECT_EQ(file.load(), (std::vector<std::string>{"1", "2"}));
        file.append(longest + "7");  // too long to keep
        file.append(longest);
    }
    EXPECT_EQ(read_file(), "_HiStOrY_V2_\n1\n2\n" + longest + "\n");
}

TEST_F(HistoryFileTest, AFileNotUnderstoodIsLeftAlone) {
    for (const std::string& text : {"no history\n"s, "_HiStOrY_V2_x\n1\n"s, "\n_HiStOrY_V2_\n"s}) {
        write_file(text);
        testing::internal::CaptureStderr();
        {
            cli::HistoryFile file(path_);
            EXPECT_TRUE(file.load().empty());
            file.append("1 + 1");
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "calculator-cli: cannot read the history " + path_ + "\n");
        EXPECT_EQ(read_file(), text);
    }
}

TEST_F(HistoryFileTest, APathThatIsNoFileOfTheUsersIsRefused) {
    const fs::path target = folder_ / "target";
    std::ofstream(target) << "_HiStOrY_V2_\nkept\n";
    fs::create_symlink(target, path_);
    testing::internal::CaptureStderr();
    {
        cli::HistoryFile file(path_);
        EXPECT_TRUE(file.load().empty());
        file.append("1");
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "calculator-cli: the history " + path_ +
                  " is no regular file of yours; no history is kept\n");
    // Made on its first write: refused then too.
    fs::remove(path_);
    testing::internal::CaptureStderr();
    {
        cli::HistoryFile file(path_);
        EXPECT_TRUE(file.load().empty());
        fs::create_symlink(target, path_);
        file.append("1");
        file.append("2");
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "calculator-cli: the history " + path_ +
                  " is no regular file of yours; no history is kept\n");
    std::ifstream kept(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "_HiStOrY_V2_\nkept\n");

    testing::internal::CaptureStderr();
    {
        cli::HistoryFile file("");
        EXPECT_TRUE(file.load().empty());
        file.append("1");
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "calculator-cli: no home folder for the history\n");
}

}  // namespace
