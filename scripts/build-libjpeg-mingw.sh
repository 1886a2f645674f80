#!/usr/bin/env bash
# Cross-builds libjpeg-turbo for 64-bit Windows from Debian's own source package and
# caches it under the given folder. apt runs with private lists and state only.
#   usage: build-libjpeg-mingw.sh <cache-folder> <toolchain-file>
set -euo pipefail
cache=$(realpath -m "$1")
toolchain=$(realpath "$2")
prefix=$cache/install
if [ -f "$prefix/lib/libjpeg.a" ] && [ -f "$prefix/include/jpeglib.h" ]; then
  exit 0
fi
mkdir -p "$cache/apt/lists/partial" "$cache/apt/sources.list.d" "$cache/src"
suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
# The same Debian mirror the machine uses, as a deb-src entry in a private list.
mirror=$( { grep -hE '^URIs:' /etc/apt/sources.list.d/*.sources 2>/dev/null | awk '{print $2}';
            grep -hE '^deb ' /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null | awk '{print $2}'; } |
          grep -v security | grep -i debian | head -n 1 || true)
mirror=${mirror:-http://deb.debian.org/debian}
echo "deb-src $mirror $suite main" > "$cache/apt/sources.list"
aptopts=(-o "Dir::Etc::SourceList=$cache/apt/sources.list"
         -o "Dir::Etc::SourceParts=$cache/apt/sources.list.d"
         -o "Dir::State::Lists=$cache/apt/lists"
         -o "Debug::NoLocking=1")
apt-get "${aptopts[@]}" update -qq
(cd "$cache/src" && apt-get "${aptopts[@]}" source --download-only libjpeg-turbo)
dsc=$(ls "$cache"/src/libjpeg-turbo_*.dsc | head -n 1)
rm -rf "$cache/src/tree"
dpkg-source --no-check -x "$dsc" "$cache/src/tree" >/dev/null
cmake -S "$cache/src/tree" -B "$cache/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release -DENABLE_SHARED=0 -DWITH_TURBOJPEG=0 -DWITH_SIMD=0 \
  -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
cmake --build "$cache/build" -j"$(nproc)" >/dev/null
cmake --install "$cache/build" >/dev/null
echo "libjpeg-turbo for mingw in $prefix"
