// calculator-cli: the calculator's rules without a window.

#include <exception>
#include <iostream>
#include <string>

#include "cli/presses.h"

namespace {

constexpr const char* usage = R"(Usage: calculator-cli [TOKEN...]
       calculator-cli < presses.txt

Presses the calculator's buttons and prints what the display shows.

With tokens, presses them in order on a fresh calculator and prints the entry.
Without, reads standard input: the tokens of each line, separated by blanks,
drive one calculator that lives across lines, and the entry is printed after
each line.

Tokens:
  0-9 . e + - * / % = C     the buttons of the same label
  x! x^y √ log GCD LCM ⌫   the other buttons
  sqrt back ^ !             ASCII names for √, ⌫, x^y and x!
  esc                       the Escape key: clears the entry, keeps the calculation
  12.5                      a run of digits and points: the presses of its characters

A line with an unknown token is not applied; the token is reported on
standard error and the program exits with status 2 at the end.
)";

// Applies one line's tokens; false when one of them is unknown.
bool run_line(cli::Session& session, std::string_view line) {
    const cli::ParsedLine parsed = cli::parse_line(line);
    if (parsed.unknown_token) {
        std::cerr << "calculator-cli: unknown token '" << *parsed.unknown_token << "'\n";
        return false;
    }
    session.press_all(parsed.presses);
    return true;
}

int run(int argc, char** argv) {
    cli::Session session;
    bool all_known = true;
    if (argc > 1) {
        std::string line;
        for (int i = 1; i < argc; ++i) {
            const std::string_view argument = argv[i];
            if (argument == "--help" || argument == "-h") {
                std::cout << usage;
                return 0;
            }
            line.append(argument).append(" ");
        }
        all_known = run_line(session, line);
        std::cout << session.entry() << '\n';
    } else {
        for (std::string line; std::getline(std::cin, line);) {
            all_known = run_line(session, line) && all_known;
            std::cout << session.entry() << '\n';
        }
    }
    return all_known ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "calculator-cli: " << error.what() << '\n';
        return 1;
    }
}
