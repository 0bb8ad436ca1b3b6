// SPDX-License-Identifier: MIT
// Prints 25! and a quotient rounded once, through the installed library; with
// --version, the version of the headers (numbers and string) and of the
// library it runs against, a line each.

#include <iostream>
#include <string_view>

#include "mathsrc/mathlib.h"
#include "mathsrc/version.h"

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "--version") {
        std::cout << MATHSRC_VERSION_MAJOR << '.' << MATHSRC_VERSION_MINOR << '.'
                  << MATHSRC_VERSION_PATCH << '\n'
                  << MATHSRC_VERSION_STRING << '\n'
                  << mathsrc::version() << '\n';
        return 0;
    }
    const mathsrc::Number f = mathsrc::factorial(25);
    std::cout << f.integer().get_str() << '\n';
    try {
        (void)mathsrc::divide(1, 0);
    } catch (const mathsrc::DivisionByZeroError& error) {
        std::cout << error.what() << '\n';
    }
    return 0;
}
