// SPDX-License-Identifier: MIT
// Prints 25! and a quotient rounded once, through the installed library.

#include <iostream>

#include "mathsrc/mathlib.h"

int main() {
    const mathsrc::Number f = mathsrc::factorial(25);
    std::cout << f.integer().get_str() << '\n';
    try {
        (void)mathsrc::divide(1, 0);
    } catch (const mathsrc::DivisionByZeroError& error) {
        std::cout << error.what() << '\n';
    }
    return 0;
}
