#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test through CTest.
# Window tests need a display: the whole run goes under a virtual X server with a window manager.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

build_dir=build/test
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUILLON_BUILD_TESTS=ON
cmake --build "$build_dir" -j "$(nproc)"

bash scripts/with-display.sh \
    ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)"
