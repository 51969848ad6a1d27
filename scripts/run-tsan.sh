#!/usr/bin/env bash
# Builds the MIDI link stress test under ThreadSanitizer (clang, a build folder of its
# own) and runs it: the simulated instrument streams NRPN and dumps while the host
# automates from another thread and the message thread drains events. Any race
# reported fails the run.
#   QUILLON_TSAN_BUILD_DIR  build folder (default build-tsan)
#   QUILLON_STRESS_ROUNDS   rounds of traffic (default 2000, some seconds)
#   QUILLON_JOBS            parallel compile jobs (default: all cores)
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${QUILLON_TSAN_BUILD_DIR:-build-tsan}
# JUCE's debug builds keep a gesture-bookkeeping bit set in AudioProcessor that is
# not thread safe; it does not exist in release builds, where gestures from the MIDI
# input thread (a program change from the instrument) only call the host's listeners.
flags="-fsanitize=thread -fno-omit-frame-pointer -O1 -g -DJUCE_DISABLE_AUDIOPROCESSOR_BEGIN_END_GESTURE_CHECKING=1"

launcher=()
if command -v ccache > /dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=thread" \
    -DQUILLON_WARNINGS_AS_ERRORS=OFF -DQUILLON_BUILD_TESTS=ON -DQUILLON_BUILD_TOOLS=OFF -DQUILLON_BUILD_BENCH=OFF -DQUILLON_BUILD_FUZZERS=OFF > /dev/null

cmake --build "$build_dir" --target quillon_stress_tests -j "${QUILLON_JOBS:-$(nproc)}"

export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 history_size=4"
QUILLON_STRESS_ROUNDS=${QUILLON_STRESS_ROUNDS:-2000} \
    "$build_dir/tests/stress/quillon_stress_tests"
