# --level NAME starts straight into each level of LEVELS (comma-separated): headless, the
# loading screen, then the level's screen; in the window, a run that closes cleanly.
string(REPLACE "," ";" levels "${LEVELS}")
file(MAKE_DIRECTORY "${WORK}")
foreach(level ${levels})
    file(WRITE "${WORK}/${level}.txt"
        "step 1\nexpect scene LoadingScreen\nadvance 1.5\nexpect scene Level${level}\n"
        "advance 2\nexpect scene Level${level}\n")
    execute_process(COMMAND "${BOLO}" --headless --level ${level} --script "${WORK}/${level}.txt"
        RESULT_VARIABLE code ERROR_VARIABLE errors)
    if(NOT code EQUAL 0)
        message(FATAL_ERROR "--level ${level} headless failed (${code}): ${errors}")
    endif()
endforeach()
list(GET levels 0 first)
execute_process(COMMAND "${BOLO}" --level ${first} --close-after 1.5 --profile-dir "${WORK}/window"
    RESULT_VARIABLE code ERROR_VARIABLE errors)
if(NOT code EQUAL 0)
    message(FATAL_ERROR "--level ${first} in the window failed (${code}): ${errors}")
endif()
