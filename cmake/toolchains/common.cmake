# SPDX-License-Identifier: MIT
# Cross-building for another of Debian's architectures on a Debian with
# g++-TRIPLET, that architecture's development packages beside the build
# machine's own (multiarch) and qemu-user-static; scripts/cross-test makes
# such a system. pkg-config needs PKG_CONFIG_LIBDIR set to the target's
# folders. Each architecture's file beside this one names its processor, GNU
# triplet and qemu, then includes this.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${calculator_triplet}-gcc)
set(CMAKE_CXX_COMPILER ${calculator_triplet}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${calculator_triplet})
# qemu opens each file first under its prefix, then at the path itself. The
# multiarch libraries lie at their own paths; the prefix holds what differs
# for the target: the locales, whose files glibc reads in its own byte order
# only.
set(CALCULATOR_QEMU_PREFIX /usr/local/lib/${calculator_triplet}/qemu-prefix
    CACHE PATH "qemu's prefix for the cross-built programs")
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/${calculator_qemu} -L ${CALCULATOR_QEMU_PREFIX})
