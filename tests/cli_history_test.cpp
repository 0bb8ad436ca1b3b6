// SPDX-License-Identifier: MIT
// The history file of calculator-cli: what is written, what is read back,
// what is kept, and what is refused.

// The test defines read() itself, which a fortified inline read() in
// <unistd.h> would clash with.
#undef _FORTIFY_SOURCE

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "history_file.h"

// Faults of the calls the history makes, injected by functions of the same
// names in this program, which the C library's give way to.
namespace {

// The C library's own definition of a function this program defines too.
template <typename Function>
Function* c_library(const char* name) {
    return reinterpret_cast<Function*>(::dlsym(RTLD_NEXT, name));
}

struct Faults {
    int write_error = 0;       // the next write fails with it
    int write_zeros = 0;       // so many writes write nothing
    int write_bytes = 0;       // the next write writes so many bytes only,
    int then_write_error = 0;  // and the one after it fails with this
    int read_error = 0;        // the next read fails with it
    int flock_error = 0;       // every flock fails with it
    int flock_interrupts = 0;  // so many flocks are interrupted first
    int fsync_error = 0;       // every fsync fails with it
    int fstat_error = 0;       // the next fstat fails with it
    int rename_error = 0;      // every rename fails with it
};
Faults faults;

// Runs once, at the next open, just before it: what the path names changes
// between the history's look at it and its open.
std::function<void(const char* path)> before_open;
// A descriptor the test holds until that open is done.
int held_until_opened = -1;
// How many opens there were. Trivially destroyed, as what is below, since
// opens may still come at exit, from a coverage build's counters.
int opens = 0;
// Applied to what each lstat finds.
void (*after_lstat)(struct stat& status) = nullptr;
// The user the history takes itself to run as, when not 0.
uid_t running_as = 0;
// Runs once, just after the next lock taken, while it is held.
void (*while_locked)() = nullptr;

// The monotonic clock, in nanoseconds, while the test holds it: it moves
// only while the history sleeps, and a sleep lasts at least until `woken`.
bool clock_held = false;
std::int64_t clock_now = 0;
std::int64_t woken = 0;

uid_t real_user() {
    uid_t real = 0;
    uid_t effective = 0;
    uid_t saved = 0;
    ::getresuid(&real, &effective, &saved);
    return effective;
}

}  // namespace

extern "C" uid_t geteuid() noexcept {
    return running_as != 0 ? running_as : real_user();
}

extern "C" int lstat(const char* path, struct stat* status) noexcept {
    const int result = ::fstatat(AT_FDCWD, path, status, AT_SYMLINK_NOFOLLOW);
    if (result == 0 && after_lstat) {
        after_lstat(*status);
    }
    return result;
}

extern "C" int open(const char* path, int flags, ...) {
    mode_t mode = 0;
    if ((flags & O_CREAT) != 0) {
        std::va_list arguments;
        va_start(arguments, flags);
        mode = static_cast<mode_t>(va_arg(arguments, int));
        va_end(arguments);
    }
    if (const auto change = std::exchange(before_open, nullptr)) {
        change(path);
    }
    ++opens;
    const int fd = ::openat(AT_FDCWD, path, flags, mode);
    if (held_until_opened >= 0) {
        ::close(std::exchange(held_until_opened, -1));
    }
    return fd;
}

extern "C" ssize_t write(int fd, const void* buffer, std::size_t size) {
    if (const int error = std::exchange(faults.write_error, 0); error != 0) {
        errno = error;
        return -1;
    }
    if (faults.write_zeros > 0) {
        --faults.write_zeros;
        errno = EINTR;  // left from before: a write of nothing sets none
        return 0;
    }
    if (const int bytes = std::exchange(faults.write_bytes, 0); bytes > 0) {
        size = std::min<std::size_t>(size, static_cast<std::size_t>(bytes));
        faults.write_error = std::exchange(faults.then_write_error, 0);
    }
    static const auto next = c_library<decltype(write)>("write");
    return next(fd, buffer, size);
}

