# SPDX-License-Identifier: MIT
# The library built on its own: the settings the top CMakeLists.txt gives the
# whole calculator, from the same file and under the same names, so that one
# command line serves both and the tests find what they link.
option(CALCULATOR_BUILD_TESTS "Build the library's tests (needs GoogleTest)" ON)
list(APPEND CMAKE_MODULE_PATH ${mathsrc_source_root}/cmake)
include(ProjectOptions)

find_package(GMP REQUIRED)
find_package(MPFR REQUIRED)
