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

xvfb_pids=()
prefixes=()
cleanup() {
  local p
  if command -v wineserver >/dev/null; then
    for p in "${prefixes[@]}"; do WINEPREFIX=$p wineserver -k 2>/dev/null; done
  fi
  for p in "${xvfb_pids[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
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

# run_ctest NAME DIR: runs ctest in DIR (output in build/NAME-tests.log) and
# returns its code.
run_ctest() {
  ctest --test-dir "$2" -j "$ZO_JOBS" --output-on-failure --timeout 600 "${@:3}" >"$ZO_BUILD/$1-tests.log" 2>&1
}

# count_tests NAME DIR RC: adds the counts of NAME's ctest run (RC: its code).
count_tests() {
  local name=$1 dir=$2 rc=$3 log=$ZO_BUILD/$1-tests.log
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
  # The shared runs of the test programs (label "run", one a program)
  # count only when they fail: the figures count the test cases.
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

# The native tests run while the Windows tree builds: the build's serial
# tails (links, the sample content) and the tests' long programs overlap.
# The Windows tests start when they are done (both at full width would
# slow the longest cases past their limits on a small machine).
native_pid=""
if build native Debug -DZO_BENCHMARKS=OFF; then
  stage "native tests (beside the Windows build)"
  run_ctest native "$ZO_BUILD/native" &
  native_pid=$!
fi
windows_ok=0
build windows "${ZO_WINDOWS_CONFIG[@]}" && windows_ok=1

# displays N: starts N Xvfb displays, each with a Wine prefix of its own
# (the first is $WINEPREFIX, the one the console tests use), and writes
# their settings for scripts/wine-run.sh and ctest's resource file.
displays() {
  local n=$1 i slots=$ZO_BUILD/displays pids=() rc=0
  rm -rf "$slots"
  mkdir -p "$slots" || return 1
  local base=$WINEPREFIX groups=""
  for ((i = 0; i < n; i++)); do
    zo_start_xvfb || return 1
    xvfb_pids+=("$ZO_XVFB_PID")
    ZO_XVFB_PID=""
    local prefix=$base
    [ $i -gt 0 ] && prefix=$base-$i
    prefixes+=("$prefix")
    printf 'export DISPLAY=%q WINEPREFIX=%q\n' "$DISPLAY" "$prefix" >"$slots/$i.env"
    groups+="${groups:+,}{\"id\": \"$i\", \"slots\": 1}"
    [ $i -eq 0 ] && first_display=$DISPLAY
    (export WINEPREFIX=$prefix
     "$ZO_ROOT/scripts/wineprefix.sh" "$prefix" && wineserver -p && wine wineboot >/dev/null 2>&1) &
    pids+=($!)
  done
  for i in "${pids[@]}"; do wait "$i" || rc=1; done
  export DISPLAY=$first_display WINEPREFIX=$base ZO_DISPLAY_SLOTS=$slots
  printf '{"version": {"major": 1, "minor": 0}, "local": [{"display": [%s]}]}\n' "$groups" >"$slots/resources.json"
  return $rc
}

wine_ok=0
if [ $windows_ok -eq 1 ]; then
  stage "Wine"
  zo_wine_env
  # Window test programs run side by side, each on a display of its own:
  # one display for every two jobs, at least two (a program whose cases are
  # dealt out to two processes takes two), at most three.
  ndisplays=${ZO_DISPLAYS:-$(( ZO_JOBS / 2 ))}
  [ "$ndisplays" -gt 3 ] && ndisplays=3
  [ "$ndisplays" -lt 2 ] && ndisplays=2
  if displays "$ndisplays"; then
    wine_ok=1
  else
    problems+=("Xvfb or the Wine prefixes could not be started")
    failed=$((failed + 1))
  fi
fi

if [ -n "$native_pid" ]; then
  stage "waiting for the native tests"
  wait "$native_pid"
  count_tests native "$ZO_BUILD/native" $?
fi

if [ $wine_ok -eq 1 ]; then
  stage "windows tests ($ndisplays displays)"
  run_ctest windows "$ZO_BUILD/windows" --resource-spec-file "$ZO_DISPLAY_SLOTS/resources.json"
  count_tests windows "$ZO_BUILD/windows" $?
fi

finish
