# Runs a script that must fail: exit code 1 and an error naming the script and its line.
execute_process(COMMAND "${BOLO}" ${EXTRA} --headless --script "${SCRIPT}"
    RESULT_VARIABLE code OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT code EQUAL 1)
    message(FATAL_ERROR "expected exit code 1, got ${code}; errors: ${errors}")
endif()
get_filename_component(name "${SCRIPT}" NAME)
if(NOT errors MATCHES "${name}:${LINE}: ${MESSAGE}")
    message(FATAL_ERROR "expected '${name}:${LINE}: ${MESSAGE}' on stderr, got: ${errors}")
endif()
