#!/usr/bin/env bash
# Builds the benchmarks without sanitizers, optimised, and runs them:
#   scripts/bench.sh [benchmark-name-regex]
set -eu
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
zo_setup_machine
dir=$ZO_BUILD/bench
cmake -S "$ZO_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZO_SANITIZE=OFF >/dev/null
cmake --build "$dir" -j "$ZO_JOBS" >/dev/null
for b in "$dir"/bin/*_bench; do
  [ -x "$b" ] || continue
  if [ $# -ge 1 ] && ! [[ $(basename "$b") =~ $1 ]]; then continue; fi
  echo "== $(basename "$b")"
  "$b" --benchmark_min_time=0.2
done
