#!/usr/bin/env bash
# Installs what is missing, builds the plug-in, installs the bundle to ~/.vst3
# and loads it in the project's headless host.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

build_dir=build/release
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLON_BUILD_TESTS=OFF
cmake --build "$build_dir" --target Quillon_VST3 quillon_host -j "$(nproc)"

bundle="$build_dir/Quillon_artefacts/Release/VST3/Quillon.vst3"
mkdir -p "$HOME/.vst3"
rm -rf "$HOME/.vst3/Quillon.vst3"
cp -R "$bundle" "$HOME/.vst3/"
echo "Installed $HOME/.vst3/Quillon.vst3"

"$build_dir/tools/host/quillon-host" "$HOME/.vst3/Quillon.vst3" --param 0 --param 618 --param 631 --process
