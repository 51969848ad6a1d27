#!/usr/bin/env bash
# Builds static Windows libpng and libjpeg-turbo for the MinGW cross build.
# Debian's JUCE has its bundled copies removed and Debian ships no Windows
# builds of them, so they are made from Debian's own source packages.
#
#   scripts/build-win-codecs.sh PREFIX TOOLCHAIN_FILE
#
# Installs into PREFIX (include/, lib/) and leaves PREFIX/.stamp; a second run
# with the same versions does nothing. The source packages come through apt
# with a deb-src list of our own, made from the Debian archives the system
# already uses; the system's apt sources are left as they are.
set -euo pipefail

PNG_SOURCE=libpng1.6
PNG_VERSION=1.6.39-2+deb12u5
JPEG_SOURCE=libjpeg-turbo
JPEG_VERSION=1:2.1.5-2

if [ $# -ne 2 ]; then
    echo "usage: $0 PREFIX TOOLCHAIN_FILE" >&2
    exit 2
fi

prefix=$(realpath -m "$1")
toolchain=$(realpath "$2")
stamp_text="$PNG_SOURCE=$PNG_VERSION $JPEG_SOURCE=$JPEG_VERSION $(sha256sum "$0" | cut -c1-16)"

if [ -f "$prefix/.stamp" ] && [ "$(cat "$prefix/.stamp")" = "$stamp_text" ]; then
    exit 0
fi

work="$prefix-work"
rm -rf "$work" "$prefix"
mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/apt/parts" "$work/src"

for tool in apt-get dpkg-source cmake; do
    if ! command -v "$tool" >/dev/null; then
        echo "build-win-codecs: $tool is missing (scripts/build-win.sh installs what is needed)" >&2
        exit 1
    fi
done

# deb-src lines for the Debian archives the system's own (deb) entries name.
list_debian_archives ()
{
    apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT) $(ORIGIN) $(TARGET_OF)' \
        | awk '$4 == "Debian" && $5 == "deb" {
                 print "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] " $1 " " $2 " " $3 }' \
        | sort -u > "$work/apt/sources.list"
}

list_debian_archives
if [ ! -s "$work/apt/sources.list" ]; then
    # The archives are known by name only once the system's lists are there.
    as_root=()
    if [ "$(id -u)" -ne 0 ]; then
        as_root=(sudo)
    fi
    "${as_root[@]}" apt-get update -qq
    list_debian_archives
fi
if [ ! -s "$work/apt/sources.list" ]; then
    echo "build-win-codecs: no Debian archive in the system's apt sources" >&2
    exit 1
fi

apt_options=(
    -o "Dir::Etc::SourceList=$work/apt/sources.list"
    -o "Dir::Etc::SourceParts=$work/apt/parts"
    -o "Dir::State::Lists=$work/apt/lists"
    -o "Dir::Cache=$work/apt/cache"
    -o "APT::Sandbox::User=root"
)

apt-get "${apt_options[@]}" -qq update

