# Window mode without a display says so, shows how to run a script instead, and exits with 2.
execute_process(COMMAND "${BOLO}" RESULT_VARIABLE code ERROR_VARIABLE errors)
if(NOT code EQUAL 2)
    message(FATAL_ERROR "expected exit code 2, got ${code}; errors: ${errors}")
endif()
if(NOT errors MATCHES "no display" OR NOT errors MATCHES "--headless --script")
    message(FATAL_ERROR "the message does not explain what to do instead: ${errors}")
endif()
# The advice works as given, from the top of the source tree.
string(REGEX MATCH "  bolo ([^\n]+)" advice "${errors}")
separate_arguments(arguments UNIX_COMMAND "${CMAKE_MATCH_1}")
execute_process(COMMAND "${BOLO}" ${arguments} WORKING_DIRECTORY "${SOURCE}"
    RESULT_VARIABLE code ERROR_VARIABLE errors)
if(NOT code EQUAL 0)
    message(FATAL_ERROR "the advised '${advice}' fails (${code}): ${errors}")
endif()
