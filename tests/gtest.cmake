# SPDX-License-Identifier: MIT
# How a GoogleTest suite is built and registered, for tests/CMakeLists.txt and
# for the math library's tests when the library is built alone.
include_guard(GLOBAL)
find_package(GTest REQUIRED)
include(GoogleTest)

# Every test has its own bound, so that code a change makes loop for ever
# fails the test instead of stopping the suite. The unit tests take about a
# second at most, the slowest waits five seconds for a lock.
set(calculator_unit_test_timeout 60)

# One GoogleTest executable per module, each registered with CTest.
function(calculator_gtest name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE GTest::gtest_main calculator_project_options)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                       PROPERTIES TIMEOUT ${calculator_unit_test_timeout})
endfunction()
