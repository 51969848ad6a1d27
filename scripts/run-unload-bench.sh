#!/usr/bin/env bash
# The unload benchmark: the built bundle created and destroyed through the VST3
# hosting path, unchanged, against the empty probe (a JUCE plug-in with the
# same 882 parameters and 99 programs); prints the ratios at the end. Then the
# in-process unload figures of the processor benchmark, which also time an
# instance with a changed bank. Everything runs under a scratch home and
# scratch data folders, so no user file is touched.
# Usage: scripts/run-unload-bench.sh BUILD_DIR [BENCHMARK_OPTION...]
# BUILD_DIR is a build tree configured with -DQUILLON_BUILD_BENCH=ON (a Release
# tree gives the figures that count).
set -euo pipefail

if [ $# -lt 1 ]; then
    echo "usage: $0 BUILD_DIR [BENCHMARK_OPTION...]" >&2
    exit 2
fi

build_dir=$(realpath -m "$1")
shift
cd "$(dirname "$0")/.."

cmake --build "$build_dir" --target quillon_unload_bench quillon_bench
hosted=$(find "$build_dir/bench/hosted" -type f -name quillon_unload_bench -perm -u+x 2>/dev/null | head -n 1)
in_process=$(find "$build_dir/bench" -maxdepth 2 -type f -name quillon_bench -perm -u+x | head -n 1)

if [ -z "$hosted" ] || [ -z "$in_process" ]; then
    echo "run-unload-bench: configure $build_dir with -DQUILLON_BUILD_BENCH=ON first" >&2
    exit 1
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

"$hosted" "$@"
# The in-process benchmark keeps its data files in a folder of its own; HOME
# points at scratch too, for anything else the framework may write.
HOME="$scratch" "$in_process" --benchmark_filter='^unload_' "$@"
