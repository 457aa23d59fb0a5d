# What zavik-levels answers to the wrong kind of input and to --help.
# Each case: arguments, expected exit code, a text the output must hold.
cmake_policy(SET CMP0007 NEW)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/empty)
file(WRITE ${WORK}/empty/ZAV0A.QPC "a picture, not a level")
set(cases
  "solve|${NOT_A_LEVEL}|1|is not a level file: it has"
  "show|${NOT_A_LEVEL}|1|is not a level file: it has"
  "check|${WORK}/empty|2|is not a data directory"
  "check|${WORK}/nowhere|2|is not a directory"
  "--help||0|guess-bits  how much luck")
foreach(case ${cases})
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 command)
  list(GET fields 1 argument)
  list(GET fields 2 expectedRc)
  list(GET fields 3 expectedText)
  execute_process(COMMAND ${TOOL} ${command} ${argument}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(all "${out}${err}")
  if(NOT rc EQUAL expectedRc)
    message(FATAL_ERROR "zavik-levels ${command} ${argument}: exit ${rc}, expected ${expectedRc}\n${all}")
  endif()
  string(FIND "${all}" "${expectedText}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "zavik-levels ${command} ${argument}: no \"${expectedText}\" in\n${all}")
  endif()
  if(command STREQUAL "check")
    string(REGEX MATCHALL "\n" lines "${all}")
    list(LENGTH lines count)
    if(NOT count EQUAL 1)
      message(FATAL_ERROR "zavik-levels check ${argument}: ${count} lines, expected one\n${all}")
    endif()
  endif()
endforeach()
