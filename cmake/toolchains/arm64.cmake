# SPDX-License-Identifier: MIT
# arm64: 64-bit, little-endian (see common.cmake).
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(calculator_triplet aarch64-linux-gnu)
set(calculator_qemu qemu-aarch64-static)
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
