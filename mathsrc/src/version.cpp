// SPDX-License-Identifier: MIT
#include "mathsrc/version.h"

namespace mathsrc {

std::string_view version() noexcept {
    return MATHSRC_VERSION_STRING;
}

}  // namespace mathsrc
