# Checks that the JNI library exports JNI_OnLoad and a function under the JNI name of every
# native method in the host's table listing ("native CLASS_PATH NAME SIGNATURE" lines).
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND nm -D --defined-only "${LIBRARY}"
    OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cannot list the symbols of ${LIBRARY}")
endif()

# The JNI short name: "Java_", the class path with '/' as '_', '_', the method name; an
# underscore in a name is written "_1".
function(jni_name class_path method out)
    string(REPLACE "_" "_1" class_part "${class_path}")
    string(REPLACE "/" "_" class_part "${class_part}")
    string(REPLACE "_" "_1" method_part "${method}")
    set(${out} "Java_${class_part}_${method_part}" PARENT_SCOPE)
endfunction()

set(missing "")
set(expected JNI_OnLoad)
# Signatures hold ';', the list separator: only the class path and the name are taken.
file(READ "${TABLE}" table)
string(REGEX MATCHALL "(^|\n)native [^ ]+ [^ ]+ " entries "${table}")
foreach(entry ${entries})
    string(REGEX MATCH "native ([^ ]+) ([^ ]+) " _ "${entry}")
    jni_name("${CMAKE_MATCH_1}" "${CMAKE_MATCH_2}" name)
    list(APPEND expected "${name}")
endforeach()
foreach(name ${expected})
    if(NOT symbols MATCHES " T ${name}\n")
        string(APPEND missing "\n  ${name}")
    endif()
endforeach()
if(missing)
    message(FATAL_ERROR "${LIBRARY} does not export:${missing}")
endif()
list(LENGTH expected count)
message(STATUS "${count} JNI entry points exported")
