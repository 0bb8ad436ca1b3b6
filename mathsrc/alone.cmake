# SPDX-License-Identifier: MIT
# The library built on its own: the settings the top CMakeLists.txt gives the
# whole calculator, under the same names, so that one command line serves
# both and cmake/Hardening.cmake and the tests find what they link.
option(CALCULATOR_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)
option(CALCULATOR_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(CALCULATOR_BUILD_TESTS "Build the library's tests (needs GoogleTest)" ON)

set(CMAKE_CXX_EXTENSIONS OFF)
if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "Build type" FORCE)
endif()
list(APPEND CMAKE_MODULE_PATH ${mathsrc_source_root}/cmake)
# Debian's multiarch folder for any prefix, as in the whole project.
if(NOT DEFINED CACHE{CMAKE_INSTALL_LIBDIR} AND CMAKE_LIBRARY_ARCHITECTURE
   AND EXISTS /etc/debian_version)
  set(CMAKE_INSTALL_LIBDIR lib/${CMAKE_LIBRARY_ARCHITECTURE} CACHE PATH
      "Object code libraries (lib/${CMAKE_LIBRARY_ARCHITECTURE})")
endif()
include(GNUInstallDirs)

# Private to the library's own targets, never handed to a consumer.
add_library(calculator_project_options INTERFACE)
target_compile_features(calculator_project_options INTERFACE cxx_std_20)
target_compile_options(calculator_project_options INTERFACE
  -Wall -Wextra -Wpedantic
  # Every floating-point step must round on its own, never fused.
  -ffp-contract=off
  $<$<BOOL:${CALCULATOR_WARNINGS_AS_ERRORS}>:-Werror>
  $<$<CONFIG:Release,RelWithDebInfo>:-ffunction-sections -fdata-sections>)
include(Hardening)
target_compile_definitions(calculator_project_options INTERFACE
  $<$<NOT:$<CONFIG:Release>>:_GLIBCXX_ASSERTIONS> _FILE_OFFSET_BITS=64)
target_link_options(calculator_project_options INTERFACE
  $<$<CONFIG:Release,RelWithDebInfo>:LINKER:--gc-sections,-O1,--as-needed>)
if(CALCULATOR_SANITIZE)
  target_compile_options(calculator_project_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(calculator_project_options INTERFACE -fsanitize=address,undefined)
endif()

find_package(GMP REQUIRED)
find_package(MPFR REQUIRED)
