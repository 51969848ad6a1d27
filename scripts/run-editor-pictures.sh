#!/usr/bin/env bash
# Pictures of the real editor: the built bundle is loaded through the VST3
# hosting path, its editor opened on a virtual display and its window's pixels
# read back from the X server, at scales 1 and 1.5 and with the bank browser,
# the MIDI set-up and an enlarged section shown, and the write dialog and the
# global settings page in the 1200 x 882 window and at scale 0.6. Fails when a
# picture is one flat colour (nothing of the plug-in was painted).
# Usage: scripts/run-editor-pictures.sh BUILD_DIR [OUTPUT_DIR [TOOL_OPTION...]]
# BUILD_DIR is a configured build tree; OUTPUT_DIR defaults to BUILD_DIR, beside
# the widget gallery. Options such as --strict or --shot go to quillon-editorshot.
set -euo pipefail

if [ $# -lt 1 ]; then
    echo "usage: $0 BUILD_DIR [OUTPUT_DIR [TOOL_OPTION...]]" >&2
    exit 2
fi

build_dir=$(realpath -m "$1")
output=$(realpath -m "${2:-$build_dir}")
shift $(( $# >= 2 ? 2 : 1 ))
cd "$(dirname "$0")/.."

cmake --build "$build_dir" --target quillon_editorshot Quillon_VST3
tool=$(find "$build_dir/tools/editorshot" -type f -name quillon-editorshot -perm -u+x | head -n 1)
bundle=$(find "$build_dir" -maxdepth 4 -type d -name Quillon.vst3 -path '*/VST3/*' | head -n 1)

if [ -z "$tool" ] || [ -z "$bundle" ]; then
    echo "run-editor-pictures: quillon-editorshot or Quillon.vst3 not found under $build_dir" >&2
    exit 1
fi

# A screen higher than 1200 pixels: the editor allows scale 1.5 there, and its
# window at that scale (1202 pixels high with the keyboard strip) fits whole.
QUILLON_DISPLAY_SCREEN=2560x1440x24 bash scripts/with-display.sh "$tool" "$bundle" "$output" "$@"