extern "C" ssize_t read(int fd, void* buffer, std::size_t size) {
    if (const int error = std::exchange(faults.read_error, 0); error != 0) {
        errno = error;
        return -1;
    }
    static const auto next = c_library<decltype(read)>("read");
    return next(fd, buffer, size);
}

extern "C" int flock(int fd, int operation) {
    if (faults.flock_interrupts > 0) {
        --faults.flock_interrupts;
        errno = EINTR;
        return -1;
    }
    if (faults.flock_error != 0) {
        errno = faults.flock_error;
        return -1;
    }
    static const auto next = c_library<decltype(flock)>("flock");
    const int result = next(fd, operation);
    if (result == 0 && (operation & LOCK_UN) == 0 && while_locked != nullptr) {
        std::exchange(while_locked, nullptr)();
    }
    return result;
}

extern "C" int fstat(int fd, struct stat* status) noexcept {
    if (const int error = std::exchange(faults.fstat_error, 0); error != 0) {
        errno = error;
        return -1;
    }
    return ::fstatat(fd, "", status, AT_EMPTY_PATH);
}

extern "C" int fsync(int fd) {
    if (faults.fsync_error != 0) {
        errno = faults.fsync_error;
        return -1;
    }
    static const auto next = c_library<decltype(fsync)>("fsync");
    return next(fd);
}

