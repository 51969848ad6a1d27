# Cross-build for 64-bit Windows on Debian with MinGW-w64.
# The posix thread-model compilers are required: the win32 flavour has no
# std::thread or std::mutex.
#   cmake -S . -B build-win -G Ninja -DCMAKE_BUILD_TYPE=Release \
#         -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/x86_64-w64-mingw32.cmake

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QUILLON_MINGW_TRIPLE x86_64-w64-mingw32)
set(QUILLON_MINGW_ROOT /usr/${QUILLON_MINGW_TRIPLE})

set(CMAKE_C_COMPILER   /usr/bin/${QUILLON_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER /usr/bin/${QUILLON_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER  /usr/bin/${QUILLON_MINGW_TRIPLE}-windres)
set(CMAKE_AR           /usr/bin/${QUILLON_MINGW_TRIPLE}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB       /usr/bin/${QUILLON_MINGW_TRIPLE}-gcc-ranlib-posix CACHE FILEPATH "")
set(CMAKE_STRIP        /usr/bin/${QUILLON_MINGW_TRIPLE}-strip CACHE FILEPATH "")
set(CMAKE_OBJDUMP      /usr/bin/${QUILLON_MINGW_TRIPLE}-objdump CACHE FILEPATH "")

# Target libraries and headers come from the MinGW sysroot only; programs
# (juceaide, bash) are the build machine's.
set(CMAKE_FIND_ROOT_PATH ${QUILLON_MINGW_ROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The root mode above hides host packages, but JUCE's CMake package is a host
# one: its modules are plain sources and its juceaide runs here.
if(NOT DEFINED JUCE_DIR)
    set(JUCE_DIR /usr/lib/x86_64-linux-gnu/cmake/JUCE-7.0.5 CACHE PATH "JUCE's CMake package")
endif()

# No MinGW runtime DLLs next to a plug-in in a user's DAW: link them in.
set(CMAKE_EXE_LINKER_FLAGS_INIT    "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
