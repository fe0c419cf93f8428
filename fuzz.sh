#!/usr/bin/env bash
# The fuzz targets under fuzz/, built with clang's libFuzzer into build-fuzz.
#   ./fuzz.sh TARGET SECONDS   fuzz one target (e.g. jpeg) for that long; new
#                              inputs go to build-fuzz/corpus/TARGET, a finding
#                              to build-fuzz/findings/
#   ./fuzz.sh --regression     every target over its seed corpus in fuzz/corpus
#                              (the inputs that once broke a parser among them),
#                              then a bounded number of mutated runs (2000, at
#                              most 15 s a target); test.sh runs this
#   ./fuzz.sh --list           the targets
set -euo pipefail
cd "$(dirname "$0")"
regression_runs=${K3_FUZZ_RUNS:-2000}
regression_seconds=${K3_FUZZ_SECONDS:-15}  # a slow target stops earlier

targets() { for f in fuzz/*.cpp; do n=$(basename "$f" .cpp); [ "$n" = fuzz_support ] || echo "$n"; done; }

build() {
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DK3_FUZZ=ON -DK3_SANITIZE=ON >/dev/null
  cmake --build build-fuzz -j "$(nproc)" --target k3_fuzz
}

# Large allocations and slow inputs are findings too: a parser must refuse
# what no game file needs before it spends the memory or the time.
run() {  # target, extra libFuzzer flags...
  local target=$1; shift
  mkdir -p "build-fuzz/corpus/$target" build-fuzz/findings
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    LSAN_OPTIONS=suppressions="$PWD/fuzz/lsan.supp":print_suppressions=0 \
    "build-fuzz/fuzz_$target" -malloc_limit_mb=512 -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 \
    -artifact_prefix="build-fuzz/findings/$target-" "$@" "build-fuzz/corpus/$target" "fuzz/corpus/$target"
}

case "${1:-}" in
  --list) targets ;;
  --regression)
    build
    status=0
    for t in $(targets); do
      echo "== fuzz $t"
      start=$(date +%s)
      if run "$t" -runs="$regression_runs" -max_total_time="$regression_seconds" >"build-fuzz/$t.log" 2>&1; then
        echo "   $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "build-fuzz/$t.log" | grep -o '[0-9]*$') runs, $(( $(date +%s) - start )) s"
      else
        tail -40 "build-fuzz/$t.log"
        status=1
      fi
    done
    exit $status ;;
  *)
    [ $# -eq 2 ] || { echo "usage: ./fuzz.sh TARGET SECONDS | --regression | --list" >&2; exit 2; }
    all=" $(targets | tr '\n' ' ')"
    [[ "$all " == *" $1 "* ]] || { echo "no target $1; targets:$all" >&2; exit 2; }
    build
    run "$1" -max_total_time="$2" ;;
esac