extern "C" int clock_gettime(clockid_t clock, struct timespec* time) noexcept {
    if (clock == CLOCK_MONOTONIC && clock_held) {
        *time = {.tv_sec = static_cast<std::time_t>(clock_now / 1'000'000'000),
                 .tv_nsec = static_cast<long>(clock_now % 1'000'000'000)};
        return 0;
    }
    // The C library's own, which a 32-bit system built for a 64-bit time_t
    // names __clock_gettime64.
    static const auto next = [] {
        const auto time64 = c_library<decltype(clock_gettime)>("__clock_gettime64");
        return sizeof(std::time_t) > sizeof(long) && time64 != nullptr
                   ? time64
                   : c_library<decltype(clock_gettime)>("clock_gettime");
    }();
    return next(clock, time);
}

extern "C" int nanosleep(const struct timespec* requested, struct timespec* remaining) {
    if (clock_held) {
        clock_now = std::max(
            clock_now + requested->tv_sec * std::int64_t{1'000'000'000} + requested->tv_nsec,
            woken);
        return 0;
    }
    // The C library's own sleep, by a name this program leaves to it.
    if (const int error = ::clock_nanosleep(CLOCK_MONOTONIC, 0, requested, remaining); error != 0) {
        errno = error;
        return -1;
    }
    return 0;
}

extern "C" int rename(const char* from, const char* to) {
    if (faults.rename_error != 0) {
        errno = faults.rename_error;
        return -1;
    }
    return ::renameat(AT_FDCWD, from, AT_FDCWD, to);
}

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
    void TearDown() override {
        fs::remove_all(folder_);
        opens = 0;
        after_lstat = nullptr;
        running_as = 0;
    }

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
        {"\\\\12", "\\12"},
        {"\\0", "\0"s},
        {"\\11x", "\tx"},
        {"\\1018", "A8"},  // three octal digits at most
        {"\\08",
         "\0"
         "8"s},
        {"\\^A\\^?", "\x01\x7f"},
        {"\\^Ab",
         "\x01"
         "b"},
        {"\\M-a", "\xe1"},
        {"\\M-bc",
         "\xe2"
         "c"},
        {"\\M^A\\M^?", "\x81\xff"},
        {"\\M^Bc",
         "\x82"
         "c"},
        // Anything else keeps its backslash.
        {"a\\", "a\\"},
        {"\\x", "\\x"},
        {"\\xyz", "\\xyz"},
        {"\\!1", "\\!1"},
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

// Missing folders are made the user's alone; a folder that is there is taken
// as it is. What errno holds from before (here what isatty leaves on a pipe)
// is no failure.
TEST_F(HistoryFileTest, FoldersAndFileAreTheUsersAlone) {
    const fs::path shared = folder_ / "shared";
    ASSERT_EQ(::mkdir(shared.c_str(), 0755), 0);
    const struct {
        fs::path folder;
        mode_t mode;
        bool holds_a_history;
    } folders[] = {
        {folder_ / "a", 0700, false},
        {folder_ / "a" / "b", 0700, true},
        {folder_ / "c", 0700, true},
        {shared, 0755, true},
    };
    const mode_t mask = ::umask(0);
    testing::internal::CaptureStderr();
    for (const auto& f : folders) {
        if (f.holds_a_history) {
            cli::HistoryFile file((f.folder / "history").string());
            errno = ENOTTY;
            file.append("1");
        }
    }
    ::umask(mask);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    for (const auto& f : folders) {
        struct stat status = {};
        ASSERT_EQ(::stat(f.folder.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, f.mode) << f.folder;
        if (f.holds_a_history) {
            ASSERT_EQ(::stat((f.folder / "history").c_str(), &status), 0);
            EXPECT_EQ(status.st_mode & 07777, 0600U) << f.folder;
        }
    }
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

    // A file with nothing to drop is left as it is: the same file.
    write_file("_HiStOrY_V2_\n1\n2\n");
    struct stat before = {};
    ASSERT_EQ(::stat(path_.c_str(), &before), 0);
    {
        cli::HistoryFile file(path_);
        EXPECT_EQ(file.load(), (std::vector<std::string>{"1", "2"}));
        struct stat after = {};
        ASSERT_EQ(::stat(path_.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        file.append(longest + "7");  // too long to keep
        file.append(longest);
    }
    EXPECT_EQ(read_file(), "_HiStOrY_V2_\n1\n2\n" + longest + "\n");
}

// A path without a folder names a file in the working folder.
TEST_F(HistoryFileTest, APathWithoutAFolderIsTheWorkingFolders) {
    const fs::path before = fs::current_path();
    fs::current_path(folder_);
    {
        cli::HistoryFile file("history");
        file.append("1 + 1");
    }
    fs::current_path(before);
    EXPECT_EQ(read_file(), "_HiStOrY_V2_\n1\\040+\\0401\n");
}

// A folder of the path that cannot be made: the line is given up with the
// cause of the first that could not, and nothing is made.
TEST_F(HistoryFileTest, AFolderThatCannotBeMadeIsReportedWithItsCause) {
    std::ofstream(folder_ / "plain") << "1\n";
    fs::create_symlink(folder_ / "gone", folder_ / "dangling");
    ASSERT_EQ(::mkdir((folder_ / "read-only").c_str(), 0555), 0);
    // Root may write into any folder: the history runs as nobody then, who
    // may go through the test's folder. A root that cannot become nobody
    // tries no folder it may not write.
    const bool root = real_user() == 0;
    fs::permissions(folder_, fs::perms::group_exec | fs::perms::others_exec, fs::perm_options::add);
    const struct {
        const char* path;
        const char* cause;
    } cases[] = {
        {"plain/history", "Not a directory"},
        {"plain/a/b/history", "Not a directory"},
        // What a dangling link names is not made.
        {"dangling/history", "No such file or directory"},
        {"dangling/a/history", "No such file or directory"},
        {"read-only/a/b/history", "Permission denied"},
    };
    for (const auto& c : cases) {
        const bool as_nobody = root && ::setresuid(-1, 65534, -1) == 0;
        if (root && !as_nobody && std::string_view(c.cause) == "Permission denied") {
            continue;
        }
        const std::string path = (folder_ / c.path).string();
        testing::internal::CaptureStderr();
        cli::HistoryFile(path).append("1");
        const std::string warnings = testing::internal::GetCapturedStderr();
        if (as_nobody) {
            ASSERT_EQ(::setresuid(-1, 0, -1), 0);
        }
        EXPECT_EQ(warnings,
                  "calculator-cli: cannot write the history " + path + ": " + c.cause + "\n");
    }
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder_ / "gone")));
    EXPECT_TRUE(fs::is_empty(folder_ / "read-only"));
}

// The inode number of a file the test takes for another user's.
ino_t theirs = 0;

// What a compaction killed before its rename left is removed once the history
// is loaded: regular files of the user in its folder, named as its temporary
// files are (its name, a dot, and six ASCII letters or digits), and nothing
// else.
TEST_F(HistoryFileTest, TemporaryFilesOfAKilledCompactionAreRemoved) {
    write_file("_HiStOrY_V2_\n1\n");
    const struct {
        std::string name;
        bool removed;
    } files[] = {
        {"history.aZ09xY", true},
        {"history.000000", true},
        {"history.Abcdef", true},
        {"history.zzzzzz", true},
        {"history.09azAZ", true},
        {"history.aZ09x", false},
        {"history.aZ09xYz", false},
        // The characters beside each range, and a few more.
        {"history.aZ.9xY", false},
        {"history.aZ-9xY", false},
        {"history.aZ:9xY", false},
        {"history.aZ@9xY", false},
        {"history.aZ[9xY", false},
        {"history.aZ_9xY", false},
        {"history.aZ`9xY", false},
        {"history.aZ{9xY", false},
        {"history.aZ~9xY", false},
        {"history.\xc3\xa9\xc3\xa9\xc3\xa9", false},  // six bytes: three letters in UTF-8
        {"history.\x80\xff\xe1zzz", false},
        {"other.aZ09xY", false},
        {"historyXaZ09xY", false},
        {"xhistory.aZ09xY", false},
        {"sub/history.aZ09xY", false},
        {"history.theirs", false},
    };
    fs::create_directory(folder_ / "sub");
    for (const auto& file : files) {
        std::ofstream(folder_ / file.name) << "_HiStOrY_V2_\n";
    }
    struct stat status = {};
    ASSERT_EQ(::stat((folder_ / "history.theirs").c_str(), &status), 0);
    theirs = status.st_ino;
    after_lstat = [](struct stat& found) {
        if (found.st_ino == theirs) {
            found.st_uid = real_user() + 1;
        }
    };
    fs::create_directory(folder_ / "history.dir000");
    fs::create_symlink(folder_ / "other.aZ09xY", folder_ / "history.link00");
    EXPECT_EQ(cli::HistoryFile(path_).load(), std::vector<std::string>{"1"});
    for (const auto& file : files) {
        EXPECT_NE(fs::exists(folder_ / file.name), file.removed) << file.name;
    }
    EXPECT_TRUE(fs::is_directory(folder_ / "history.dir000"));
    EXPECT_TRUE(fs::is_symlink(folder_ / "history.link00"));
}

TEST_F(HistoryFileTest, AFileNotUnderstoodIsLeftAlone) {
    // The last: one line too long to hold, with no newline after it.
    for (const std::string& text : {"no history\n"s, "_HiStOrY_V2_x\n1\n"s, "\n_HiStOrY_V2_\n"s,
                                    std::string(5 * cli::HistoryFile::max_line_length, 'x')}) {
        write_file(text);
        testing::internal::CaptureStderr();
        {
            cli::HistoryFile file(path_);
            EXPECT_TRUE(file.load().empty());
            file.append("1 + 1");
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "calculator-cli: cannot read the history " + path_ +
                      ": not a history of calculator-cli\n");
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
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "calculator-cli: the history " + path_ +
                      " is no regular file of yours; no history is kept\n");
        testing::internal::CaptureStderr();
        file.append("1");
        // Not even once the path is free.
        fs::remove(path_);
        file.append("2");
        EXPECT_FALSE(fs::exists(path_));
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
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

    // A path that cannot be looked at.
    const std::string too_long = folder_.string() + "/" + std::string(5000, 'x');
    testing::internal::CaptureStderr();
    {
        cli::HistoryFile file(too_long);
        EXPECT_TRUE(file.load().empty());
        file.append("1");
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "calculator-cli: cannot read the history " + too_long + ": File name too long\n");

    testing::internal::CaptureStderr();
    {
        cli::HistoryFile file("");
        EXPECT_TRUE(file.load().empty());
        file.append("1");
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "calculator-cli: no home folder for the history\n");
}

// Another user's file is refused for what it is before it is opened: a user
// who may not open it is told whose it is, not that permission is denied.
TEST_F(HistoryFileTest, AnotherUsersFileIsNotOpened) {
    write_file("_HiStOrY_V2_\ntheirs\n");
    running_as = real_user() + 1;
    testing::internal::CaptureStderr();
    {
        cli::HistoryFile file(path_);
        EXPECT_TRUE(file.load().empty());
        file.append("1");
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "calculator-cli: the history " + path_ +
                  " is no regular file of yours; no history is kept\n");
    EXPECT_EQ(opens, 0);
    EXPECT_EQ(read_file(), "_HiStOrY_V2_\ntheirs\n");
}

// A file at the path with the locked file's inode number, but on another file
// system, is another file: the line is written to neither, and the path is
// looked at again once a poll (10 ms) until the lock's wait (5 s) is over.
TEST_F(HistoryFileTest, AFileOfTheSameInodeOnAnotherDeviceIsAnother) {
    write_file("_HiStOrY_V2_\nold\n");
    after_lstat = [](struct stat& status) {
        if (opens > 0) {
            ++status.st_dev;
        }
    };
    testing::internal::CaptureStderr();
    cli::HistoryFile(path_).append("2");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "calculator-cli: cannot write the history " + path_ +
                  ": replaced by other sessions meanwhile\n");
    EXPECT_EQ(read_file(), "_HiStOrY_V2_\nold\n");
    EXPECT_GT(opens, 3);
    EXPECT_LE(opens, 5000 / 10 + 1);
}

// What is at the path is looked at before it is opened, also when the first
// thing done is a write.
TEST_F(HistoryFileTest, NoFileOfTheUsersIsOpenedForAWrite) {
    const std::string refused = "calculator-cli: the history " + path_ +
                                " is no regular file of yours; no history is kept\n";
    ASSERT_EQ(::mkfifo(path_.c_str(), 0600), 0);
    testing::internal::CaptureStderr();
    cli::HistoryFile(path_).append("1");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), refused);
    fs::remove(path_);
    fs::create_directory(path_);
    testing::internal::CaptureStderr();
    cli::HistoryFile(path_).append("1");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), refused);
    EXPECT_TRUE(fs::is_empty(path_));
}

