# SPDX-License-Identifier: MIT
# armel: 32-bit, little-endian, soft-float ABI (see common.cmake).
set(CMAKE_SYSTEM_PROCESSOR arm)
set(calculator_triplet arm-linux-gnueabi)
set(calculator_qemu qemu-arm-static)
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
