# Windows (MinGW-w64 cross build) additions, included by the root CMakeLists.txt
# at its end when WIN32 is set; see cmake/toolchains/x86_64-w64-mingw32.cmake.

# Debian's JUCE takes libpng, libjpeg and zlib from the system; for Windows
# they are static libraries: zlib from libz-mingw-w64-dev, the image codecs
# built once per build folder from Debian's source packages.
set(QUILLON_WIN_CODECS_DIR ${CMAKE_BINARY_DIR}/win-codecs)
execute_process(
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/../scripts/build-win-codecs.sh
            ${QUILLON_WIN_CODECS_DIR} ${CMAKE_TOOLCHAIN_FILE}
    RESULT_VARIABLE quillon_codecs_result)
if(NOT quillon_codecs_result EQUAL 0)
    message(FATAL_ERROR "Building the Windows image codecs failed")
endif()

find_library(QUILLON_WIN_ZLIB NAMES libz.a REQUIRED)

add_library(quillon_win_codecs INTERFACE)
target_include_directories(quillon_win_codecs SYSTEM INTERFACE ${QUILLON_WIN_CODECS_DIR}/include)
target_link_libraries(quillon_win_codecs INTERFACE
    ${QUILLON_WIN_CODECS_DIR}/lib/libpng16.a
    ${QUILLON_WIN_CODECS_DIR}/lib/libjpeg.a
    ${QUILLON_WIN_ZLIB})
target_link_libraries(quillon_juce_config INTERFACE quillon_win_codecs)

# The bundle ships as it is in a user's DAW: stripped, no runtime DLLs (the
# static runtime flags are the toolchain's).
if(TARGET Quillon_VST3)
    target_link_options(Quillon_VST3 PRIVATE -s)
endif()