// Sessions that compact the file put a new one in its place while another
// waits for the old one's lock: the line goes to the file at the path once
// locked, however often it was replaced meanwhile.
TEST_F(HistoryFileTest, ALineGoesToTheFileThatIsAtThePathOnceLocked) {
    for (const int replaced : {1, 4}) {
        write_file("_HiStOrY_V2_\nold\n");
        int holder = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(holder, 0);
        ASSERT_EQ(::flock(holder, LOCK_EX), 0);
        testing::internal::CaptureStderr();
        std::thread writer([this] { cli::HistoryFile(path_).append("2"); });
        for (int n = 1; n <= replaced; ++n) {
            // The writer waits for the lock of the file it has opened.
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            const std::string replacement = path_ + ".new";
            std::ofstream(replacement) << "_HiStOrY_V2_\nnew " << n << "\n";
            const int next = ::open(replacement.c_str(), O_RDONLY | O_CLOEXEC);
            ASSERT_EQ(::flock(next, LOCK_EX), 0);
            ASSERT_EQ(::rename(replacement.c_str(), path_.c_str()), 0);
            ::close(holder);
            holder = next;
        }
        ::close(holder);
        writer.join();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << replaced;
        EXPECT_EQ(read_file(), "_HiStOrY_V2_\nnew " + std::to_string(replaced) + "\n2\n");
    }
}

