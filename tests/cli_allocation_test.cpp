// SPDX-License-Identifier: MIT
// Memory as behaviour in calculator-cli: what a session keeps of its reading
// (counted by this program's operator new) and what a loaded history holds.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/presses.h"
#include "failing_allocator.h"
#include "history_file.h"

namespace {

// The bytes operator new is asked for while a calculation of `tokens`
// clearing words is entered into a new session.
std::size_t bytes_entering(std::size_t tokens) {
    std::string line;
    for (std::size_t i = 0; i < tokens; ++i) {
        line += "C ";
    }
    cli::Session session;
    const std::size_t before = bytes_allocated;
    EXPECT_FALSE(session.enter(line));
    return bytes_allocated - before;
}

// The reading kept to be pressed is bounded: a calculation of any length
// holds no more of it than one of 4096 tokens does.
TEST(CliAllocation, AReadingKeptIsBounded) {
    (void)bytes_entering(1);  // what is made once per program
    const std::size_t bounded = bytes_entering(4096);
    EXPECT_GT(bounded, 0u);
    EXPECT_EQ(bytes_entering(4097), bounded);
    EXPECT_EQ(bytes_entering(409600), bounded);
}

// The lines loaded are held in room reserved for them alone: 1000 lines, not
// the 1024 that a vector grown line by line would hold.
TEST(CliAllocation, ALoadedHistoryHoldsItsLinesAlone) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("cli-allocation-" + std::to_string(::getpid()));
    std::filesystem::create_directory(folder);
    const std::string path = (folder / "history").string();
    {
        std::ofstream file(path, std::ios::binary);
        file << "_HiStOrY_V2_\n";
        for (int i = 0; i < 1000; ++i) {
            file << i << "\n";
        }
    }
    const std::vector<std::string> lines = cli::HistoryFile(path).load();
    std::filesystem::remove_all(folder);
    ASSERT_EQ(lines.size(), 1000u);
    EXPECT_EQ(lines.capacity(), 1000u);
}

}  // namespace
