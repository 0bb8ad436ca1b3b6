# SPDX-License-Identifier: MIT
# s390x: 64-bit, big-endian (see common.cmake).
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(calculator_triplet s390x-linux-gnu)
set(calculator_qemu qemu-s390x-static)
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