// The locks another process gets on the file at `path`: 1 for a shared
// one, 2 for an exclusive one, both or neither.
int locks_for_another_process(const char* path) {
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
        int got = 0;
        if (fd >= 0 && ::flock(fd, LOCK_SH | LOCK_NB) == 0) {
            got |= 1;
            ::flock(fd, LOCK_UN);
        }
        if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            got |= 2;
        }
        ::_exit(fd >= 0 ? got : 4);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)
               ? WEXITSTATUS(status)
               : -1;
}

const char* probed_path = nullptr;
int probed_locks = -1;

// While a session reads or writes the file, another process can lock it
// neither way: no session reads a line half written, nor writes beside another.
TEST_F(HistoryFileTest, WhileInUseTheFileIsLockedAgainstEveryOtherLock) {
    write_file("_HiStOrY_V2_\nold\n");
    probed_path = path_.c_str();
    ASSERT_EQ(locks_for_another_process(probed_path), 3);  // free, both are had
    for (const bool writing : {false, true}) {
        probed_locks = -1;
        while_locked = [] { probed_locks = locks_for_another_process(probed_path); };
        if (writing) {
            cli::HistoryFile(path_).append("2");
        } else {
            EXPECT_EQ(cli::HistoryFile(path_).load(), std::vector<std::string>{"old"});
        }
        EXPECT_EQ(while_locked, nullptr);
        EXPECT_EQ(probed_locks, 0) << (writing ? "writing" : "reading");
    }
    EXPECT_EQ(read_file(), "_HiStOrY_V2_\nold\n2\n");
    EXPECT_EQ(locks_for_another_process(probed_path), 3);
}

