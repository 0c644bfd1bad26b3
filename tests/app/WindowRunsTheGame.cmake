# The game in a window with a fresh profile directory: it launches, plays the splash and the
# intro film, and closes cleanly after two seconds.
set(profile "${CMAKE_CURRENT_BINARY_DIR}/window-game-profile")
file(REMOVE_RECURSE "${profile}")
execute_process(COMMAND "${BOLO}" --close-after 2 --profile-dir "${profile}"
    RESULT_VARIABLE code OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT code EQUAL 0)
    message(FATAL_ERROR "expected exit code 0, got ${code}; output: ${output}; errors: ${errors}")
endif()
if(NOT EXISTS "${profile}/Default.profile")
    message(FATAL_ERROR "the game wrote no profile into ${profile}: ${output}${errors}")
endif()
