# SPDX-License-Identifier: MIT
# Run by cpack once it has made the packages. CPack gives the three members
# of a .deb's ar archive (debian-binary, control.tar.*, data.tar.*) the modes
# that the packager's umask left on their files; this writes 0644 into each
# member's header in place, so that the umask does not reach the bytes.
# An ar archive: "!<arch>\n", then per member a 60-character header (name 16,
# time 12, owner 6, group 6, mode 8, size 10, "`\n") and its data, padded to
# an even length.
set(mode_field "${CPACK_TOPLEVEL_DIRECTORY}/deb-member-mode")
file(WRITE "${mode_field}" "100644  ")  # a regular file's mode, in octal, as dpkg-deb writes it
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.deb$")
    continue()
  endif()
  file(SIZE "${package}" package_size)
  file(READ "${package}" magic LIMIT 8)
  if(NOT magic STREQUAL "!<arch>\n")
    message(FATAL_ERROR "${package} is not an ar archive")
  endif()
  set(offset 8)
  while(offset LESS package_size)
    file(READ "${package}" header OFFSET ${offset} LIMIT 60)
    string(LENGTH "${header}" header_length)
    string(SUBSTRING "${header}" 48 10 size)
    string(STRIP "${size}" size)
    if(NOT header_length EQUAL 60 OR NOT header MATCHES "`\n$" OR NOT size MATCHES "^[0-9]+$")
      message(FATAL_ERROR "${package}: no ar member header at byte ${offset}")
    endif()
    math(EXPR mode_offset "${offset} + 40")
    execute_process(
      COMMAND dd "of=${package}" bs=1 seek=${mode_offset} conv=notrunc status=none
      INPUT_FILE "${mode_field}" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "${package}: could not set the mode of the member at byte ${offset}")
    endif()
    math(EXPR offset "${offset} + 60 + ${size} + ${size} % 2")
  endwhile()
  if(NOT offset EQUAL package_size)
    message(FATAL_ERROR "${package}: its last ar member runs past the end")
  endif()
endforeach()
file(REMOVE "${mode_field}")
