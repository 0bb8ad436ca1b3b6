// SPDX-License-Identifier: MIT
#pragma once

// The keys typed at the terminal, read for libedit, and the signals that come
// while a line is edited: handled here rather than by libedit, whose own
// handler sends each signal on to the whole process group.

#include <histedit.h>

#include <array>
#include <csignal>
#include <cstddef>

namespace cli {

// While it lives, a line is being edited: Ctrl-C typed drops the line, a
// signal that ends the program (INT sent to it, TERM, HUP, QUIT) or stops it
// (TSTP) first puts back the terminal's modes as they were when the first
// one was made, and the line is redrawn after a stop and on a resize. A
// signal the program was started ignoring, but INT, stays ignored.
class EditingSignals {
  public:
    EditingSignals();
    ~EditingSignals();
    EditingSignals(const EditingSignals&) = delete;
    EditingSignals& operator=(const EditingSignals&) = delete;

    // Whether a Ctrl-C broke a read of the line, which drops it; whether the
    // line grew longer than the limit given to read_keys_of, so that what
    // libedit gives is a part.
    [[nodiscard]] static bool interrupted();
    [[nodiscard]] static bool too_long();

  private:
    static constexpr std::array signals{SIGINT,  SIGTERM, SIGHUP,  SIGQUIT,
                                        SIGTSTP, SIGCONT, SIGWINCH};
    std::array<struct sigaction, signals.size()> previous_{};
};

// Makes `editor` read its keys through this file's reader, which gives libedit
// at most `max_length` characters of a line: a key beyond them makes the line
// too long, and then every key but Enter and Ctrl-C is dropped.
void read_keys_of(EditLine* editor, std::size_t max_length);

}  // namespace cli
