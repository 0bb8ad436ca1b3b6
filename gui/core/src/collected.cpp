// SPDX-License-Identifier: MIT
#include "collected.h"

#include <algorithm>

#include "core/numbertext.h"

namespace core::collected {
namespace {

using mathsrc::Integer;
using mathsrc::Number;

// The lcm of the list. Multiplying stops once it is too long to show: the
// display refuses the lcm reached so far just as it would the whole one.
Integer running_lcm(const std::vector<Integer>& numbers) {
    Integer result = abs(numbers.front());
    for (std::size_t i = 1; i < numbers.size(); ++i) {
        if (surely_too_long_for_text(result)) {
            const bool zero_follows =
                std::any_of(numbers.begin() + static_cast<std::ptrdiff_t>(i), numbers.end(),
                            [](const Integer& x) { return x == 0; });
            return zero_follows ? Integer(0) : result;
        }
        mpz_lcm(result.get_mpz_t(), result.get_mpz_t(), numbers[i].get_mpz_t());
    }
    return result;
}

}  // namespace

Integer operand(std::string_view entry, mathsrc::Real value) {
    try {
        return parse_integer(entry);
    } catch (const mathsrc::InvalidValueError&) {
        return mathsrc::truncate_to_integer(value);  // "8.7" and "8.0" count as 8
    }
}

Number gcd(const std::vector<Integer>& numbers) {
    // In place: the list's numbers are neither copied nor wrapped.
    Integer result = abs(numbers.front());
    for (std::size_t i = 1; i < numbers.size(); ++i) {
        mpz_gcd(result.get_mpz_t(), result.get_mpz_t(), numbers[i].get_mpz_t());
    }
    return result;
}

Number shown_lcm(const std::vector<Integer>& numbers) {
    return running_lcm(numbers);
}

void fold(std::vector<Integer>& numbers) {
    Integer common = gcd(numbers).integer();
    Integer lcm = running_lcm(numbers);
    numbers.clear();
    numbers.push_back(std::move(common));
    numbers.push_back(std::move(lcm));
}

}  // namespace core::collected