# Fetches NAME=VERSION; if the archive has moved on, takes the newest Debian
# revision of the same upstream version that can still be downloaded.
fetch_source ()
{
    local name=$1 version=$2
    (cd "$work/src" && apt-get "${apt_options[@]}" -qq source "$name=$version" >/dev/null 2>&1) && return 0

    local upstream=${version#*:}
    upstream=${upstream%-*}
    local candidate
    for candidate in $(apt-cache "${apt_options[@]}" showsrc "$name" | awk '/^Version:/ { print $2 }' | sort -rV); do
        local candidate_upstream=${candidate#*:}
        candidate_upstream=${candidate_upstream%-*}
        [ "$candidate_upstream" = "$upstream" ] || continue
        if (cd "$work/src" && apt-get "${apt_options[@]}" -qq source "$name=$candidate" >/dev/null 2>&1); then
            echo "build-win-codecs: $name $version is gone, using $candidate" >&2
            return 0
        fi
    done
    echo "build-win-codecs: cannot fetch the source of $name $version" >&2
    return 1
}

fetch_source "$PNG_SOURCE" "$PNG_VERSION"
fetch_source "$JPEG_SOURCE" "$JPEG_VERSION"

png_dir=$(find "$work/src" -maxdepth 1 -type d -name "$PNG_SOURCE-*" | head -n 1)
jpeg_dir=$(find "$work/src" -maxdepth 1 -type d -name "$JPEG_SOURCE-*" | head -n 1)

generator=()
if command -v ninja >/dev/null; then
    generator=(-G Ninja)
fi

jobs=${QUILLON_JOBS:-4}

# Runs a step quietly into LOG; shows the log's end if the step fails.
logged ()
{
    local log=$1
    shift
    if ! "$@" > "$work/$log" 2>&1; then
        tail -n 40 "$work/$log" >&2
        echo "build-win-codecs: failed: $* (log: $work/$log)" >&2
        exit 1
    fi
}
mingw_root=/usr/x86_64-w64-mingw32

common=(
    "${generator[@]}"
    -DCMAKE_TOOLCHAIN_FILE="$toolchain"
    -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_INSTALL_PREFIX="$prefix"
    -DCMAKE_POSITION_INDEPENDENT_CODE=ON
)

logged png-configure.log cmake -S "$png_dir" -B "$work/build-png" "${common[@]}" \
    -DCMAKE_INSTALL_LIBDIR=lib -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_INCLUDE_DIR="$mingw_root/include" \
    -DZLIB_LIBRARY="$mingw_root/lib/libz.a"
logged png-build.log cmake --build "$work/build-png" -j "$jobs"
logged png-install.log cmake --install "$work/build-png"

logged jpeg-configure.log cmake -S "$jpeg_dir" -B "$work/build-jpeg" "${common[@]}" \
    -DCMAKE_INSTALL_LIBDIR="$prefix/lib" -DCMAKE_INSTALL_INCLUDEDIR="$prefix/include" \
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF \
    -DWITH_SIMD=OFF -DWITH_JAVA=OFF
logged jpeg-build.log cmake --build "$work/build-jpeg" -j "$jobs"
logged jpeg-install.log cmake --install "$work/build-jpeg"
# Debian's libjpeg62-turbo-dev ships this private header too; JUCE's loader
# defines JPEG_INTERNALS, which makes jpeglib.h include it.
cp "$jpeg_dir/jpegint.h" "$prefix/include/"

# The Windows jconfig.h declares 'boolean' only when rpcndr.h has not been
# seen; JUCE includes jpeglib.h inside a namespace after <windows.h> and names
# that namespace's 'boolean', so declare it always. rpcndr.h's is the same
# type (unsigned char), so the ABI does not change.
jconfig="$prefix/include/jconfig.h"
if ! grep -q '^#ifndef __RPCNDR_H__' "$jconfig"; then
    echo "build-win-codecs: unexpected $jconfig (no rpcndr.h guard)" >&2
    exit 1
fi
sed -i '/^#ifndef __RPCNDR_H__/{N;N;s/^#ifndef __RPCNDR_H__[^\n]*\n\(typedef unsigned char boolean;\)\n#endif/\1/}' "$jconfig"
if ! grep -q '^typedef unsigned char boolean;$' "$jconfig" || grep -q '__RPCNDR_H__' "$jconfig"; then
    echo "build-win-codecs: could not make the boolean typedef unconditional in $jconfig" >&2
    exit 1
fi

for library in libpng16.a libjpeg.a; do
    if [ ! -f "$prefix/lib/$library" ]; then
        echo "build-win-codecs: $library was not installed" >&2
        exit 1
    fi
done

rm -rf "$work"
echo "$stamp_text" > "$prefix/.stamp"
echo "build-win-codecs: libpng and libjpeg-turbo installed in $prefix"
