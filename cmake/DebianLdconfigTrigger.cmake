# SPDX-License-Identifier: MIT
# Run by cpack once it has made the packages, before DebianMemberModes.cmake.
# CPack gives a package with a shared library under /usr/lib maintainer
# scripts that run ldconfig; on Debian the package's ldconfig trigger does
# that instead (its triggers file), and lintian warns of the scripts. Such a
# package is made again here by dpkg-deb, without them. Its members' times
# are SOURCE_DATE_EPOCH, which CPackProjectConfig.cmake has set.
set(tree "${CPACK_TOPLEVEL_DIRECTORY}/ldconfig-trigger")
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.deb$")
    continue()
  endif()
  file(REMOVE_RECURSE "${tree}")
  execute_process(COMMAND dpkg-deb -R "${package}" "${tree}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "dpkg-deb could not unpack ${package}")
  endif()
  if(EXISTS "${tree}/DEBIAN/triggers")
    file(STRINGS "${tree}/DEBIAN/triggers" triggers)
    if("activate-noawait ldconfig" IN_LIST triggers)
      file(REMOVE "${tree}/DEBIAN/postinst" "${tree}/DEBIAN/postrm")
      execute_process(COMMAND dpkg-deb --root-owner-group -Zxz -b "${tree}" "${package}"
                      OUTPUT_QUIET RESULT_VARIABLE status)
      if(NOT status EQUAL 0)
        message(FATAL_ERROR "dpkg-deb could not make ${package} again")
      endif()
    endif()
  endif()
endforeach()
file(REMOVE_RECURSE "${tree}")
