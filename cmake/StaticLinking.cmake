# The program itself starts faster with its libraries linked in: the loader then maps and binds
# no shared object but the C library's (relocating the C++ runtime alone took most of
# `bolo --help`). A target with the property BOLO_STATIC_LINK set links the archives of these
# libraries; every other target (tests, tools, benchmarks) links their shared objects as
# before. Sanitized (address or thread) and fuzzing builds keep the shared C++ runtime that
# their runtimes expect.
include(CMakeDependentOption)
cmake_dependent_option(BOLO_STATIC_PROGRAM
    "Link the program with the archives of its libraries and the C++ runtime" ON
    "NOT BOLO_SANITIZE;NOT BOLO_TSAN;NOT BOLO_FUZZ" OFF)

set(bolo_static_archives pugixml freetype png16 jpeg brotlidec brotlicommon z)
foreach(archive IN LISTS bolo_static_archives)
    find_library(BOLO_ARCHIVE_${archive} NAMES lib${archive}.a)
    if(NOT BOLO_ARCHIVE_${archive})
        message(STATUS "lib${archive}.a not found: the program links the shared libraries")
        set(BOLO_STATIC_PROGRAM OFF)
    endif()
endforeach()

set(bolo_static_link "$<BOOL:$<TARGET_PROPERTY:BOLO_STATIC_LINK>>")

# `name` stands for the shared library target `shared`, or for the archives `ARGN` (in link
# order) in a program linked statically.
function(bolo_linked_library name shared)
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE "$<$<NOT:${bolo_static_link}>:${shared}>")
    if(BOLO_STATIC_PROGRAM)
        foreach(archive IN LISTS ARGN)
            target_link_libraries(${name} INTERFACE
                "$<${bolo_static_link}:${BOLO_ARCHIVE_${archive}}>")
        endforeach()
    endif()
endfunction()

# Makes `target` a program that links its libraries statically, when the build allows it.
function(bolo_static_program target)
    if(BOLO_STATIC_PROGRAM)
        set_target_properties(${target} PROPERTIES BOLO_STATIC_LINK ON)
        target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
    endif()
endfunction()
