#!/usr/bin/env bash
# The test command: sets up the machine, builds the native and the Windows
# build, runs the native tests (ASan/UBSan), then the Windows tests under Wine
# on one Xvfb, and ends with one line "N passed, N failed" over both builds.
# Exits non-zero on any failed test, build error or set-up problem.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

passed=0
failed=0
problems=()
start=$(date +%s)

finish() {
  if [ ${#problems[@]} -gt 0 ]; then
    zo_say ""
    zo_say "Problems:"
    local p
    for p in "${problems[@]}"; do zo_say "  - $p"; done
  fi
  zo_say "Took $(( $(date +%s) - start )) s."
  echo "$passed passed, $failed failed"
  if [ "$failed" -gt 0 ] || [ ${#problems[@]} -gt 0 ]; then exit 1; fi
  exit 0
}

stage() { zo_say "== $* ($(( $(date +%s) - start )) s)"; }

cleanup() {
  if [ -n "${WINEPREFIX:-}" ] && command -v wineserver >/dev/null; then wineserver -k 2>/dev/null; fi
  zo_stop_xvfb
}
trap cleanup EXIT

stage "set-up"
if ! zo_setup_machine; then
  problems+=("set-up of the machine failed (see above)")
  failed=$((failed + 1))
  finish
fi

# build NAME TYPE [cmake args...]: configures and builds one tree; 0 on success.
build() {
  local name=$1 log=$ZO_BUILD/$1-build.log
  stage "build $name"
  zo_build_tree "$@" && return 0
  grep -E 'error|Error|undefined reference|FAILED' "$log" | head -n 60 >&2
  zo_say "(whole log: $log)"
  problems+=("the $name build failed")
  failed=$((failed + 1))
  return 1
}

# run_tests NAME DIR: runs ctest in DIR and adds its counts.
run_tests() {
  local name=$1 dir=$2 log=$ZO_BUILD/$1-tests.log
  stage "$name tests"
  ctest --test-dir "$dir" -j "$ZO_JOBS" --output-on-failure --timeout 600 >"$log" 2>&1
  local rc=$?
  local summary
  summary=$(grep -E '[0-9]+ tests failed out of [0-9]+' "$log" | tail -n 1)
  if [ -z "$summary" ]; then
    if grep -q 'No tests were found' "$log"; then
      zo_say "$name: no tests"
      return 0
    fi
    tail -n 40 "$log" >&2
    problems+=("$name tests did not run (see $log)")
    failed=$((failed + 1))
    return 1
  fi
  local nfail total
  nfail=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1/' <<<"$summary")
  total=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\2/' <<<"$summary")
  # The shared runs of the Windows test programs (label "run", one a
  # program) count only when they fail: the figures count the test cases.
  local runs_passed
  runs_passed=$(grep -E '^ *[0-9]+/[0-9]+ +Test +#[0-9]+: .* Passed ' "$log" | awk '{ print $4 }' |
    grep -c -F -x -f <(ctest --test-dir "$dir" -N -L '^run$' | sed -nE 's/^ *Test +#[0-9]+: //p'))
  total=$((total - runs_passed))
  passed=$((passed + total - nfail))
  failed=$((failed + nfail))
  if [ "$nfail" -gt 0 ] || [ $rc -ne 0 ]; then
    sed -n '/The following tests FAILED/,$p' "$log" >&2
    # The output of each failed test.
    grep -B2 -A40 -E '\*\*\*Failed|\*\*\*Exception|Timeout' "$log" | head -n 400 >&2
    problems+=("$name: $nfail of $total tests failed (see $log)")
  fi
  zo_say "$name: $((total - nfail)) of $total passed"
}

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

native_ok=0
build native Debug && native_ok=1
windows_ok=0
build windows "${ZO_WINDOWS_CONFIG[@]}" && windows_ok=1

[ $native_ok -eq 1 ] && run_tests native "$ZO_BUILD/native"

if [ $windows_ok -eq 1 ]; then
  stage "Wine"
  zo_wine_env
  if zo_start_xvfb && "$ZO_ROOT/scripts/wineprefix.sh" "$WINEPREFIX"; then
    wineserver -p
    wine wineboot >/dev/null 2>&1
    run_tests windows "$ZO_BUILD/windows"
  else
    problems+=("Xvfb or the Wine prefix could not be started")
    failed=$((failed + 1))
  fi
fi

finish
