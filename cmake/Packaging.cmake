# SPDX-License-Identifier: MIT
# Debian packages with CPack: `cpack -G DEB` in a build folder configured with
# CMAKE_INSTALL_PREFIX=/usr makes
#   calculator      both programs, desktop entry, metainfo, icons, man pages;
#   libmathsrc-dev  the math library: headers, archive, CMake and pkg-config files.
set(CPACK_PACKAGE_NAME calculator)
set(CPACK_PACKAGE_VENDOR "The Calculator authors")
set(CPACK_PACKAGE_CONTACT "The Calculator authors <calculator@example.org>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# CPack's own default, which CPackDeb does not put before each package's
# description: the first line of those is the package's own summary.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CMAKE_PROJECT_NAME} built using CMake")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL calculator mathsrc_dev)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # name_version_arch.deb
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

set(CPACK_DEBIAN_CALCULATOR_PACKAGE_NAME calculator)
set(CPACK_DEBIAN_CALCULATOR_PACKAGE_SECTION math)
set(CPACK_DEBIAN_CALCULATOR_PACKAGE_SHLIBDEPS ON)
# Beside the shared libraries: the button face, Qt's X11 platform plugin and
# the SVG plugin that draws the window icon.
set(CPACK_DEBIAN_CALCULATOR_PACKAGE_DEPENDS "fonts-liberation2, qt6-qpa-plugins, libqt6svg6")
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

set(CPACK_DEBIAN_MATHSRC_DEV_PACKAGE_NAME libmathsrc-dev)
set(CPACK_DEBIAN_MATHSRC_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_MATHSRC_DEV_PACKAGE_SOURCE calculator)
set(CPACK_DEBIAN_MATHSRC_DEV_PACKAGE_DEPENDS "libgmp-dev, libmpfr-dev")
set(CPACK_DEBIAN_MATHSRC_DEV_DESCRIPTION "exact math library of the calculator (development files)
mathsrc is a C++20 library of exact unbounded Integers over GMP and IEEE
binary64 Reals correctly rounded through MPFR, with the calculator's
functions add, subtract, multiply, divide, modulo, power, root, log,
factorial, gcd and lcm, which report failures as typed exceptions.
.
This package holds the headers, the static library, a CMake package
(find_package(mathsrc)) and a pkg-config file.")

include(CPack)
