#!/usr/bin/env bash
# Builds a static libjpeg-turbo from Debian's own source package, the one the machine's
# libjpeg comes from, and caches it under the given folder. Every flavour is built from
# the one source downloaded there, so the fuzz targets test the decoder the saver ships.
# apt runs with private lists and state only; the machine's apt configuration is left alone.
#   usage: build-libjpeg.sh <cache-folder> mingw <toolchain-file>   for the saver (64-bit Windows)
#          build-libjpeg.sh <cache-folder> fuzz                     clang, libFuzzer's coverage
#                                                                   instrumentation, ASan and UBSan
# The library lands in <cache-folder>/<flavour>/install (lib/libjpeg.a, include/).
set -euo pipefail
cache=$(realpath -m "$1")
flavour=$2
case $flavour in
  mingw) flags=(-DCMAKE_TOOLCHAIN_FILE="$(realpath "$3")" -DCMAKE_BUILD_TYPE=Release) ;;
  # The same instrumentation as the fuzz configuration gives its own code (CMakeLists.txt),
  # but for the encoder's Huffman coder: no fuzz target runs it, and the sanitizers take
  # clang a minute on that one file.
  fuzz) ignore=$cache/fuzz/build/sanitize-ignore.txt
        flags=(-DCMAKE_C_COMPILER=clang -DCMAKE_BUILD_TYPE=RelWithDebInfo
               -DCMAKE_C_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fsanitize-ignorelist=$ignore"
               -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined") ;;
  *) echo "build-libjpeg: unknown flavour '$flavour' (mingw or fuzz)" >&2; exit 2 ;;
esac
mkdir -p "$cache"
# Builds that share the cache wait for each other.
exec 9>"$cache/lock"
flock 9

source=$cache/source
if [ ! -f "$source/tree/jpeglib.h" ]; then
  mkdir -p "$source/apt/lists/partial" "$source/apt/sources.list.d" "$source/download"
  suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
  # The same Debian mirror the machine uses, as a deb-src entry in a private list.
  mirror=$( { grep -hE '^URIs:' /etc/apt/sources.list.d/*.sources 2>/dev/null | awk '{print $2}';
              grep -hE '^deb ' /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null | awk '{print $2}'; } |
            grep -v security | grep -i debian | head -n 1 || true)
  mirror=${mirror:-http://deb.debian.org/debian}
  echo "deb-src $mirror $suite main" > "$source/apt/sources.list"
  aptopts=(-o "Dir::Etc::SourceList=$source/apt/sources.list"
           -o "Dir::Etc::SourceParts=$source/apt/sources.list.d"
           -o "Dir::State::Lists=$source/apt/lists"
           -o "Debug::NoLocking=1")
  apt-get "${aptopts[@]}" update -qq
  (cd "$source/download" && apt-get "${aptopts[@]}" source --download-only libjpeg-turbo)
  dsc=$(ls "$source"/download/libjpeg-turbo_*.dsc | head -n 1)
  rm -rf "$source/tree" "$source/tree.part"
  dpkg-source --no-check -x "$dsc" "$source/tree.part" >/dev/null
  basename "$dsc" > "$source/tree.part/shoal-source-id"
  mv "$source/tree.part" "$source/tree"
fi
# A build is kept while both its source and this recipe are the same.
id="$(cat "$source/tree/shoal-source-id") $(sha256sum "$0" | cut -c1-16)"

prefix=$cache/$flavour/install
if [ -f "$prefix/lib/libjpeg.a" ] && [ "$(cat "$prefix/source-id" 2>/dev/null)" = "$id" ]; then
  exit 0
fi
rm -rf "$cache/$flavour"
mkdir -p "$cache/$flavour/build"
if [ "$flavour" = fuzz ]; then
  echo 'src:*/jchuff.c' > "$ignore"
fi
cmake -S "$source/tree" -B "$cache/$flavour/build" "${flags[@]}" \
  -DENABLE_SHARED=0 -DWITH_TURBOJPEG=0 -DWITH_SIMD=0 -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
# Only the library; its command-line tools are not needed.
cmake --build "$cache/$flavour/build" --target jpeg-static -j"$(nproc)" >/dev/null
mkdir -p "$prefix/lib" "$prefix/include"
cp "$cache/$flavour/build/libjpeg.a" "$prefix/lib/"
cp "$cache/$flavour/build/jconfig.h" "$source/tree/jpeglib.h" "$source/tree/jmorecfg.h" "$source/tree/jerror.h" \
  "$prefix/include/"
echo "$id" > "$prefix/source-id"
echo "libjpeg-turbo ($flavour, from $id) in $prefix"
