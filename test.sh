#!/usr/bin/env bash
# Set-up, build and every test: a normal build and a sanitizer build, then
# the fuzz targets over their corpus (clang's libFuzzer).
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh timgm6mb-soundfont xvfb xauth xdotool x11-apps netpbm clang libclang-rt-14-dev
jobs=$(nproc)

build() {  # dir, extra cmake args...
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

build build
build build-asan -DK3_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug

# Unit tests never need a display or a sound card; the smoke test sets its own.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
for dir in build build-asan; do
  echo "== tests in $dir"
  ctest --test-dir "$dir" -j "$jobs" --output-on-failure --timeout 600 || status=1
done
if command -v clang++ >/dev/null; then
  echo "== fuzz targets"
  ./fuzz.sh --regression || status=1
else
  echo "== fuzz targets skipped: no clang"
fi
exit $status
