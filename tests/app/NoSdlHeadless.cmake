# `bolo --help` and a headless script without screenshots load no SDL library at all, neither
# linked nor opened later: the dynamic loader lists every object it maps (LD_DEBUG=files).
foreach(run "--help" "--headless;--script;${SCRIPT}")
    execute_process(COMMAND ${CMAKE_COMMAND} -E env LD_DEBUG=files "${BOLO}" ${run}
        RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE loaded)
    if(NOT code EQUAL 0)
        message(FATAL_ERROR "bolo ${run} failed (${code})")
    endif()
    if(NOT loaded MATCHES "libc\\.so")
        message(FATAL_ERROR "the loader listed nothing for bolo ${run}: ${loaded}")
    endif()
    if(loaded MATCHES "libSDL2")
        string(REGEX MATCH "[^\n]*libSDL2[^\n]*" line "${loaded}")
        message(FATAL_ERROR "bolo ${run} loads SDL: ${line}")
    endif()
endforeach()
