#!/usr/bin/env bash
# Builds both configurations: native (portable libraries, tests, media generator) and
# windows (shoal.scr with its pictures beside it, Windows-side tests).
#   usage: build.sh [build-root]     (default: ./build)
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
root=$(realpath -m "${1:-$src/build}")
jobs=$(nproc)

cmake -S "$src" -B "$root/native" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/native" -j"$jobs"

deps=${SHOAL_DEPS_CACHE:-$root/deps}
bash "$src/scripts/build-libjpeg.sh" "$deps/libjpeg" mingw "$src/cmake/mingw-w64-x86_64.cmake"
jpeg=$deps/libjpeg/mingw/install
cmake -S "$src" -B "$root/windows" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$src/cmake/mingw-w64-x86_64.cmake" \
  -DJPEG_INCLUDE_DIR="$jpeg/include" -DJPEG_LIBRARY="$jpeg/lib/libjpeg.a" \
  -DSHOAL_MEDIA_DIR="$root/native/media" >/dev/null
cmake --build "$root/windows" -j"$jobs"
echo "build: $root/windows/shoal.scr"
