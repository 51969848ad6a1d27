#!/bin/bash
# Builds the libFuzzer targets with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer) in a build folder of their own and runs each for
# a bounded time. Fails when a target finds a crash, a sanitizer report or a
# broken invariant.
#   QUILLON_FUZZ_BUILD   build folder (default: build-fuzz in the repository)
#   QUILLON_FUZZ_SECONDS seconds per target (default 20)
#   QUILLON_FUZZ_JOBS    parallel compile jobs (default 4)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${QUILLON_FUZZ_BUILD:-$root/build-fuzz}"
seconds="${QUILLON_FUZZ_SECONDS:-20}"
jobs="${QUILLON_FUZZ_JOBS:-4}"

launcher=()
if command -v ccache > /dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

sanitize="-fsanitize=address,undefined -fsanitize=fuzzer-no-link -fno-sanitize-recover=undefined -fno-omit-frame-pointer"

mkdir -p "$build"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS_DEBUG="-g -O1" -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
    -DCMAKE_C_FLAGS="$sanitize" \
    -DCMAKE_CXX_FLAGS="$sanitize" \
    -DQUILLON_BUILD_FUZZERS=ON -DQUILLON_BUILD_TESTS=OFF -DQUILLON_BUILD_TOOLS=OFF \
    -DQUILLON_WARNINGS_AS_ERRORS=OFF \
    "${launcher[@]}" > "$build/configure.log" 2>&1 || { cat "$build/configure.log"; exit 1; }

cmake --build "$build" --target quillon_fuzzers -j "$jobs"

fuzzers=()
for source in "$root"/tests/fuzz/Fuzz*.cpp; do
    fuzzers+=("$(basename "$source" .cpp)")
done

# The targets keep their files in temporary folders; HOME is one too, so a
# path slip can never reach the real user's data. Their temporary folder is a
# private one too: a target never tears its data folder down, and nothing may be
# left in the system's.
home="$(mktemp -d)"
scratch="$(mktemp -d)"
trap 'rm -rf "$home" "$scratch"' EXIT

failed=()
for name in "${fuzzers[@]}"; do
    corpus="$build/fuzz-corpus/$name"
    artifacts="$build/fuzz-artifacts/$name/"
    mkdir -p "$corpus" "$artifacts"
    echo "== $name (${seconds}s)"

    if ! HOME="$home" TMPDIR="$scratch" ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
        "$build/tests/fuzz/$name" "$corpus" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 \
            -max_len=16384 -artifact_prefix="$artifacts" -print_final_stats=1 > "$build/$name.log" 2>&1; then
        tail -n 60 "$build/$name.log"
        failed+=("$name")
    else
        grep -E "stat::number_of_executed_units|Done " "$build/$name.log" | tail -n 2 || true
    fi
done

if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzzers that failed: ${failed[*]}"
    exit 1
fi

echo "all ${#fuzzers[@]} fuzz targets ran clean"
