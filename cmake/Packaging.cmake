# SPDX-License-Identifier: MIT
# Debian packages with CPack: `cpack -G DEB` in a build folder, whatever
# CMAKE_INSTALL_PREFIX it was configured with, makes, under /usr,
#   calculator      both programs, desktop entry, metainfo, icons, man pages;
#   libmathsrc1     the math library's shared library (the 1 is its soname's);
#   libmathsrc-dev  its headers, the .so link, the static archive, CMake and
#                   pkg-config files.
# The build must make the shared library: -DBUILD_SHARED_LIBS=ON.
set(CPACK_PACKAGE_NAME calculator)
set(CPACK_PACKAGE_VENDOR "The Calculator authors")
set(CPACK_PACKAGE_CONTACT "The Calculator authors <calculator@example.org>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# CPack's own default, which CPackDeb does not put before each package's
# description: the first line of those is the package's own summary.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CMAKE_PROJECT_NAME} built using CMake")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL calculator mathsrc_runtime mathsrc_dev)

# Modes that do not follow the packager's umask: 0755 directories, 0644
# files, 0755 programs (install()'s own defaults for files and programs).
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Each Debian release gets packages of its own, since their dependencies
# differ (Debian 13's libraries carry t64 names). The suffix names the release
# in the version and the file name, and sorts below the bare version and a
# later release's: 1.0.0~deb12u1 < 1.0.0~deb13u1 < 1.0.0, so an upgraded
# system upgrades the package too.
cmake_host_system_information(RESULT distribution QUERY DISTRIB_ID)
cmake_host_system_information(RESULT distribution_version QUERY DISTRIB_VERSION_ID)
set(release_suffix "")
if(distribution STREQUAL "debian" AND distribution_version MATCHES "^[0-9]+$")
  set(release_suffix "~deb${distribution_version}u1")
endif()
set(CALCULATOR_PACKAGE_RELEASE_SUFFIX "${release_suffix}" CACHE STRING
    "Appended to the Debian packages' version, naming the release they are built for")

set(CPACK_DEB_COMPONENT_INSTALL ON)
# The install step sees the prefix the files will have (/usr) and the
# staging folder only as DESTDIR: the pkg-config file names the former.
# That prefix is the packages' own, not the one the build was configured
# with for `cmake --install` (/usr/local unless told).
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The folders under it are fixed when the build is configured; elsewhere
# than Debian's, nothing would find the packages' files, so cpack stops
# (CPackProjectConfig.cmake.in) instead of making them.
set(CALCULATOR_PACKAGE_ERROR "")
function(calculator_debian_folder name folder)
  if(NOT CMAKE_INSTALL_${name} STREQUAL folder AND CALCULATOR_PACKAGE_ERROR STREQUAL "")
    string(CONCAT error "The Debian packages need CMAKE_INSTALL_${name}=${folder}, and this "
           "build has CMAKE_INSTALL_${name}=${CMAKE_INSTALL_${name}}: configure it with "
           "-DCMAKE_INSTALL_${name}=${folder}.")
    set(CALCULATOR_PACKAGE_ERROR "${error}" PARENT_SCOPE)
  endif()
endfunction()
calculator_debian_folder(BINDIR bin)
calculator_debian_folder(LIBDIR lib/${CMAKE_LIBRARY_ARCHITECTURE})
calculator_debian_folder(INCLUDEDIR include)
calculator_debian_folder(DATADIR share)
calculator_debian_folder(MANDIR share/man)
get_target_property(library_type mathsrc TYPE)
get_target_property(library_soversion mathsrc SOVERSION)
if(NOT library_type STREQUAL SHARED_LIBRARY)
  set(CALCULATOR_PACKAGE_ERROR
      "The Debian packages hold the shared math library: configure with -DBUILD_SHARED_LIBS=ON.")
  set(library_soversion 1)
endif()
# CPack gives a .deb's ar members the modes the packager's umask left on
# their files; this step after it makes them 0644.
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/DebianLdconfigTrigger.cmake
                              ${CMAKE_CURRENT_LIST_DIR}/DebianMemberModes.cmake)

