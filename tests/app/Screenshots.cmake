# Runs a script that saves screenshots into a fresh directory, then checks the pictures.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${BOLO}" ${EXTRA} --headless --script "${SCRIPT}" WORKING_DIRECTORY "${WORK}"
    RESULT_VARIABLE code ERROR_VARIABLE errors)
if(NOT code EQUAL 0)
    message(FATAL_ERROR "the script failed (${code}): ${errors}")
endif()
# PICTURES is comma-separated: a list would not survive the test's command line.
string(REPLACE "," ";" names "${PICTURES}")
set(pictures)
foreach(picture ${names})
    list(APPEND pictures "${WORK}/${picture}")
endforeach()
execute_process(COMMAND "${CHECK}" ${pictures} RESULT_VARIABLE code ERROR_VARIABLE errors)
if(NOT code EQUAL 0)
    message(FATAL_ERROR "the screenshots fail their check: ${errors}")
endif()
