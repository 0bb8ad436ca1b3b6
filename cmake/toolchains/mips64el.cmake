# SPDX-License-Identifier: MIT
# mips64el: 64-bit, little-endian, N64 ABI; Debian 12 only (see common.cmake).
set(CMAKE_SYSTEM_PROCESSOR mips64)
set(calculator_triplet mips64el-linux-gnuabi64)
set(calculator_qemu qemu-mips64el-static)
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
