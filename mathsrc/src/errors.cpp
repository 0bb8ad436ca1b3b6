// SPDX-License-Identifier: MIT
#include "mathsrc/errors.h"

namespace mathsrc {

MathError::~MathError() = default;
InvalidValueError::~InvalidValueError() = default;
DivisionByZeroError::~DivisionByZeroError() = default;
RangeOverflowError::~RangeOverflowError() = default;

}  // namespace mathsrc
