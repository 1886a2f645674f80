#!/usr/bin/env bash
# Installs what is missing, builds every configuration and runs every test:
# native unit tests, the same under AddressSanitizer and UndefinedBehaviorSanitizer,
# Windows-side tests and end-to-end runs of shoal.scr under Wine on Xvfb, and a short
# run of each fuzz target.
#   usage: test.sh [build-root]     (default: ./build)
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
root=$(realpath -m "${1:-$src/build}")
jobs=$(nproc)
bash "$src/scripts/install-deps.sh"
bash "$src/scripts/build.sh" "$root"

status=0
run_ctest() {
  local dir=$1; shift
  echo "== ctest $(basename "$dir")"
  ctest --test-dir "$dir" --output-on-failure -j"$jobs" "$@" || status=1
}

run_ctest "$root/native"

cmake -S "$src" -B "$root/native-sanitize" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSHOAL_SANITIZE=ON >/dev/null
cmake --build "$root/native-sanitize" -j"$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 run_ctest "$root/native-sanitize"

run_ctest "$root/windows"

# The fuzz targets decode through libjpeg built from the saver's own source with the
# fuzzer's instrumentation and the sanitizers, so coverage reaches into the decoder.
deps=${SHOAL_DEPS_CACHE:-$root/deps}
bash "$src/scripts/build-libjpeg.sh" "$deps/libjpeg" fuzz
jpeg=$deps/libjpeg/fuzz/install
cmake -S "$src" -B "$root/fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSHOAL_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DJPEG_INCLUDE_DIR="$jpeg/include" -DJPEG_LIBRARY="$jpeg/lib/libjpeg.a" >/dev/null
cmake --build "$root/fuzz" -j"$jobs"
run_ctest "$root/fuzz"

if [ $status -ne 0 ]; then
  echo "test: FAILED"
else
  echo "test: all passed"
fi
exit $status
