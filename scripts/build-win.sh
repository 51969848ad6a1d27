#!/usr/bin/env bash
# Cross-builds the Windows x86-64 plug-in with MinGW-w64 (installs what is missing).
#   bash scripts/build-win.sh [BUILD_DIR] [TARGET...]
# BUILD_DIR defaults to build/windows, TARGET to Quillon_VST3; the bundle is
# BUILD_DIR/Quillon_artefacts/Release/VST3/Quillon.vst3 (its DLL in Contents/x86_64-win).
set -euo pipefail
cd "$(dirname "$0")/.."

# The posix thread-model compilers: the win32 flavour has no std::mutex.
bash scripts/install-deps.sh \
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 \
    mingw-w64-tools libz-mingw-w64-dev dpkg-dev

build_dir=${1:-build/windows}
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    targets=(Quillon_VST3)
fi

# Also read by scripts/build-win-codecs.sh, which the configure step runs.
export QUILLON_JOBS=${QUILLON_JOBS:-$(nproc)}

cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchains/x86_64-w64-mingw32.cmake" \
    -DQUILLON_BUILD_TESTS=OFF
cmake --build "$build_dir" --target "${targets[@]}" -j "$QUILLON_JOBS"

echo "Built $build_dir/Quillon_artefacts/Release/VST3/Quillon.vst3"
