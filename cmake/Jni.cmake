# The phone build's host bridge, built on the desktop where a JDK is present: the JNI library
# `bolo_jni` and its tests from a real JVM. The JVM cannot load a library built with the
# sanitizers (their runtime would have to be preloaded, and leak checking aborts at the VM's
# exit), so a sanitized configuration builds these parts in a plain build tree of its own, or,
# with BOLO_TSAN_THREADS, in its ThreadSanitizer tree, whose runtime the VM preloads.
option(BOLO_JVM_PARTS_ONLY "Internal: the plain build tree of a sanitized configuration" OFF)

set(BOLO_JNI_HERE OFF)
set(BOLO_JNI_PLAIN_TREE OFF)
if(NOT BOLO_FUZZ)
    find_package(Java 11 COMPONENTS Development Runtime)
endif()
if(Java_JAVAC_EXECUTABLE)
    # The headers of the JDK that the compiler belongs to.
    get_filename_component(javac_real "${Java_JAVAC_EXECUTABLE}" REALPATH)
    get_filename_component(jdk_bin "${javac_real}" DIRECTORY)
    get_filename_component(jdk_home "${jdk_bin}" DIRECTORY)
    set(JAVA_HOME "${jdk_home}")
    find_package(JNI)
endif()
if(Java_JAVAC_EXECUTABLE AND JAVA_INCLUDE_PATH AND JAVA_INCLUDE_PATH2)
    if(BOLO_SANITIZE)
        if(NOT BOLO_TSAN_THREADS)
            set(BOLO_JNI_PLAIN_TREE ON)
        endif()
    else()
        set(BOLO_JNI_HERE ON)
        # Static libraries linked into a shared one.
        set(CMAKE_POSITION_INDEPENDENT_CODE ON)
        set(BOLO_JNI_INCLUDE_DIRS ${JAVA_INCLUDE_PATH} ${JAVA_INCLUDE_PATH2})
    endif()
    # The VM beside the compiler, so the classes run on the JDK that compiled them.
    set(BOLO_JAVA_EXECUTABLE "${jdk_bin}/java")
elseif(NOT BOLO_FUZZ)
    message(STATUS "No JDK: the JNI host and its JVM tests are not built")
endif()

# The JVM tests, for the JNI parts built in `tree`: the library exports every native of the
# table, and the driver runs against the library, the host's table listing and the resources
# this build generates. -Xcheck:jni makes the VM report JNI misuse, such as a call made while an
# exception is pending, which fails the test. A tree built with ThreadSanitizer (this one with
# BOLO_TSAN, or another one named with THREAD_SANITIZER) needs its runtime loaded before the VM.
function(bolo_add_jvm_tests tree)
    cmake_parse_arguments(PARSE_ARGV 1 jvm "THREAD_SANITIZER" "" "")
    set(jvm_dir ${tree}/tests/jvm)
    add_test(NAME jni_library_exports
        COMMAND ${CMAKE_COMMAND} -DLIBRARY=${tree}/libbolo_jni.so
                -DTABLE=${jvm_dir}/host_tables.txt
                -P ${PROJECT_SOURCE_DIR}/tests/jvm/ExportedNatives.cmake)
    add_test(NAME jvm_host_bridge
        COMMAND ${BOLO_JAVA_EXECUTABLE} -Xcheck:jni -Djava.awt.headless=true
                -cp ${jvm_dir}/classes jvmtest.Main
                ${jvm_dir}/libbolo_jni_driver.so ${jvm_dir}/host_tables.txt
                ${CMAKE_BINARY_DIR}/resources)
    set_tests_properties(jvm_host_bridge PROPERTIES
        FAIL_REGULAR_EXPRESSION "WARNING in native method|FATAL ERROR in native method"
        TIMEOUT 120)
    if(BOLO_TSAN OR jvm_THREAD_SANITIZER)
        set_tests_properties(jvm_host_bridge PROPERTIES
            ENVIRONMENT "LD_PRELOAD=${BOLO_TSAN_RUNTIME};${BOLO_TSAN_OPTIONS}"
            FAIL_REGULAR_EXPRESSION "WARNING in native method|FATAL ERROR in native method|ThreadSanitizer")
    endif()
endfunction()
