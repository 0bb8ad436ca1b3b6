// SPDX-License-Identifier: MIT
// calculator-cli: the calculator's rules without a window.

#include <gmp.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/presses.h"
#include "cli/version.h"
#include "core/numbertext.h"
#include "interactive.h"
#include "line_reader.h"
#include "locale_text.h"
#include "pending.h"
#include "printable.h"
#include "reasons.h"

namespace {

constexpr std::string_view usage_before_labels = R"(Usage: calculator-cli [--] [TOKEN...]
       calculator-cli < presses.txt
       calculator-cli --help | --version

Presses the calculator's buttons and prints what the display shows.

With tokens, presses them in order on a fresh calculator and prints the entry.
Without, reads standard input: the tokens of each line, separated by blanks
or written together (see below), drive one calculator that lives across lines,
and the entry is printed as soon as each line has arrived; a byte-order mark
at the start of the input is skipped.

Options count only before the first token: "--" ends them, and after a token
every argument is a token, so 'calculator-cli 3 -- 5 =' is 3 - - 5 = and
gives -2.0, as the line "3 -- 5 =" does.

At a terminal (standard input and output both) there is a prompt, line
editing and a history of 1000 lines, kept in
${XDG_STATE_HOME:-~/.local/state}/calculator/history. Ctrl-C drops the line
being typed; Ctrl-D ends, with status 0. Messages to a terminal are written
in its encoding.

Tokens:
)";

// The labels' tokens come between the two.
constexpr std::string_view usage_after_labels =
    R"(  esc                       the Escape key: clears the entry, keeps the calculation
  12.5                      a run of digits and points: the presses of its characters
  1e+16 2.5e-300 inf        a number as printed: its text, entered at once

The minus sign − (U+2212), as web pages write it, reads as -.

A word that reads as a number with its sign, such as -3 or -1e+16, is
entered as a paste would be: taken when the entry it makes reads as a
number, else split, so '-3 * 2 =' is -6.0 and '5 -3 =' is 5 - 3.

A word that is no token is split into tokens from its start, each the longest
that fits: a number without a sign (its exponent counts only with digits), a
run of digits and points, or a name. So '7/2=' is 7 / 2 =, '2e3' is the
number 2000 and '2e' is 2 e; "e" is the label wherever no number reads. A
word that cannot be split is one unknown token.

Quote "*" ('7*6=', or 7 '*' 6 =): the shell replaces an unquoted * with the
names of the files in the folder.

A line with an unknown token is not applied; the token is reported on
standard error, with a character that shows as nothing or as a blank written
as its code point (\u{00A0} for a no-break space). A line longer than
16777216 bytes (16 MiB) is refused the same way.
Input holding a NUL byte is no text: reading stops there.

Each answer "Error" comes with its reason on standard error, after the
number of its line when it answers one of the input:
  calculator-cli: line 3: Cannot divide by zero!

Exit status:
  0    every line was applied
  1    reading or writing failed, or memory ran out
  2    a line was not applied, or the input is no text
  141  standard output was closed by its reader (a broken pipe)
)";

// The longest line of presses read; longer ones are refused, so that a
// line never costs more than a small multiple of this in memory.
constexpr std::size_t max_line_length = 16 << 20;

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

enum Status { ok = 0, failure = 1, not_applied = 2, broken_pipe = 128 + 13 };

[[noreturn]] void fail(const char* what, int error_number) {
    std::fprintf(stderr, "calculator-cli: %s: %s\n", what, std::strerror(error_number));
    std::exit(failure);
}

[[noreturn]] void write_failed(int error_number) {
    if (error_number == EPIPE) {
        std::_Exit(broken_pipe);  // the reader has gone; nothing to report
    }
    fail("cannot write standard output", error_number);
}

// Everything goes through here, so that a failed write ends the program.
void write(std::string_view text) {
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) {
        write_failed(errno);
    }
}

void finish_output() {
    if (std::fflush(stdout) != 0) {
        write_failed(errno);
    }
}

void print_entry(const cli::Session& session) {
    write(session.entry());
    // A character alone: half the cost of a second fwrite on every line.
    if (std::fputc('\n', stdout) == EOF) {
        write_failed(errno);
    }
}

// A message that may hold text beyond ASCII: the user's, or the math
// library's, which is Czech. At a terminal it is written in the terminal's
// encoding, as the prompt is.
void report(std::string_view message) {
    std::string line = "calculator-cli: ";
    line += message;
    line += '\n';
    if (isatty(STDERR_FILENO) == 1) {
        line = cli::for_terminal(line);
    }
    std::fputs(line.c_str(), stderr);
}

void report_unknown(std::string_view token) {
    report("unknown token '" + cli::printable(token) + "'");
}

// 64 bits: a 32-bit long wraps after 2^31 lines, some 20 minutes of a
// coprocess's input; this outlasts any.
using LineNumber = std::uint64_t;

// Why the answer is "Error", on one line; `number` is the line's, 0 for the
// arguments.
void report_failure(const cli::Session& session, LineNumber number) {
    const std::string& failure = session.calculation().failure();
    if (failure.empty() || session.entry() != "Error") {
        return;
    }
    const std::string reason(cli::reason_for_users(failure));
    finish_output();  // the answer first, where both streams meet
    report(number > 0 ? "line " + std::to_string(number) + ": " + reason : reason);
}

