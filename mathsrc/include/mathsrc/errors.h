// SPDX-License-Identifier: MIT
#pragma once

#include <exception>
#include <string>

// The interface, exported from the shared library, where all else is hidden.
#pragma GCC visibility push(default)
namespace mathsrc {

// Common base of the library's failures; each kind can also be caught on its
// own. what() is the message: a fixed text where mathlib.h quotes one.
// The destructors are defined in the library, so that the classes' virtual
// tables and type information have one home there and their layout is part
// of its checked interface.
class MathError : public std::exception {
  public:
    explicit MathError(std::string message) : message_(std::move(message)) {}
    MathError(const MathError&) = default;
    MathError& operator=(const MathError&) = default;
    ~MathError() override;
    [[nodiscard]] const char* what() const noexcept override { return message_.c_str(); }

  private:
    std::string message_;
};

// An argument or a text outside what an operation accepts.
class InvalidValueError : public MathError {
  public:
    using MathError::MathError;
    InvalidValueError(const InvalidValueError&) = default;
    InvalidValueError& operator=(const InvalidValueError&) = default;
    ~InvalidValueError() override;
};

// A zero divisor.
class DivisionByZeroError : public MathError {
  public:
    using MathError::MathError;
    DivisionByZeroError(const DivisionByZeroError&) = default;
    DivisionByZeroError& operator=(const DivisionByZeroError&) = default;
    ~DivisionByZeroError() override;
};

// A result or a conversion outside the range of Real, or too large to compute.
class RangeOverflowError : public MathError {
  public:
    using MathError::MathError;
    RangeOverflowError(const RangeOverflowError&) = default;
    RangeOverflowError& operator=(const RangeOverflowError&) = default;
    ~RangeOverflowError() override;
};

}  // namespace mathsrc
#pragma GCC visibility pop
