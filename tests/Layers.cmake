# Each lower layer includes only itself and the layers below it: the engine knows no game, the
# host bridge knows nothing else, the foundation knows the engine and the host bridge, the
# desktop platform knows the engine, the platform services know the foundation and the host
# bridge but not the game's state, and the game's autoplay knows the game but neither the
# executable nor the tests.
cmake_minimum_required(VERSION 3.25)

set(allowed_engine "engine")
set(allowed_host "host")
set(allowed_foundation "engine;foundation;host")
set(allowed_platform "engine;platform")
set(allowed_services "engine;foundation;host;services")
set(allowed_autoplay "engine;foundation;host;services;shell;state;levels;flow;autoplay")

set(failures "")
foreach(layer engine host foundation platform services autoplay)
    file(GLOB_RECURSE sources RELATIVE "${SOURCE}" "${SOURCE}/${layer}/*.h" "${SOURCE}/${layer}/*.cpp")
    foreach(source ${sources})
        file(STRINGS "${SOURCE}/${source}" includes REGEX "^#include \"[^\"]+/")
        foreach(line ${includes})
            string(REGEX MATCH "^#include \"([^/\"]+)/" _ "${line}")
            if(NOT CMAKE_MATCH_1 IN_LIST allowed_${layer})
                string(APPEND failures "\n  ${source}: ${line}")
            endif()
        endforeach()
    endforeach()
endforeach()
if(failures)
    message(FATAL_ERROR "includes that reach above their layer:${failures}")
endif()