set(CPACK_DEBIAN_PACKAGE_VERSION ${PROJECT_VERSION}${CALCULATOR_PACKAGE_RELEASE_SUFFIX})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # name_version_arch.deb
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${CALCULATOR_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

set(CPACK_DEBIAN_CALCULATOR_PACKAGE_NAME calculator)
set(CPACK_DEBIAN_CALCULATOR_PACKAGE_SECTION math)
set(CPACK_DEBIAN_CALCULATOR_PACKAGE_SHLIBDEPS ON)
# Beside the shared libraries: the button face (Liberation 2, which Debian 13
# calls fonts-liberation and Debian 12 fonts-liberation2), Qt's X11 platform
# plugin and the SVG plugin that draws the window icon.
# The SVG plugins are a package of their own on Debian 13, part of the
# library on Debian 12.
string(CONCAT CPACK_DEBIAN_CALCULATOR_PACKAGE_DEPENDS
       "fonts-liberation (>= 1:2) | fonts-liberation2, qt6-qpa-plugins, "
       "qt6-svg-plugins | libqt6svg6")
set(CPACK_DEBIAN_CALCULATOR_PACKAGE_RECOMMENDS "qt6-translations-l10n, qt6-wayland")
set(CPACK_DEBIAN_CALCULATOR_DESCRIPTION "exact desktop calculator
A desktop calculator that never gives a wrong digit. Whole numbers are
exact and shown with all their digits, up to 4300 of them; floating-point
results are IEEE binary64, every step rounded once to nearest.
.
It computes the basic operations, the floored remainder, factorials,
powers, square roots, logarithms, and the greatest common divisor and
least common multiple of any number of whole numbers. calculator-cli
presses the same buttons from the command line.")

# The shared library's package is named for its soname, so that a new major
# version installs beside the old one. Its symbols file, written from
# mathsrc/abi/symbols, gives a program built against it the oldest version
# that has every symbol it uses (scripts/abi keeps the file true).
set(library_package libmathsrc${library_soversion})
set(CPACK_DEBIAN_MATHSRC_RUNTIME_PACKAGE_NAME ${library_package})
set(CPACK_DEBIAN_MATHSRC_RUNTIME_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_MATHSRC_RUNTIME_PACKAGE_SOURCE calculator)
set(CPACK_DEBIAN_MATHSRC_RUNTIME_PACKAGE_SHLIBDEPS ON)
set(symbols_source ${PROJECT_SOURCE_DIR}/mathsrc/abi/symbols)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${symbols_source})
file(READ ${symbols_source} library_symbols)
file(WRITE ${PROJECT_BINARY_DIR}/package-control/${library_package}/symbols
     "libmathsrc.so.${library_soversion} ${library_package} #MINVER#\n"
     "* Build-Depends-Package: libmathsrc-dev\n${library_symbols}")
# Also the older shlibs file, for tools that read no symbols file: any
# build of this version or later.
file(WRITE ${PROJECT_BINARY_DIR}/package-control/${library_package}/shlibs
     "libmathsrc ${library_soversion} ${library_package} (>= ${PROJECT_VERSION}~)\n")
# The dynamic linker's cache is brought up to date by dpkg's trigger, once
# for all the packages of one run, instead of a script of this package's.
file(WRITE ${PROJECT_BINARY_DIR}/package-control/${library_package}/triggers
     "activate-noawait ldconfig\n")
set(CPACK_DEBIAN_MATHSRC_RUNTIME_PACKAGE_CONTROL_EXTRA
    ${PROJECT_BINARY_DIR}/package-control/${library_package}/shlibs
    ${PROJECT_BINARY_DIR}/package-control/${library_package}/symbols
    ${PROJECT_BINARY_DIR}/package-control/${library_package}/triggers)
set(CPACK_DEBIAN_MATHSRC_RUNTIME_DESCRIPTION "exact math library of the calculator
mathsrc is a C++20 library of exact unbounded Integers over GMP and IEEE
binary64 Reals correctly rounded through MPFR, with the calculator's
functions add, subtract, multiply, divide, modulo, power, root, log,
factorial, gcd and lcm, which report failures as typed exceptions.
.
This package holds the shared library.")

set(CPACK_DEBIAN_MATHSRC_DEV_PACKAGE_NAME libmathsrc-dev)
set(CPACK_DEBIAN_MATHSRC_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_MATHSRC_DEV_PACKAGE_SOURCE calculator)
set(CPACK_DEBIAN_MATHSRC_DEV_PACKAGE_DEPENDS
    "${library_package} (= ${CPACK_DEBIAN_PACKAGE_VERSION}), libgmp-dev, libmpfr-dev")
set(CPACK_DEBIAN_MATHSRC_DEV_DESCRIPTION "exact math library of the calculator (development files)
mathsrc is a C++20 library of exact unbounded Integers over GMP and IEEE
binary64 Reals correctly rounded through MPFR, with the calculator's
functions add, subtract, multiply, divide, modulo, power, root, log,
factorial, gcd and lcm, which report failures as typed exceptions.
.
This package holds the headers, the link to the shared library, the static
library, a CMake package (find_package(mathsrc)) and a pkg-config file.")

configure_file(${CMAKE_CURRENT_LIST_DIR}/CPackProjectConfig.cmake.in
               ${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake)

include(CPack)