// Interrupted and short writes and reads go on; a write of nothing, a lock
// that fails otherwise than by waiting, and a compaction that fails each give
// one warning with the cause, and leave the file as it was. Nothing more is
// written then.
TEST_F(HistoryFileTest, FailingCallsAreRetriedOrReported) {
    const std::string cannot = "calculator-cli: cannot write the history " + path_ + ": ";
    const struct {
        Faults faults;
        const char* cause;  // none: written
    } appends[] = {
        {{.write_error = EINTR}, nullptr},
        {{.write_bytes = 1}, nullptr},
        {{.write_bytes = 5}, nullptr},
        {{.flock_interrupts = 2}, nullptr},
        {{.write_zeros = 1}, "nothing was written"},
        {{.write_error = ENOSPC}, "No space left on device"},
        // The part written is taken back, or the next line would follow it.
        {{.write_bytes = 3, .then_write_error = ENOSPC}, "No space left on device"},
        {{.flock_error = ENOLCK}, "No locks available"},
        {{.fstat_error = EIO}, "Input/output error"},
    };
    for (const auto& c : appends) {
        write_file("_HiStOrY_V2_\n1\n");
        testing::internal::CaptureStderr();
        const auto start = std::chrono::steady_clock::now();
        faults = c.faults;
        {
            cli::HistoryFile file(path_);
            file.append("2 + 2");
            faults = {};
            file.append("3");
        }
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  c.cause == nullptr ? "" : cannot + c.cause + "\n");
        EXPECT_EQ(read_file(),
                  c.cause == nullptr ? "_HiStOrY_V2_\n1\n2\\040+\\0402\n3\n" : "_HiStOrY_V2_\n1\n");
    }

    std::string long_file = "_HiStOrY_V2_\n";
    for (int n = 0; n < 1001; ++n) {
        long_file += std::to_string(n) + "\n";
    }
    const struct {
        Faults faults;
        bool compacted;
        bool read;
        const char* cause;
    } loads[] = {
        {{.read_error = EINTR}, true, true, nullptr},
        {{.read_error = EIO}, false, false, "Input/output error"},
        {{.write_zeros = 1}, false, true, "nothing was written"},
        {{.write_error = ENOSPC}, false, true, "No space left on device"},
        {{.write_bytes = 3}, true, true, nullptr},
        {{.fsync_error = EIO}, false, true, "Input/output error"},
        {{.rename_error = EACCES}, false, true, "Permission denied"},
        // not read without the lock
        {{.flock_error = ENOLCK}, false, false, "No locks available"},
        {{.fstat_error = EOVERFLOW}, false, false, "Value too large for defined data type"},
    };
    for (const auto& c : loads) {
        write_file(long_file);
        testing::internal::CaptureStderr();
        faults = c.faults;
        std::vector<std::string> lines;
        {
            cli::HistoryFile file(path_);
            lines = file.load();
            faults = {};
            file.append("last");
        }
        const std::string warning =
            (c.read ? cannot : "calculator-cli: cannot read the history " + path_ + ": ") +
            (c.cause == nullptr ? "" : c.cause) + "\n";
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.compacted ? "" : warning);
        EXPECT_EQ(lines.size(), c.read ? 1000U : 0U);
        if (!lines.empty()) {
            EXPECT_EQ(lines.front(), "1");
        }
        // A session that could not compact the file writes nothing to it.
        EXPECT_EQ(read_file().size() + (c.compacted ? 2 - 5 : 0), long_file.size());
        // Nothing is left of a compaction that failed.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
    }
}

