// SPDX-License-Identifier: MIT
#include "key_reader.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cwchar>

namespace cli {
namespace {

// What the handlers share with the reader. A handler only sets a flag, or
// does what is safe in a handler: the terminal's modes and the signal itself.
volatile std::sig_atomic_t typed_interrupt = 0;
volatile std::sig_atomic_t resized = 0;
volatile std::sig_atomic_t continued = 0;
// Whether the reader gave libedit a read broken by a Ctrl-C: the line is
// dropped then, whatever libedit made of it.
bool read_broken = false;
bool line_too_long = false;
std::size_t max_line_length = 0;

// The terminal's modes as the program found them: libedit changes them only
// while it edits a line.
struct FoundModes {
    termios modes{};
    bool known = false;
};
FoundModes found;

// libedit's modes for editing, as the reader found them at its first key of
// a line: put back after a stop that no handler of ours saw (SIGSTOP).
termios editing_modes{};
bool editing_modes_known = false;

void set_handler(int signal, void (*handler)(int), struct sigaction* previous) {
    struct sigaction action = {};
    action.sa_handler = handler;  // no SA_RESTART: the reader sees the signal
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, previous);
}

void unblock(int signal) {
    sigset_t only{};
    sigemptyset(&only);
    sigaddset(&only, signal);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
}

// Whether the terminal is this process's to set. In the background, the modes
// are the shell's, and setting them would stop the process (SIGTTOU) in the
// middle of its handler.
bool in_foreground() {
    return tcgetpgrp(STDIN_FILENO) == getpgrp();
}

// Puts the terminal back and ends the program by the signal, as if no handler
// had been there: its status is that of a process killed by it, and nobody
// else receives it.
extern "C" void on_ending(int signal) {
    if (found.known && in_foreground()) {
        tcsetattr(STDIN_FILENO, TCSANOW, &found.modes);
    }
    set_handler(signal, SIG_DFL, nullptr);
    unblock(signal);
    raise(signal);
}

// Ctrl-C, sent by the terminal's driver, drops the line; the same signal sent
// by a process ends the program.
extern "C" void on_interrupt(int signal, siginfo_t* info, void*) {
    if (info->si_code == SI_KERNEL) {
        typed_interrupt = 1;
    } else {
        on_ending(signal);
    }
}

// Stops this process alone with the terminal as it was found, and edits on in
// libedit's modes once continued.
extern "C" void on_stop(int signal) {
    const int saved_errno = errno;
    termios editing{};
    const bool editing_known = tcgetattr(STDIN_FILENO, &editing) == 0;
    if (found.known && in_foreground()) {
        tcsetattr(STDIN_FILENO, TCSADRAIN, &found.modes);
    }
    set_handler(signal, SIG_DFL, nullptr);
    unblock(signal);
    raise(signal);  // stopped here until continued
    set_handler(signal, on_stop, nullptr);
    // Continued in the background, the reader sets them once it may.
    if (editing_known && in_foreground()) {
        tcsetattr(STDIN_FILENO, TCSADRAIN, &editing);
    }
    continued = 1;
    errno = saved_errno;
}

extern "C" void on_continue(int) {
    continued = 1;
}

extern "C" void on_resize(int) {
    resized = 1;
}

// A continue or a resize shows the line again, in libedit's modes after a
// continue.
void redraw_if_asked(EditLine* editor) {
    if (continued != 0) {
        continued = 0;
        // Continued in the background, the job stops here (SIGTTOU) until it
        // is brought to the foreground, whose continue breaks the call.
        while (editing_modes_known && tcsetattr(STDIN_FILENO, TCSADRAIN, &editing_modes) != 0 &&
               errno == EINTR) {
        }
        el_set(editor, EL_REFRESH);
    }
    if (resized != 0) {
        resized = 0;
        el_resize(editor);
        el_set(editor, EL_REFRESH);
    }
}

// One character as libedit's own reader decodes it: by the locale, an
// invalid sequence dropped but for its last byte, which may start the next.
// The bytes of a character read so far stay while a signal is handled, as
// the rest may come after it. Returns 1, 0 at the end of input, -1 with
// errno on a failed read or a Ctrl-C.
int read_character(EditLine* editor, wchar_t* character) {
    char bytes[MB_LEN_MAX];
    std::size_t count = 0;
    while (true) {
        if (typed_interrupt != 0) {
            errno = EINTR;
            *character = L'\0';
            read_broken = true;
            return -1;
        }
        redraw_if_asked(editor);
        const ssize_t got = ::read(STDIN_FILENO, bytes + count, 1);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            *character = L'\0';
            return got == 0 ? 0 : -1;
        }
        ++count;
        while (count > 0) {
            std::mbstate_t state{};
            const std::size_t length = std::mbrtowc(character, bytes, count, &state);
            if (length <= count) {
                return 1;  // 0 for a NUL byte, as libedit reads it too
            }
            if (length == static_cast<std::size_t>(-2) && count < sizeof bytes) {
                break;  // more bytes to come
            }
            bytes[0] = bytes[count - 1];
            count = count > 1 ? 1 : 0;
        }
    }
}