void report_too_long(LineNumber number) {
    std::fprintf(stderr, "calculator-cli: line %" PRIu64 " is longer than %zu bytes\n", number,
                 max_line_length);
}

// GMP cannot recover from a failed allocation; end with a message rather
// than the abort it would make of it.
[[noreturn]] void out_of_memory() {
    static constexpr char message[] = "calculator-cli: out of memory\n";
    std::fwrite(message, 1, sizeof message - 1, stderr);
    std::_Exit(failure);
}

void* gmp_allocate(std::size_t size) {
    void* p = std::malloc(size);
    if (p == nullptr) {
        out_of_memory();
    }
    return p;
}

void* gmp_reallocate(void* old, std::size_t, std::size_t size) {
    void* p = std::realloc(old, size);
    if (p == nullptr) {
        out_of_memory();
    }
    return p;
}

void gmp_free(void* p, std::size_t) {
    std::free(p);
}

int run_tokens(std::vector<std::string> tokens) {
    cli::Session session;
    for (auto& token : tokens) {
        core::to_ascii_minus(token);
    }
    const std::vector<std::string_view> words(tokens.begin(), tokens.end());
    if (const auto unknown = session.enter(words)) {
        report_unknown(*unknown);
        print_entry(session);
        return not_applied;
    }
    print_entry(session);
    report_failure(session, 0);
    return ok;
}

// Applies a line of presses, or reports why not; false then.
bool apply_line(cli::Session& session, std::string& line, LineNumber number) {
    if (line.size() > max_line_length) {
        report_too_long(number);
        return false;
    }
    core::to_ascii_minus(line);
    if (const auto unknown = session.enter(line)) {
        report_unknown(*unknown);
        return false;
    }
    return true;
}

// At a terminal the user sees each message as it comes and ends the session
// with Ctrl-D, which is no failure.
int run_terminal() {
    cli::Session session;
    LineNumber number = 0;
    const int error = cli::edit_lines(
        [&](bool unicode) { return cli::pending_prompt(session.calculation().state(), unicode); },
        [&](std::optional<std::string_view> typed) {
            ++number;
            if (!typed) {
                report_too_long(number);
                print_entry(session);
                finish_output();
                return;
            }
            std::string line(*typed);
            const bool applied = apply_line(session, line, number);
            print_entry(session);
            finish_output();
            if (applied) {
                report_failure(session, number);
            }
        },
        max_line_length);
    if (error != 0) {
        fail("cannot read standard input", error);
    }
    return ok;
}

int run_lines() {
    if (isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1) {
        return run_terminal();
    }
    cli::Session session;
    // Whatever is answered goes out before the program waits for more, so
    // that the other end of a pipe has it.
    cli::LineReader reader(cli::descriptor_source(STDIN_FILENO, finish_output), max_line_length);
    Status status = ok;
    std::string line;
    for (LineNumber number = 1;; ++number) {
        bool applied = false;
        switch (reader.next(line)) {
            case cli::LineReader::Status::line:
                // A byte-order mark, as some editors begin a file with, is no press.
                if (number == 1 && line.starts_with(byte_order_mark)) {
                    line.erase(0, byte_order_mark.size());
                }
                applied = apply_line(session, line, number);
                if (!applied) {
                    status = not_applied;
                }
                break;
            case cli::LineReader::Status::too_long:
                report_too_long(number);
                status = not_applied;
                break;
            case cli::LineReader::Status::not_text:
                std::fprintf(
                    stderr, "calculator-cli: line %" PRIu64 " holds a NUL byte; input is no text\n",
                    number);
                return not_applied;
            case cli::LineReader::Status::end:
                return status;
            case cli::LineReader::Status::error:
                fail("cannot read standard input", reader.error());
        }
        print_entry(session);
        if (applied) {
            report_failure(session, number);
        }
    }
}

int run(int argc, char** argv) {
    std::vector<std::string> tokens;
    // Options count only before the first token: "3 -- 5 =" is a line of
    // presses, as it is on standard input.
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (options && argument == "--") {
            options = false;
        } else if (options && (argument == "--help" || argument == "-h")) {
            write(usage_before_labels);
            write(cli::token_help());
            write(usage_after_labels);
            return ok;
        } else if (options && argument == "--version") {
            write("calculator-cli ");
            write(cli::version);
            write("\n");
            return ok;
        } else {
            tokens.emplace_back(argument);
            options = false;
        }
    }
    // Tokens given, or "--" alone, end the options: a calculation of the
    // arguments.
    return options ? run_lines() : run_tokens(std::move(tokens));
}

}  // namespace

int main(int argc, char** argv) {
    // A file-size limit is one more reason a write fails, reported as such,
    // not a signal that ends the program.
    std::signal(SIGXFSZ, SIG_IGN);
    mp_set_memory_functions(gmp_allocate, gmp_reallocate, gmp_free);
    int status = failure;
    try {
        status = run(argc, argv);
    } catch (const std::bad_alloc&) {
        out_of_memory();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "calculator-cli: %s\n", error.what());
        status = failure;
    }
    finish_output();
    return status;
}
