if(BOLO_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

# ThreadSanitizer cannot share a build with AddressSanitizer: a configuration has one or the
# other (the asan preset builds its threaded parts in a tree of their own, BOLO_TSAN_THREADS).
if(BOLO_TSAN)
    if(BOLO_SANITIZE OR BOLO_FUZZ)
        message(FATAL_ERROR "BOLO_TSAN cannot be combined with BOLO_SANITIZE or BOLO_FUZZ")
    endif()
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
endif()
if(BOLO_TSAN OR BOLO_TSAN_THREADS)
    # The runtime a program that is not ours (the JVM) must preload to load our libraries.
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libtsan.so
                    OUTPUT_VARIABLE BOLO_TSAN_RUNTIME OUTPUT_STRIP_TRAILING_WHITESPACE)
    get_filename_component(BOLO_TSAN_RUNTIME "${BOLO_TSAN_RUNTIME}" REALPATH)
    # Reports fail the test; the suppressions name only code that is not ours.
    set(BOLO_TSAN_OPTIONS
        "TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=${PROJECT_SOURCE_DIR}/tests/tsan-third-party.supp")
endif()

# The tests of the ThreadSanitizer tree `tree` (tests/threads), run by this configuration.
function(bolo_add_thread_tests tree)
    foreach(name engine_thread_tests game_thread_tests)
        add_test(NAME ${name} COMMAND ${tree}/tests/threads/${name})
        set_tests_properties(${name} PROPERTIES ENVIRONMENT "${BOLO_TSAN_OPTIONS}"
                             FAIL_REGULAR_EXPRESSION "ThreadSanitizer" TIMEOUT 600)
    endforeach()
endfunction()

# Fuzzing instruments every library for coverage and sanitizes it; only the fuzz targets
# link libFuzzer's main (tests/fuzz).
if(BOLO_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "BOLO_FUZZ needs clang (use the fuzz preset)")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()
