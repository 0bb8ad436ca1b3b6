// SPDX-License-Identifier: MIT
#pragma once

// Helpers shared by the library tests: exact value-and-kind comparison.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>

#include "mathsrc/number.h"

namespace mathsrc::test_support {

inline constexpr Real inf = std::numeric_limits<Real>::infinity();
inline constexpr Real nan = std::numeric_limits<Real>::quiet_NaN();

inline Integer power_of(long base, unsigned long exponent) {
    Integer result;
    mpz_ui_pow_ui(result.get_mpz_t(), static_cast<unsigned long>(std::labs(base)), exponent);
    if (base < 0 && exponent % 2 == 1) {
        result = -result;
    }
    return result;
}

inline std::string describe(const Number& x) {
    if (x.is_integer()) {
        return "Integer " + x.integer().get_str();
    }
    std::ostringstream out;
    out.precision(17);
    out << "Real " << x.real() << " (bits 0x" << std::hex << std::bit_cast<std::uint64_t>(x.real())
        << ")";
    return out.str();
}

// Same kind and the same value; Reals bit for bit, every NaN alike.
inline ::testing::AssertionResult same_number(const Number& actual, const Number& expected) {
    bool same = actual.is_integer() == expected.is_integer();
    if (same && actual.is_integer()) {
        same = actual.integer() == expected.integer();
    } else if (same) {
        const Real a = actual.real();
        const Real b = expected.real();
        same = (std::isnan(a) && std::isnan(b)) ||
               std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
    }
    if (same) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "got " << describe(actual) << ", expected " << describe(expected);
}

}  // namespace mathsrc::test_support

namespace mathsrc::test_support {

enum class Failure { none, invalid_value, division_by_zero, range_overflow, other };

inline const char* name_of(Failure f) {
    switch (f) {
        case Failure::none:
            return "no failure";
        case Failure::invalid_value:
            return "InvalidValueError";
        case Failure::division_by_zero:
            return "DivisionByZeroError";
        case Failure::range_overflow:
            return "RangeOverflowError";
        case Failure::other:
            return "another exception";
    }
    return "?";
}

// Which error kind a call throws, and its message.
struct Outcome {
    Failure failure = Failure::none;
    std::string message;
};

template <typename F>
Outcome outcome_of(F&& call) {
    try {
        call();
    } catch (const InvalidValueError& e) {
        return {Failure::invalid_value, e.what()};
    } catch (const DivisionByZeroError& e) {
        return {Failure::division_by_zero, e.what()};
    } catch (const RangeOverflowError& e) {
        return {Failure::range_overflow, e.what()};
    } catch (...) {
        return {Failure::other, {}};
    }
    return {};
}

}  // namespace mathsrc::test_support
