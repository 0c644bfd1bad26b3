# Warnings for our own targets only; third-party headers come in as system includes.
function(bolo_warnings target)
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
        -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough -Wformat=2)
    # GCC 12 reports impossible overlaps inside std::string's own concatenation when
    # optimising (GCC bug 105329); the warning says nothing about our code there.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        target_compile_options(${target} PRIVATE -Wno-restrict)
    endif()
    if(BOLO_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
