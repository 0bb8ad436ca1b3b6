// SPDX-License-Identifier: MIT
#include "collected.h"

#include <algorithm>

#include "core/numbertext.h"

namespace core::collected {
namespace {

using mathsrc::Integer;
using mathsrc::Number;

struct RunningLcm {
    Integer value;
    bool too_long = false;
};

// The lcm of the list, multiplied only until it is too long to show.
RunningLcm running_lcm(const std::vector<Integer>& numbers) {
    Integer result = abs(numbers.front());
    for (std::size_t i = 1; i < numbers.size(); ++i) {
        if (surely_too_long_for_text(result)) {
            const bool zero_follows =
                std::any_of(numbers.begin() + static_cast<std::ptrdiff_t>(i), numbers.end(),
                            [](const Integer& x) { return x == 0; });
            return zero_follows ? RunningLcm{0} : RunningLcm{result, true};
        }
        mpz_lcm(result.get_mpz_t(), result.get_mpz_t(), numbers[i].get_mpz_t());
    }
    return {result};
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
    for (std::size_t i = 1; i < numbers.size() && result != 1; ++i) {
        mpz_gcd(result.get_mpz_t(), result.get_mpz_t(), numbers[i].get_mpz_t());
    }
    return result;
}

Number shown_lcm(const std::vector<Integer>& numbers) {
    RunningLcm lcm = running_lcm(numbers);
    if (lcm.too_long) {
        throw mathsrc::InvalidValueError(too_long_to_show);
    }
    return std::move(lcm.value);
}

void fold(std::vector<Integer>& numbers) {
    Integer common = gcd(numbers).integer();
    Integer lcm = running_lcm(numbers).value;
    numbers.clear();
    numbers.push_back(std::move(common));
    numbers.push_back(std::move(lcm));
}

}  // namespace core::collected
