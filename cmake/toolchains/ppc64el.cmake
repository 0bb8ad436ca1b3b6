# SPDX-License-Identifier: MIT
# ppc64el: 64-bit, little-endian POWER (see common.cmake).
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(calculator_triplet powerpc64le-linux-gnu)
set(calculator_qemu qemu-ppc64le-static)
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
