# Every dependency is a Debian package; scripts/setup installs them.
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(pugixml REQUIRED)
find_package(ZLIB REQUIRED)
# 7.85 brings the scheme lists that keep the network client to http, https and file.
find_package(CURL 7.85 REQUIRED)
find_package(RapidJSON REQUIRED)

if(BOLO_BUILD_TESTS)
    find_package(GTest REQUIRED)
endif()
if(BOLO_BUILD_BENCH)
    find_package(benchmark REQUIRED)
endif()

# The desktop platform: window, input, drawing, sound, and the intro's video.
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(LIBAV REQUIRED IMPORTED_TARGET libavformat libavcodec libswscale libavutil)
