# Runs bolo twice with the same seed and script; both runs must succeed and print the same.
foreach(run first second)
    execute_process(
        COMMAND "${BOLO}" ${EXTRA} --headless --seed 1234 --clock 1700000000 --script "${SCRIPT}"
        RESULT_VARIABLE code OUTPUT_VARIABLE output_${run} ERROR_VARIABLE errors)
    if(NOT code EQUAL 0)
        message(FATAL_ERROR "the ${run} run failed (${code}): ${errors}")
    endif()
endforeach()
if(NOT output_first STREQUAL output_second)
    message(FATAL_ERROR "the runs differ:\n--- first\n${output_first}\n--- second\n${output_second}")
endif()
string(FIND "${output_first}" "Scene pos=" dumped)
if(dumped EQUAL -1)
    message(FATAL_ERROR "the script's dump is missing from the output:\n${output_first}")
endif()
