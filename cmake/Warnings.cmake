# Warnings for our own targets only; third-party headers come in as system includes.
function(bolo_warnings target)
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
        -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough -Wformat=2)
    if(BOLO_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
