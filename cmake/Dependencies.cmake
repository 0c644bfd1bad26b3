# Every dependency is a Debian package; scripts/setup installs them.
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(pugixml REQUIRED)
find_package(ZLIB REQUIRED)

if(BOLO_BUILD_TESTS)
    find_package(GTest REQUIRED)
endif()
if(BOLO_BUILD_BENCH)
    find_package(benchmark REQUIRED)
endif()