// A session that holds the lock for long is stuck: after five seconds the
// line is given up, with a warning, and the session goes on.
TEST_F(HistoryFileTest, AStuckLockIsWaitedForFiveSeconds) {
    write_file("_HiStOrY_V2_\n1\n");
    const int holder = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    cli::HistoryFile file(path_);
    testing::internal::CaptureStderr();
    const auto start = std::chrono::steady_clock::now();
    const std::clock_t processor_start = std::clock();
    file.append("2");
    const auto waited = std::chrono::steady_clock::now() - start;
    // Waiting, not spinning.
    EXPECT_LT(std::clock() - processor_start, CLOCKS_PER_SEC / 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "calculator-cli: cannot write the history " +
                                                          path_ + ": locked by another session\n");
    EXPECT_GE(waited, std::chrono::seconds(5));
    EXPECT_LT(waited, std::chrono::milliseconds(5900));
    ::close(holder);
    EXPECT_EQ(read_file(), "_HiStOrY_V2_\n1\n");
}

// The wait is over once five seconds have passed, not a poll later: a session
// whose sleep outlasts them (the machine suspended, say) gives up at once
// when it wakes, whether it waits for a lock or for a file no more replaced.
TEST_F(HistoryFileTest, TheWaitEndsAsFiveSecondsHavePassed) {
    constexpr std::int64_t start = 1000'000'000'000;
    clock_now = start;
    woken = start;
    clock_held = true;
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    // A sleep that passes by this test's nanosleep moves the clock; one that
    // does not would leave the history's wait without an end.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const bool slept_here = clock_now == start + 1'000'000;
    clock_held = false;
    if (now != std::chrono::nanoseconds(start)) {
        GTEST_SKIP() << "the C++ library's clock is not the C library's clock_gettime here";
    }
    if (!slept_here) {
        GTEST_SKIP() << "the C++ library's sleep does not go through nanosleep here";
    }
    write_file("_HiStOrY_V2_\n1\n");
    const int holder = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    for (const bool replaced : {false, true}) {
        if (replaced) {
            ::close(holder);
            after_lstat = [](struct stat& status) {
                if (opens > 0) {
                    ++status.st_dev;
                }
            };
        }
        testing::internal::CaptureStderr();
        clock_now = start;
        woken = start + 5'000'000'000;
        clock_held = true;
        cli::HistoryFile(path_).append("2");
        clock_held = false;
        EXPECT_EQ(
            testing::internal::GetCapturedStderr(),
            "calculator-cli: cannot write the history " + path_ + ": " +
                (replaced ? "replaced by other sessions meanwhile" : "locked by another session") +
                "\n");
        EXPECT_EQ(clock_now - start, 5'000'000'000) << replaced;
    }
    EXPECT_EQ(read_file(), "_HiStOrY_V2_\n1\n");
}

// The path replaced between the look at it and the open, by what it is
// refused for: the history is neither read from it nor written to it.
TEST_F(HistoryFileTest, APathReplacedBeforeItIsOpenedIsRefused) {
    const std::string stolen = "_HiStOrY_V2_\nstolen\n";
    const fs::path target = folder_ / "target";
    const struct {
        const char* name;
        std::function<void(const char* path)> replace;
    } cases[] = {
        {"symlink", [&](const char* path) { fs::create_symlink(target, path); }},
        // A FIFO with a line waiting in it, whose writer is gone once it is
        // opened: read, it gives the line.
        {"FIFO",
         [&](const char* path) {
             ASSERT_EQ(::mkfifo(path, 0600), 0);
             held_until_opened = ::openat(AT_FDCWD, path, O_RDWR | O_NONBLOCK | O_CLOEXEC);
             ASSERT_GE(held_until_opened, 0);
             ASSERT_EQ(::write(held_until_opened, stolen.data(), stolen.size()),
                       static_cast<ssize_t>(stolen.size()));
         }},
        {"file of another user",
         [&](const char* path) {
             std::ofstream(path) << stolen;
             ASSERT_EQ(::chown(path, 65534, 65534), 0);
         }},
    };
    const std::string refused = "calculator-cli: the history " + path_ +
                                " is no regular file of yours; no history is kept\n";
    for (const auto& c : cases) {
        if (std::string_view(c.name) == "file of another user" && ::geteuid() != 0) {
            continue;  // only root can give a file away
        }
        for (const bool first_run : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (first_run ? ", first run" : ""));
            std::ofstream(target) << stolen;
            fs::remove(path_);
            if (!first_run) {
                write_file("_HiStOrY_V2_\nmine\n");
            }
            testing::internal::CaptureStderr();
            {
                cli::HistoryFile file(path_);
                if (first_run) {
                    // Nothing there to load: the line is the first to open it.
                    EXPECT_TRUE(file.load().empty());
                }
                before_open = [&](const char* path) {
                    ASSERT_EQ(path, path_);
                    fs::remove(path);
                    c.replace(path);
                };
                if (!first_run) {
                    EXPECT_TRUE(file.load().empty());
                }
                file.append("1");
                before_open = nullptr;
                if (fs::is_regular_file(fs::symlink_status(path_))) {
                    EXPECT_EQ(read_file(), stolen);
                }
                // Given up on: not written once the path is free again.
                fs::remove(path_);
                file.append("2");
            }
            EXPECT_EQ(testing::internal::GetCapturedStderr(), refused);
            EXPECT_FALSE(fs::exists(fs::symlink_status(path_)));
            std::ifstream kept(target);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), stolen);
        }
    }
    ::close(std::exchange(held_until_opened, -1));
}

