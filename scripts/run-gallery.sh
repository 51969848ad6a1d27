#!/usr/bin/env bash
# Paints every widget kind and picture into one PNG and fails when a draw fails.
# Usage: scripts/run-gallery.sh BUILD_DIR [OUTPUT_PNG]
# BUILD_DIR is a configured build tree (the target quillon_gallery is built if needed).
# Runs on a virtual display: xvfb-run when it is there, else the project's own display script.
set -euo pipefail

if [ $# -lt 1 ]; then
    echo "usage: $0 BUILD_DIR [OUTPUT_PNG]" >&2
    exit 2
fi

build_dir=$(realpath -m "$1")
output=$(realpath -m "${2:-$build_dir/gallery.png}")
cd "$(dirname "$0")/.."

cmake --build "$build_dir" --target quillon_gallery
gallery=$(find "$build_dir/tools/gallery" -type f -name quillon_gallery -perm -u+x | head -n 1)

if [ -z "$gallery" ]; then
    echo "run-gallery: quillon_gallery not found under $build_dir/tools/gallery" >&2
    exit 1
fi

if command -v xvfb-run >/dev/null 2>&1; then
    xvfb-run -a -s "-screen 0 1920x1080x24" "$gallery" "$output"
else
    bash scripts/with-display.sh "$gallery" "$output"
fi
