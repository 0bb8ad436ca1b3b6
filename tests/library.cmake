# SPDX-License-Identifier: MIT
# The math library's tests, in the whole project (tests/CMakeLists.txt) and
# in the library's build alone (mathsrc/CMakeLists.txt). Those of the public
# interface link the library as built, the shared one in a shared build;
# those that also reach the internal header (mathsrc_internal) the static one.
include(${CMAKE_CURRENT_LIST_DIR}/gtest.cmake)
set(library_tests ${CMAKE_CURRENT_LIST_DIR})

calculator_gtest(number_test ${library_tests}/number_test.cpp)
target_link_libraries(number_test PRIVATE mathsrc_internal)

calculator_gtest(mathlib_test ${library_tests}/mathlib_test.cpp)
target_link_libraries(mathlib_test PRIVATE mathsrc::mathsrc)

# GCD and LCM against Euclid's definition, written in the test.
calculator_gtest(gcd_property_test ${library_tests}/gcd_property_test.cpp)
target_link_libraries(gcd_property_test PRIVATE mathsrc::mathsrc)

# Compile-time checks of the library's interface: what converts, what is found.
calculator_gtest(interface_test ${library_tests}/interface_test.cpp)
target_link_libraries(interface_test PRIVATE mathsrc::mathsrc)

# Compares the library's roundings with an independent exact reference.
calculator_gtest(rounding_property_test ${library_tests}/rounding_property_test.cpp)
target_link_libraries(rounding_property_test PRIVATE mathsrc_internal MPFR::mpfr)

# What the library takes from GMP and MPFR and gives back.
calculator_gtest(resources_test ${library_tests}/resources_test.cpp)
target_link_libraries(resources_test PRIVATE mathsrc::mathsrc MPFR::mpfr)

# The library from 8 threads against one thread's results; under
# ThreadSanitizer too in a sanitizer build, in a build of its own, since
# ThreadSanitizer cannot share a program with AddressSanitizer.
find_package(Threads REQUIRED)
calculator_gtest(library_threads_test ${library_tests}/library_threads_test.cpp)
target_link_libraries(library_threads_test PRIVATE mathsrc::mathsrc MPFR::mpfr Threads::Threads)
if(CALCULATOR_SANITIZE)
  add_test(NAME library_threads_tsan
           COMMAND ${CMAKE_CTEST_COMMAND} --build-and-test ${library_tests}/threads
                   ${CMAKE_CURRENT_BINARY_DIR}/library_threads --build-generator ${CMAKE_GENERATOR}
                   --build-options -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER}
                   "-DMATHSRC_INCLUDE_DIRS=$<JOIN:$<TARGET_PROPERTY:mathsrc,INTERFACE_INCLUDE_DIRECTORIES>,|>"
                   --test-command library_threads_test)
  set_tests_properties(library_threads_tsan PROPERTIES TIMEOUT 300)
endif()

# The installed math library from a consumer's side: CMake package and
# pkg-config, its version, and a consumer that has GMP and MPFR targets of
# its own. A sanitizer build's library is not one anybody installs.
if(NOT CALCULATOR_SANITIZE)
  add_test(NAME library_consumer
           COMMAND bash ${library_tests}/consumer/run.sh ${CMAKE_BINARY_DIR}
                   ${library_tests}/consumer ${CMAKE_CXX_COMPILER})
  set_tests_properties(library_consumer PROPERTIES TIMEOUT 300)
endif()

# The shared library exports its interface and nothing else.
get_target_property(library_type mathsrc TYPE)
if(library_type STREQUAL SHARED_LIBRARY)
  add_test(NAME library_symbols
           COMMAND bash ${library_tests}/library_symbols.sh $<TARGET_FILE:mathsrc> ${CMAKE_NM})
  set_tests_properties(library_symbols PROPERTIES TIMEOUT ${calculator_unit_test_timeout})
endif()
