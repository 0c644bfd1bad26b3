# --level with a name that cannot be started, headless and in the window alike: exit code 2 and a
# message that lists the levels it can start.
file(WRITE "${WORK}/one-step.txt" "step 1\n")
foreach(mode headless window)
    if(mode STREQUAL "headless")
        set(arguments --headless --script "${WORK}/one-step.txt")
    else()
        set(arguments --close-after 5)
    endif()
    execute_process(COMMAND "${BOLO}" --level NoSuchLevel ${arguments} --profile-dir "${WORK}/${mode}"
        RESULT_VARIABLE code OUTPUT_VARIABLE output ERROR_VARIABLE errors)
    if(NOT code EQUAL 2)
        message(FATAL_ERROR "${mode}: expected exit code 2, got ${code}; errors: ${errors}")
    endif()
    if(NOT errors MATCHES "cannot start --level NoSuchLevel: there is no level called \"NoSuchLevel\"; the levels it can start: ")
        message(FATAL_ERROR "${mode}: the message does not list the levels: ${errors}")
    endif()
endforeach()
