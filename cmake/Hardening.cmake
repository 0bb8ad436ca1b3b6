# SPDX-License-Identifier: MIT
# Debian's default hardening for optimised builds, and builds that do not
# depend on the folder they were made in. Added to calculator_project_options.
include(CheckCXXCompilerFlag)
include(CheckCXXSourceCompiles)
include(CheckPIESupported)

# Position-independent code and executables for every target of ours, through
# the options they all link, not as a default for everyone's targets.
check_pie_supported(LANGUAGES CXX)
set_property(TARGET calculator_project_options PROPERTY INTERFACE_POSITION_INDEPENDENT_CODE ON)

set(optimised $<CONFIG:Release,RelWithDebInfo>)

# The C library's checked string and memory functions where it can tell sizes.
# Some compilers, and dpkg-buildflags, define the level already: a second
# definition would be a redefinition warning.
set(CMAKE_REQUIRED_FLAGS -O2)
check_cxx_source_compiles([[
#ifdef _FORTIFY_SOURCE
#error already defined
#endif
int main() { return 0; }]] CALCULATOR_FORTIFY_UNDEFINED)
unset(CMAKE_REQUIRED_FLAGS)
if(CALCULATOR_FORTIFY_UNDEFINED)
  target_compile_options(calculator_project_options INTERFACE $<${optimised}:-D_FORTIFY_SOURCE=2>)
endif()

target_compile_options(calculator_project_options INTERFACE
  $<${optimised}:-fstack-protector-strong>)
check_cxx_compiler_flag(-fstack-clash-protection CALCULATOR_HAVE_STACK_CLASH_PROTECTION)
if(CALCULATOR_HAVE_STACK_CLASH_PROTECTION)
  target_compile_options(calculator_project_options INTERFACE
    $<${optimised}:-fstack-clash-protection>)
endif()
check_cxx_compiler_flag(-fcf-protection CALCULATOR_HAVE_CF_PROTECTION)
if(CALCULATOR_HAVE_CF_PROTECTION)
  target_compile_options(calculator_project_options INTERFACE $<${optimised}:-fcf-protection>)
endif()
target_link_options(calculator_project_options INTERFACE
  $<${optimised}:LINKER:-z,relro,-z,now>)

# Release builds make the packages: no absolute folder in their file names,
# so two builds of one commit in different places are the same bytes.
# Other builds keep real paths for the debugger.
target_compile_options(calculator_project_options INTERFACE
  $<$<CONFIG:Release>:-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=>
  $<$<CONFIG:Release>:-ffile-prefix-map=${PROJECT_BINARY_DIR}/=>)