// Descriptor 0 is a descriptor like any other: closed, it is the one the
// history's next open or temporary file gets.
TEST_F(HistoryFileTest, DescriptorZeroIsUsedAsAnyOther) {
    const int input = ::fcntl(0, F_DUPFD_CLOEXEC, 3);
    ASSERT_GE(input, 0);
    const auto closed = [](int fd) { return ::fcntl(fd, F_GETFD) == -1 && errno == EBADF; };
    std::string long_file = "_HiStOrY_V2_\n";
    for (int n = 0; n < 1001; ++n) {
        long_file += std::to_string(n) + "\n";
    }
    for (const bool temporary_at_zero : {false, true}) {
        for (const bool compaction_fails : {false, true}) {
            SCOPED_TRACE(std::to_string(temporary_at_zero) + std::to_string(compaction_fails));
            write_file(long_file);
            testing::internal::CaptureStderr();
            ::close(0);
            if (temporary_at_zero) {
                // The file opened elsewhere leaves 0 to the temporary file.
                before_open = [](const char*) { ASSERT_EQ(::dup2(2, 0), 0); };
                held_until_opened = 0;
            }
            faults.fsync_error = compaction_fails ? EIO : 0;
            std::vector<std::string> lines;
            {
                cli::HistoryFile file(path_);
                lines = file.load();
                faults = {};
                EXPECT_TRUE(closed(0));
                file.append("last");
                EXPECT_TRUE(closed(0));
            }
            EXPECT_EQ(testing::internal::GetCapturedStderr(),
                      compaction_fails ? "calculator-cli: cannot write the history " + path_ +
                                             ": Input/output error\n"
                                       : "");
            ASSERT_EQ(lines.size(), 1000U);
            EXPECT_EQ(lines.front(), "1");
            // "last" appended, unless the compaction failed.
            EXPECT_EQ(read_file().size() + (compaction_fails ? 0 : 2 - 5), long_file.size());
            // Nothing is left of a compaction that failed.
            EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
            ASSERT_EQ(::dup2(input, 0), 0);
        }
    }
    ::close(input);
}

}  // namespace
