# SPDX-License-Identifier: MIT
# armhf: 32-bit, little-endian, hard-float ABI (see common.cmake).
set(CMAKE_SYSTEM_PROCESSOR arm)
set(calculator_triplet arm-linux-gnueabihf)
set(calculator_qemu qemu-arm-static)
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
