# SPDX-License-Identifier: MIT
# The settings that the calculator and the library built alone share: the
# options, the build type, Debian's multiarch folder, and the compiler and
# linker flags that every target of ours links PRIVATE.
option(CALCULATOR_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)
option(CALCULATOR_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

set(CMAKE_CXX_EXTENSIONS OFF)
if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "Build type" FORCE)
endif()
# The Debian packages install under /usr whatever prefix the build was
# configured with, and keep the library in Debian's multiarch folder there.
# GNUInstallDirs picks that folder for the prefix /usr alone, so it is the
# default for any prefix here; pkg-config and find_package look there under
# /usr/local too.
if(NOT DEFINED CACHE{CMAKE_INSTALL_LIBDIR} AND CMAKE_LIBRARY_ARCHITECTURE
   AND EXISTS /etc/debian_version)
  set(CMAKE_INSTALL_LIBDIR lib/${CMAKE_LIBRARY_ARCHITECTURE} CACHE PATH
      "Object code libraries (lib/${CMAKE_LIBRARY_ARCHITECTURE})")
endif()
include(GNUInstallDirs)

# Settings every target of ours shares, linked PRIVATE so that none of them
# reaches a consumer of the installed library.
add_library(calculator_project_options INTERFACE)
target_compile_features(calculator_project_options INTERFACE cxx_std_20)
target_compile_options(calculator_project_options INTERFACE
  -Wall -Wextra -Wpedantic
  # Every floating-point step must round on its own, never fused.
  -ffp-contract=off
  $<$<BOOL:${CALCULATOR_WARNINGS_AS_ERRORS}>:-Werror>)
include(Hardening)
# The standard library's bounds checks wherever the tests run: an index past
# the end of a string or view aborts instead of reading what lies beyond it.
target_compile_definitions(calculator_project_options INTERFACE
  $<$<NOT:$<CONFIG:Release>>:_GLIBCXX_ASSERTIONS>)
# 64-bit file offsets and inode numbers on 32-bit builds too: without them
# stat fails with EOVERFLOW on a file system whose inode numbers pass 2^32.
# time_t is left as the platform has it: nothing of ours keeps one, and the
# libraries of Debian 12 and 13 differ in it on 32-bit ARM.
target_compile_definitions(calculator_project_options INTERFACE _FILE_OFFSET_BITS=64)
# Smaller programs that load faster: unused code dropped, the dynamic
# symbol tables optimised, no library linked that is not used.
target_compile_options(calculator_project_options INTERFACE
  $<$<CONFIG:Release,RelWithDebInfo>:-ffunction-sections -fdata-sections>)
target_link_options(calculator_project_options INTERFACE
  $<$<CONFIG:Release,RelWithDebInfo>:LINKER:--gc-sections,-O1,--as-needed>)
if(CALCULATOR_SANITIZE)
  target_compile_options(calculator_project_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(calculator_project_options INTERFACE -fsanitize=address,undefined)
endif()
if(CALCULATOR_COVERAGE)
  # Unoptimised, so that each line the suite runs is counted where it stands.
  target_compile_options(calculator_project_options INTERFACE --coverage -O0)
  target_link_options(calculator_project_options INTERFACE --coverage)
endif()

