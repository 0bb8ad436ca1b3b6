# SPDX-License-Identifier: MIT
# mipsel: 32-bit, little-endian; Debian 12 only (see common.cmake).
set(CMAKE_SYSTEM_PROCESSOR mips)
set(calculator_triplet mipsel-linux-gnu)
set(calculator_qemu qemu-mipsel-static)
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
