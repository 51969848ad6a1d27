#!/usr/bin/env bash
# Installs the Debian 12 packages the build and the tests need (only those missing),
# plus any further packages named on the command line.
#   bash scripts/install-deps.sh [PACKAGE...]
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    juce-modules-source juce-tools
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-liberation2 xvfb xauth openbox x11-utils
    libx11-dev libxtst-dev
    clang libclang-rt-14-dev
    "$@"
)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    as_root=(sudo)
fi

echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