// libedit's reader of keys. A Ctrl-C that came while libedit was busy
// between two reads ends the line as one typed during the read does.
extern "C" int read_key(EditLine* editor, wchar_t* key) {
    if (!editing_modes_known) {
        editing_modes_known = tcgetattr(STDIN_FILENO, &editing_modes) == 0;
    }
    while (true) {
        // In vi's keys, the end of an empty line ($, End) puts libedit's
        // cursor before its buffer, where the next character typed would
        // be written, and a failed n or N empties the line but leaves the
        // cursor where it was, past the line's end, where the next command
        // copies or deletes a negative count. el_cursor puts it back within
        // the line.
        if (el_wline(editor)->cursor < el_wline(editor)->buffer ||
            el_wline(editor)->cursor > el_wline(editor)->lastchar) {
            el_cursor(editor, -1);
        }
        const int got = read_character(editor, key);
        if (got != 1 || *key == L'\r' || *key == L'\n') {
            return got;
        }
        // A line longer than the limit is dropped whole, so its keys are no
        // longer stored; libedit's buffers stay within a few times the limit.
        const LineInfoW* line = el_wline(editor);
        if (line_too_long ||
            static_cast<std::size_t>(line->lastchar - line->buffer) >= max_line_length) {
            line_too_long = true;
            continue;
        }
        return 1;
    }
}

}  // namespace

EditingSignals::EditingSignals() {
    if (!found.known) {
        found.known = tcgetattr(STDIN_FILENO, &found.modes) == 0;
    }
    typed_interrupt = 0;
    read_broken = false;
    line_too_long = false;
    editing_modes_known = false;
    for (std::size_t i = 0; i < signals.size(); ++i) {
        const int signal = signals[i];
        struct sigaction action = {};
        sigemptyset(&action.sa_mask);
        if (signal == SIGINT) {
            action.sa_sigaction = on_interrupt;
            action.sa_flags = SA_SIGINFO;
        } else {
            action.sa_handler = signal == SIGTSTP    ? on_stop
                                : signal == SIGCONT  ? on_continue
                                : signal == SIGWINCH ? on_resize
                                                     : on_ending;
        }
        sigaction(signal, nullptr, &previous_[i]);
        if (signal == SIGINT || previous_[i].sa_handler != SIG_IGN) {
            sigaction(signal, &action, nullptr);
        }
    }
}

EditingSignals::~EditingSignals() {
    for (std::size_t i = 0; i < signals.size(); ++i) {
        sigaction(signals[i], &previous_[i], nullptr);
    }
}

bool EditingSignals::interrupted() {
    return read_broken;
}

bool EditingSignals::too_long() {
    return line_too_long;
}

void read_keys_of(EditLine* editor, std::size_t max_length) {
    max_line_length = max_length;
    el_set(editor, EL_GETCFN, read_key);
}

}  // namespace cli
