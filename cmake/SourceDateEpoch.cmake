# SPDX-License-Identifier: MIT
# Every time stamp the build writes (resources, packages) is the last
# commit's, unless the caller sets SOURCE_DATE_EPOCH: two builds of one
# commit are the same bytes.
set(CALCULATOR_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
if(CALCULATOR_SOURCE_DATE_EPOCH STREQUAL "")
  execute_process(COMMAND git log -1 --format=%ct WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                  OUTPUT_VARIABLE CALCULATOR_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                  ERROR_QUIET)
endif()
