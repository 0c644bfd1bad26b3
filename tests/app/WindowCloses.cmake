# The window runs the demo scene for a while and closes cleanly: exit code 0 and the demo's first
# timer in its output.
execute_process(COMMAND "${BOLO}" --demo --close-after 1.5
    RESULT_VARIABLE code OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT code EQUAL 0)
    message(FATAL_ERROR "expected exit code 0, got ${code}; errors: ${errors}")
endif()
if(NOT output MATCHES "one-second tick 1")
    message(FATAL_ERROR "no frames ran for a second: ${output}${errors}")
endif()
