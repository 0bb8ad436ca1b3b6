// SPDX-License-Identifier: MIT
#pragma once

#include <exception>
#include <string>

// The interface, exported from the shared library, where all else is hidden.
#pragma GCC visibility push(default)
namespace mathsrc {

// Common base of the library's failures; each kind can also be caught on its
// own. what() is the message: a fixed text where mathlib.h quotes one.
class MathError : public std::exception {
  public:
    explicit MathError(std::string message) : message_(std::move(message)) {}
    [[nodiscard]] const char* what() const noexcept override { return message_.c_str(); }

  private:
    std::string message_;
};

// An argument or a text outside what an operation accepts.
class InvalidValueError : public MathError {
    using MathError::MathError;
};

// A zero divisor.
class DivisionByZeroError : public MathError {
    using MathError::MathError;
};

// A result or a conversion outside the range of Real, or too large to compute.
class RangeOverflowError : public MathError {
    using MathError::MathError;
};

}  // namespace mathsrc
#pragma GCC visibility pop
