#!/usr/bin/env bash
# Pictures of the real editor: the built VST3 bundle loaded through the hosting
# path, its window opened on a virtual display and read back from the screen.
# Writes editor-1.png, editor-1.5.png, editor-banks.png, editor-midi.png and
# editor-section.png into OUTPUT_DIR (default: BUILD_DIR).
# Usage: scripts/run-editor-pictures.sh BUILD_DIR [OUTPUT_DIR]
set -euo pipefail

if [ $# -lt 1 ]; then
    echo "usage: $0 BUILD_DIR [OUTPUT_DIR]" >&2
    exit 2
fi

build_dir=$(realpath -m "$1")
output=$(realpath -m "${2:-$build_dir}")
cd "$(dirname "$0")/.."

cmake --build "$build_dir" --target quillon_editorshot
tool=$(find "$build_dir/tools/editorshot" -type f -name quillon_editorshot -perm -u+x | head -n 1)

if [ -z "$tool" ]; then
    echo "run-editor-pictures: quillon_editorshot not found under $build_dir/tools/editorshot" >&2
    exit 1
fi

# The window at panel scale 1.5 is 1202 pixels high: the screen must hold it.
QUILLON_SCREEN=2560x1440x24 bash scripts/with-display.sh "$tool" "$output"
