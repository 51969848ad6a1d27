#!/usr/bin/env bash
# The editor benchmark: opening the built bundle's editor through the VST3
# hosting path and painting it once, against the slider probe (as many
# juce::Sliders at the bounds of the editor's controls), with the editor's
# memory; prints the ratio of the two times at the end.
# Usage: scripts/run-editor-bench.sh BUILD_DIR [BENCHMARK_OPTION...]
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

cmake --build "$build_dir" --target quillon_editor_bench quillon_editor_layout
bench=$(find "$build_dir/bench/editor" -type f -name quillon_editor_bench -perm -u+x | head -n 1)
describe=$(find "$build_dir/bench/editor" -type f -name quillon-editor-layout -perm -u+x | head -n 1)

if [ -z "$bench" ] || [ -z "$describe" ]; then
    echo "run-editor-bench: configure $build_dir with -DQUILLON_BUILD_BENCH=ON first" >&2
    exit 1
fi

description="$build_dir/editor-description.txt"

# Both programs on one display, so the description sees the display the
# benchmark's editor opens on.
QUILLON_DISPLAY_SCREEN=2560x1440x24 bash scripts/with-display.sh bash -c \
    '"$1" "$2" && QUILLON_EDITOR_DESCRIPTION="$2" "$3" "${@:4}"' _ "$describe" "$description" "$bench" "$@"
