// SPDX-License-Identifier: MIT
#pragma once

// Press sequences and the entry each leaves, in the notation of calculator-cli
// (numbers stand for the presses of their characters, esc is the Escape key).
// Shared by the tests of the bare calculation rules and of the Display widget.

#include <string>
#include <vector>

#include <gmpxx.h>

namespace testing_presses {

// n! written out by GMP itself, apart from the code under test.
inline std::string factorial_digits(unsigned long n) {
    mpz_class f;
    mpz_fac_ui(f.get_mpz_t(), n);
    return f.get_str();
}

struct PressCase {
    std::string presses;
    std::string entry;
};

inline std::vector<PressCase> press_table() {
    return {
        {"7 / 2 =", "3.5"},
        {"2 + 3 =", "5.0"},
        {"0 + 5 =", "5.0"},
        {"0.1 + 0.2 =", "0.30000000000000004"},
        {"1 / 3 =", "0.3333333333333333"},
        {"100000000 * 100000000 =", "1e+16"},
        {"99999999 * 99999999 =", "9999999800000000.0"},
        {"0.00001 * 1 =", "1e-05"},
        {"0 - 7 =", "-7.0"},
        {"0 - 7 = % 3 =", "2.0"},
        {"0 - 7 = * 0 =", "-0.0"},
        {"5 / 0 =", "Error"},
        {"5 % 0 =", "Error"},
        {"5 + 1.2.3 =", "Error"},
        {"5 + 1.2.3 = 4 =", "Error4"},
        {"5 + . =", "Error"},
        {"2 + 3 + 4 =", "7.0"},
        {"5 + + 3 =", "8.0"},
        {"5 + * 3 =", "8.0"},
        {"2 + 3 = * 4 =", "20.0"},
        {"2 + 3 = 1", "5.01"},
        {"100000000 * 100000000 = 5", "1e+165"},
        {"100000000 * 100000000 = 5 * 1 =", "1e+165"},
        {"5 + 3 = =", "8.0"},
        {"5 =", "5"},
        {"e", "2.718281828459045"},
        {"e 1", "2.7182818284590451"},
        {"123 ⌫", "12"},
        {"2 + 3 = ⌫ ⌫", "5"},
        {"⌫", ""},
        {"5 + 3 C 4 =", "4"},
        {"5 + 3 esc 4 =", "9.0"},
        {"25 x! =", "15511210043330985984000000"},
        {"0 x! =", "1"},
        {"5.9 x! =", "120"},
        {"e x! =", "2"},
        {"5 x! 3 =", "120"},
        {"5 x! 3 + 2 =", "6"},
        {"5 + 3 x! =", "6"},
        {"5 + 3 x! = 4 =", "64"},
        {"2 x^y 3 + 4 =", "81.0"},
        {"0 - 3 = x! =", "Error"},
        {"1558 x! =", factorial_digits(1558)},
        {"1559 x! =", "Error"},
        // The bound for each kind and sign of operand: the whole part counts.
        {"1558.9 x! =", factorial_digits(1558)},
        {"1559.0 x! =", "Error"},
        {"0 - 0.5 = x! =", "1"},
        {"0 - 1 = x! =", "Error"},
        {"170 x! = * 1 =", "7.257415615307999e+306"},
        {"171 x! = * 1 =", "inf"},
        {"9 √ =", "3.0"},
        {"2 √ =", "1.4142135623730951"},
        {"0 - 4 = √ =", "Error"},
        {"8 log 2 =", "3.0"},
        {"100 log =", "4.605170185988092"},
        {"1000 log 10 =", "2.9999999999999996"},
        {"1 log =", "0.0"},
        {"8 log 1 =", "Error"},
        {"0 log =", "Error"},
        {"2 x^y 10 =", "1024.0"},
        {"2 x^y 2.9 =", "4.0"},
        {"4 x^y 0.5 =", "1.0"},
        {"2 x^y =", ""},
        {"2 x^y = 3 =", "8.0"},
        {"5 x^y 1.2.3 =", "Error"},
        {"12 GCD 18 GCD 8 =", "2"},
        {"12 GCD 18 LCM 8 =", "72"},
        {"12.7 GCD 18 =", "6"},
        {"12 GCD 8.0 =", "Error"},
        {"12 GCD e =", "Error"},
        {"12 GCD = 18 =", "6"},
        {"12 LCM = 18 =", "36"},
        {"5 GCD GCD 3 =", "1"},
        {"2 + 4 = GCD 9 =", "3"},
        {"0 GCD 0 =", "0"},
        {"0 GCD 6 =", "6"},
        {"0 GCD 0 GCD 4 =", "4"},
        {"0 LCM 5 =", "0"},
        {"12 GCD 5 x! = GCD 8 =", "4"},
        // Presses whose operand is no number, or that would fail beyond the
        // caught error kinds, show "Error" and keep the calculation going.
        {"5 / 0 = + 1 =", "Error1"},
        {"12 GCD 8.0 = esc 10 GCD 5 =", "5"},
        {"10 x^y 400 =", "Error"},
        {"1 / 0.0 =", "Error"},
        {"171 x! = * 1 = x! =", "Error"},
        {"171 x! = * 1 = GCD", "Error"},
        {"171 x! = * 1 = GCD 5 =", "Error5"},
        {"2 x^y 1" + std::string(400, '0') + " =", "Error"},
        {"5 + 2 esc ⌫ back =", ""},
        // Each function under each rule of a pending calculation: "=" on an
        // empty entry; an operator between, which replaces the first operand
        // while the function stays pending; "C", which drops it; Escape,
        // which keeps it; "=" again once it is computed; another function,
        // which replaces it; an evaluation that fails, which ends it too.
        {"5 x! =", "120"},
        {"9 √ =", "3.0"},
        {"4 LCM =", ""},
        {"4 LCM = 6 =", "12"},
        {"12 GCD =", ""},
        {"5 x! 3 + 4 =", "6"},
        {"16 √ 9 + 4 =", "3.0"},
        {"8 log 4 + 2 =", "2.0"},
        {"12 GCD 8 + 6 =", "6"},
        {"12 LCM 8 + 5 =", "60"},
        {"5 x! C 4 =", "4"},
        {"9 √ C 4 =", "4"},
        {"8 log C 4 =", "4"},
        {"2 x^y C 4 =", "4"},
        {"12 GCD C 4 =", "4"},
        {"12 LCM C 4 =", "4"},
        {"5 GCD C 10 GCD 20 =", "10"},
        {"3 LCM C 2 LCM 4 =", "4"},
        {"5 x! 7 esc =", "120"},
        {"9 √ 7 esc =", "3.0"},
        {"8 log 3 esc 2 =", "3.0"},
        {"2 x^y 5 esc 3 =", "8.0"},
        {"12 GCD 5 esc 18 =", "6"},
        {"4 LCM 5 esc 6 =", "12"},
        {"5 x! = =", "120"},
        {"9 √ = =", "3.0"},
        {"8 log 2 = =", "3.0"},
        {"2 x^y 3 = =", "8.0"},
        {"12 GCD 18 = =", "6"},
        {"4 LCM 6 = =", "12"},
        {"5 x! 9 √ =", "3.0"},
        {"9 √ 4 x! =", "24"},
        {"8 log 2 x^y 3 =", "8.0"},
        {"2 x^y 8 log 2 =", "3.0"},
        {"4 LCM 6 GCD 9 =", "1"},
        {"5 GCD 9 √ =", "3.0"},
        {"0 - 1 = x! = 5 =", "Error5"},
        {"0 - 4 = √ = 2 =", "Error2"},
        {"0 log = 2 =", "Error2"},
        {"5 x^y 1.2.3 = 3 =", "Error3"},
        {"12 GCD 8.0 = 18 =", "Error18"},
        {"4 LCM 2.5 = 6 =", "Error6"},
    };
}

}  // namespace testing_presses
