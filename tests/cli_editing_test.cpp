// SPDX-License-Identifier: MIT
// Lines edited through edit_lines, as a job of a small shell with job control
// on a pseudo-terminal of the test's own, or with a pipe for standard input:
// what on_line is given, what the terminal's modes are while the job is
// stopped and after it goes on, and which signals it leaves as it found them.

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utmp.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "interactive.h"

namespace {

using namespace std::chrono_literals;

// Generous: a sanitizer's or an emulator's run is many times slower.
constexpr auto patience = 20s;
constexpr std::size_t limit = 10;
constexpr std::array handled{SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT, SIGWINCH};

extern "C" void marker(int) {}

struct Start {
    bool piped = false;       // standard input a pipe, the terminal still the controlling one
    bool directory = false;   // standard input a folder, whose reads fail
    bool ignoring = false;    // started with INT and TERM ignored, HUP caught
    bool elsewhere = false;   // standard output and error another terminal
    bool early_stop = false;  // stopped as the reader first looks at the modes
};

// A stop that comes after libedit has set its modes for editing and before
// the reader has looked at them, made to come just there: in the job, the
// first look at the terminal after its modes were set so raises SIGTSTP.
// Functions of the same names in this program, which the C library's give
// way to.
bool stop_at_first_look = false;
bool set_for_editing = false;

template <typename Function>
Function* c_library(const char* name) {
    return reinterpret_cast<Function*>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int tcsetattr(int fd, int when, const termios* modes) {
    const int result = c_library<int(int, int, const termios*)>("tcsetattr")(fd, when, modes);
    set_for_editing = result == 0 && (modes->c_lflag & ICANON) == 0;
    return result;
}

extern "C" int tcgetattr(int fd, termios* modes) {
    if (stop_at_first_look && set_for_editing) {
        stop_at_first_look = false;
        ::raise(SIGTSTP);
    }
    return c_library<int(int, termios*)>("tcgetattr")(fd, modes);
}

namespace {

// What the shell is asked to do by a signal: the job to the background
// (SIGUSR1) or to the foreground (SIGUSR2).
volatile std::sig_atomic_t asked = 0;
extern "C" void ask(int signal) {
    asked = signal;
}

bool same_modes(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

void put(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

// The job: edits lines, tells the test each on_line call ("+line", "-" for
// a line too long) and the status ("=0", with " changed" when a signal's
// disposition is not as it was before).
[[noreturn]] void edit(const Start& how, int reports, int input, int display) {
    ::setpgid(0, 0);
    std::signal(SIGTTOU, SIG_IGN);
    ::tcsetpgrp(STDIN_FILENO, ::getpgrp());
    for (const int signal : handled) {
        std::signal(signal, SIG_DFL);
    }
    std::signal(SIGTTOU, SIG_DFL);
    if (how.piped) {
        ::dup2(input, STDIN_FILENO);
    } else if (how.directory) {
        ::dup2(::open("/", O_RDONLY | O_DIRECTORY), STDIN_FILENO);
    }
    if (how.elsewhere) {
        ::dup2(display, STDOUT_FILENO);
        ::dup2(display, STDERR_FILENO);
    }
    if (how.ignoring) {
        std::signal(SIGINT, SIG_IGN);
        std::signal(SIGTERM, SIG_IGN);
        std::signal(SIGHUP, marker);
    }
    stop_at_first_look = how.early_stop;
    std::array<struct sigaction, handled.size()> before{};
    for (std::size_t i = 0; i < handled.size(); ++i) {
        sigaction(handled[i], nullptr, &before[i]);
    }
    put(reports, "@" + std::to_string(::getpid()) + "\n");
    const int status =
        cli::edit_lines([](bool) { return std::string("> "); },
                        [&](std::optional<std::string_view> line) {
                            put(reports, line ? "+" + std::string(*line) + "\n" : "-\n");
                        },
                        limit);
    bool changed = false;
    for (std::size_t i = 0; i < handled.size(); ++i) {
        struct sigaction now = {};
        sigaction(handled[i], nullptr, &now);
        changed = changed || now.sa_handler != before[i].sa_handler;
    }
    put(reports, "=" + std::to_string(status) + (changed ? " changed" : "") + "\n");
    ::_exit(0);
}

class Editing : public ::testing::Test {
  protected:
    void SetUp() override {
        char name[] = "/tmp/cli_editing_XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        home_ = name;
    }

    void TearDown() override {
        // The job only while it is still the shell's: a pid reaped may be
        // another process's by now.
        if (editor_ > 0 && parent() == session_) {
            ::kill(editor_, SIGKILL);
        }
        if (session_ > 0) {
            ::kill(session_, SIGKILL);
            ::waitpid(session_, nullptr, 0);
        }
        for (const int fd : {master_, display_, reports_, input_}) {
            if (fd >= 0) {
                ::close(fd);
            }
        }
        std::filesystem::remove_all(home_);
    }

    // The shell: a session on the terminal that starts the job in a process
    // group of its own, in the foreground, and waits for it to end.
    void start(const Start& how = {}) {
        const winsize size{24, 80, 0, 0};
        int terminal = -1;
        int display = -1;
        ASSERT_EQ(::openpty(&master_, &terminal, nullptr, nullptr, &size), 0);
        ASSERT_EQ(::openpty(&display_, &display, nullptr, nullptr, &size), 0);
        ASSERT_EQ(::tcgetattr(terminal, &found_), 0);
        int reports[2];
        int input[2];
        ASSERT_EQ(::pipe(reports), 0);
        ASSERT_EQ(::pipe(input), 0);
        ::setenv("XDG_STATE_HOME", home_.c_str(), 1);
        ::setenv("HOME", home_.c_str(), 1);
        ::setenv("TERM", "xterm", 1);
        ::setenv("LC_ALL", "C.UTF-8", 1);
        session_ = ::fork();
        ASSERT_GE(session_, 0);
        if (session_ == 0) {
            for (const int end : {master_, display_, reports[0], input[1]}) {
                ::close(end);
            }
            ::login_tty(terminal);
            const pid_t job = ::fork();
            if (job == 0) {
                edit(how, reports[1], input[0], display);
            }
            struct sigaction action = {};
            action.sa_handler = ask;
            sigemptyset(&action.sa_mask);
            sigaction(SIGUSR1, &action, nullptr);
            sigaction(SIGUSR2, &action, nullptr);
            std::signal(SIGTTOU, SIG_IGN);
            int status = 0;
            while (::waitpid(job, &status, 0) < 0 && errno == EINTR) {
                ::tcsetpgrp(STDIN_FILENO, asked == SIGUSR1 ? ::getpgrp() : job);
            }
            ::_exit(0);
        }
        ::close(terminal);
        ::close(display);
        ::close(reports[1]);
        ::close(input[0]);
        reports_ = reports[0];
        input_ = input[1];
        const std::string pid = report();
        ASSERT_TRUE(pid.starts_with("@")) << pid;
        editor_ = std::stoi(pid.substr(1));
    }

    // Reads what the terminal shows and what the job tells, until `done`.
    bool pump(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + patience;
        for (bool finished = false; !finished;) {
            finished = done();
            if (!finished && std::chrono::steady_clock::now() > end) {
                return false;
            }
            // Once done, what is there already is read too.
            std::array<pollfd, 3> fds{pollfd{master_, POLLIN, 0}, pollfd{display_, POLLIN, 0},
                                      pollfd{reports_, POLLIN, 0}};
            ::poll(fds.data(), fds.size(), finished ? 0 : 10);
            std::array<char, 4096> chunk{};
            for (std::size_t i = 0; i < fds.size(); ++i) {
                if ((fds[i].revents & (POLLIN | POLLHUP)) != 0) {
                    const ssize_t got = ::read(fds[i].fd, chunk.data(), chunk.size());
                    if (got > 0) {
                        (i < 2 ? shown_ : told_)
                            .append(chunk.data(), static_cast<std::size_t>(got));
                    }
                }
            }
        }
        return true;
    }

    // The next thing the job tells, or "" when it tells nothing in time.
    std::string report() {
        if (!pump([&] { return told_.find('\n') != std::string::npos; })) {
            return "";
        }
        const std::size_t end = told_.find('\n');
        std::string line = told_.substr(0, end);
        told_.erase(0, end + 1);
        return line;
    }

    // The job's fields in /proc after its name: its state, then its parent.
    [[nodiscard]] std::string stat() const {
        std::ifstream file("/proc/" + std::to_string(editor_) + "/stat");
        const std::string text((std::istreambuf_iterator<char>(file)), {});
        const std::size_t after = text.rfind(") ");
        return after == std::string::npos ? "? 0" : text.substr(after + 2);
    }

    [[nodiscard]] char state() const { return stat()[0]; }

    // How often the job gave up the processor: it does so as it stops.
    [[nodiscard]] long switches() const {
        std::ifstream file("/proc/" + std::to_string(editor_) + "/status");
        long total = 0;
        for (std::string line; std::getline(file, line);) {
            if (line.find("ctxt_switches:") != std::string::npos) {
                total += std::atol(line.c_str() + line.find(':') + 1);
            }
        }
        return total;
    }

    [[nodiscard]] pid_t parent() const { return std::atoi(stat().c_str() + 2); }

    [[nodiscard]] termios modes() const {
        termios now{};
        ::tcgetattr(master_, &now);
        return now;
    }

    // Until the job waits for a key with libedit's modes set.
    bool reading() {
        return pump([&] { return (modes().c_lflag & ICANON) == 0 && state() == 'S'; });
    }

    bool stopped() {
        return pump([&] { return state() == 'T'; });
    }

    // Until the terminal shows `text`, counting from what was shown last.
    bool shows(std::string_view text) {
        const bool found = pump([&] { return shown_.find(text) != std::string::npos; });
        shown_.erase(0, found ? shown_.find(text) + text.size() : 0);
        return found;
    }

    // Asks the shell to put the job in the foreground or the background.
    bool foreground(bool wanted) {
        ::kill(session_, wanted ? SIGUSR2 : SIGUSR1);
        return pump([&] { return (::tcgetpgrp(master_) == editor_) == wanted; });
    }

    void type(std::string_view keys) {
        ASSERT_TRUE(reading()) << shown_;
        put(master_, keys);
    }

    // For another start in the same test.
    void restart() {
        TearDown();
        SetUp();
        session_ = editor_ = master_ = display_ = reports_ = input_ = -1;
        shown_.clear();
        told_.clear();
    }

    std::string home_;
    pid_t session_ = -1;
    pid_t editor_ = -1;
    int master_ = -1;   // the terminal the job reads
    int display_ = -1;  // the one it shows its lines on, when elsewhere
    int reports_ = -1;
    int input_ = -1;
    termios found_{};
    std::string shown_;
    std::string told_;
};

// Keys typed, each ending a line, and what on_line is given: at most 10
// characters are kept, a character decoded as libedit decodes one.
TEST_F(Editing, LinesAsTyped) {
    const std::vector<std::pair<std::string_view, std::string_view>> lines{
        {"0123456789\r", "+0123456789"},
        {"01234567890\r", "-"},
        {"0123456789ab\n", "-"},
        {"12\n", "+12"},
        // An invalid sequence is dropped but for its last byte; a lone
        // invalid byte is dropped.
        {"C 1\xe2"
         "2 =\r",
         "+C 12 ="},
        {"C 3\xff"
         "4 =\r",
         "+C 34 ="},
        {"9 \xe2\x88\x9a\r", "+9 \xe2\x88\x9a"},
        {"\x04", "=0"},
    };
    start();
    for (const auto& [keys, told] : lines) {
        type(keys);
        EXPECT_EQ(report(), told) << keys;
    }
}

// Stopped by Ctrl-Z, twice on the same line, the job leaves the terminal as
// it found it, even though this shell does not put its own modes back; by
// SIGSTOP too, and continued, it edits on in its own modes, and shows the
// line again once only.
TEST_F(Editing, StopsAndGoesOn) {
    for (const bool elsewhere : {false, true}) {
        if (elsewhere) {
            restart();
        }
        start({.elsewhere = elsewhere});
        type("C 4");
        ASSERT_TRUE(shows("C 4"));
        ASSERT_TRUE(reading());
        const termios editing = modes();
        for (const bool typed : {true, true, false}) {
            if (typed) {
                put(master_, "\x1a");
            } else {
                ::kill(editor_, SIGSTOP);
            }
            ASSERT_TRUE(stopped());
            if (typed) {
                EXPECT_TRUE(same_modes(modes(), found_)) << "Ctrl-Z";
            } else {
                ::tcsetattr(master_, TCSANOW, &found_);  // as a shell does
            }
            ::kill(editor_, SIGCONT);
            EXPECT_TRUE(shows("C 4")) << typed;
            ASSERT_TRUE(reading());
            EXPECT_TRUE(same_modes(modes(), editing)) << typed;
            type("4");
            EXPECT_TRUE(shows("4"));
            ASSERT_TRUE(reading());
            EXPECT_EQ(shown_.find("> "), std::string::npos) << shown_;
        }
        type("\r");
        EXPECT_EQ(report(), "+C 4444");
    }
}

// Stopped in the background, where the terminal is the shell's, the job
// leaves it alone; brought back, it edits on.
TEST_F(Editing, StoppedInTheBackground) {
    start();
    type("C 8");
    ASSERT_TRUE(shows("C 8"));
    ASSERT_TRUE(reading());
    const termios editing = modes();
    ASSERT_TRUE(foreground(false));
    ::kill(editor_, SIGTSTP);
    ASSERT_TRUE(stopped());
    EXPECT_TRUE(same_modes(modes(), editing));
    ASSERT_TRUE(foreground(true));
    ::kill(editor_, SIGCONT);
    EXPECT_TRUE(shows("C 8"));
    type("\r");
    EXPECT_EQ(report(), "+C 8");
}

// Stopped by Ctrl-Z, continued in the background, where it stops again as
// soon as it would set the terminal's modes, and then brought to the
// foreground, the job edits on in libedit's modes.
TEST_F(Editing, ContinuedInTheBackgroundThenBroughtBack) {
    start();
    type("C 6");
    ASSERT_TRUE(shows("C 6"));
    ASSERT_TRUE(reading());
    const termios editing = modes();
    put(master_, "\x1a");
    ASSERT_TRUE(stopped());
    ASSERT_TRUE(foreground(false));
    const long before = switches();
    ::kill(editor_, SIGCONT);
    // Stopped again, after it ran.
    ASSERT_TRUE(pump([&] { return state() == 'T' && switches() > before; }));
    EXPECT_TRUE(same_modes(modes(), found_));
    ASSERT_TRUE(foreground(true));
    ::kill(editor_, SIGCONT);
    ASSERT_TRUE(reading()) << "the terminal's modes after the continue are not libedit's";
    EXPECT_TRUE(same_modes(modes(), editing));
    type("6\r");
    EXPECT_EQ(report(), "+C 66");
}

// Stopped after libedit set its modes and before the reader saw them, the
// job leaves the terminal as found, and once continued edits in libedit's
// modes all the same, not in those the terminal has after the stop; also
// with the answers on another terminal.
TEST_F(Editing, StoppedBeforeTheFirstKey) {
    for (const bool elsewhere : {false, true}) {
        restart();
        start({.elsewhere = elsewhere, .early_stop = true});
        ASSERT_TRUE(stopped());
        EXPECT_TRUE(same_modes(modes(), found_));
        ::kill(editor_, SIGCONT);
        type("C 5\r");
        EXPECT_EQ(report(), "+C 5");
    }
}

// Resized, the job shows the line again once, for the new width.
TEST_F(Editing, Resized) {
    start();
    type("C 7");
    ASSERT_TRUE(shows("C 7"));
    ASSERT_TRUE(reading());
    const winsize narrow{24, 8, 0, 0};
    ::ioctl(master_, TIOCSWINSZ, &narrow);
    EXPECT_TRUE(shows("C 7"));
    type("7777");
    ASSERT_TRUE(pump([&] { return std::count(shown_.begin(), shown_.end(), '7') == 4; }));
    ASSERT_TRUE(reading());
    // At the margin, libedit moves on to the next line itself (on an xterm,
    // by a space and a backspace).
    EXPECT_NE(shown_.find(" \b"), std::string::npos) << shown_;
    EXPECT_EQ(shown_.find("> "), std::string::npos) << shown_;
    type("\r");
    EXPECT_EQ(report(), "+C 77777");
}

// A signal the job was started ignoring stays ignored while a line is
// edited, but Ctrl-C, which drops the line; and each signal's disposition is
// as before once edit_lines returns.
TEST_F(Editing, Dispositions) {
    start({.ignoring = true});
    type("C 9");
    ASSERT_TRUE(shows("C 9"));
    ASSERT_TRUE(reading());
    ::kill(editor_, SIGTERM);
    type("\x03");
    ASSERT_TRUE(shows("> "));
    type("C 1\r");
    EXPECT_EQ(report(), "+C 1");
    type("\x04");
    EXPECT_EQ(report(), "=0");
}

// Without a terminal to read, libedit reads through the same reader: what
// comes before the end of the input is a line, also after a signal left
// errno at EINTR; a Ctrl-C typed drops the line and reading goes on; a read
// that fails ends.
TEST_F(Editing, Piped) {
    struct Case {
        Start how;
        std::string_view bytes;
        int signal;  // sent to the job, or typed as Ctrl-C
        std::vector<std::string> told;
    };
    const std::vector<Case> cases{
        {{.piped = true}, "C 5\nC 6", 0, {"+C 5", "+C 6", "=0"}},
        {{.piped = true}, "C 5\nC 6", SIGCONT, {"+C 5", "+C 6", "=0"}},
        {{.piped = true}, "C 5\nC 6", SIGWINCH, {"+C 5", "+C 6", "=0"}},
        {{.piped = true}, "C 7", SIGINT, {"=0"}},
        {{.directory = true}, "", 0, {"=0"}},
    };
    for (const Case& row : cases) {
        restart();
        start(row.how);
        put(input_, row.bytes);
        // Until the job has read them all and waits for more.
        ASSERT_TRUE(row.how.directory || pump([&] {
                        int left = 0;
                        return (::ioctl(input_, FIONREAD, &left) != 0 || left == 0) &&
                               state() == 'S';
                    }));
        // The end of the input comes once the signal was handled, which
        // redraws the line, or drops it and starts the next after a Ctrl-C.
        shown_.clear();
        if (row.signal == SIGINT) {
            put(master_, "\x03");
            ASSERT_TRUE(pump([&] { return shown_.find('\n') != std::string::npos; }));
        } else if (row.signal != 0) {
            ::kill(editor_, row.signal);
            ASSERT_TRUE(pump([&] { return !shown_.empty(); }));
        }
        ::close(input_);
        input_ = -1;
        std::vector<std::string> told;
        while (told.empty() || !told.back().starts_with("=")) {
            told.push_back(report());
            if (told.back().empty()) {
                break;
            }
        }
        EXPECT_EQ(told, row.told) << row.bytes << " " << row.signal;
    }
}

}  // namespace
