# SPDX-License-Identifier: MIT
# riscv64: 64-bit, little-endian; Debian 13 on (see common.cmake).
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(calculator_triplet riscv64-linux-gnu)
set(calculator_qemu qemu-riscv64-static)
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
