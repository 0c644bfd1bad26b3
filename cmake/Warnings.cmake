# Warnings for our own targets only; third-party headers come in as system includes.
function(bolo_warnings target)
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
        -Woverloaded-virtual -Wimplicit-fallthrough -Wformat=2)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        # GCC 12 at -O2 reports false -Wrestrict overlaps inside std::string concatenation
        # (GCC bug 105651).
        # At -O3 it also reports the small-string buffer of a copied std::string as maybe
        # uninitialised (GCC bug 105562).
        target_compile_options(${target} PRIVATE -Wno-restrict -Wno-maybe-uninitialized)
    endif()
    if(BOLO_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
