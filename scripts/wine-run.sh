#!/bin/bash
# Runs a Windows program of the build under Wine (the windows build's
# CMAKE_CROSSCOMPILING_EMULATOR: every test and test discovery goes through
# here, the shared test runs of scripts/gtest-run.sh included).
#
# Under heavy load Wine now and then fails to start a program: the process
# ends at once with a failure code and without a single byte of output, before
# the program's own code has run. Such a start is tried again (at most twice
# more, after a short pause). A program that printed anything, or that ran
# for a second or longer, keeps its own result: test failures are never
# retried.
#
# With ZO_WINE_OUT=FILE the program's standard output and error go to FILE
# together, as they are written (a caller can watch the program's progress);
# otherwise they come out on this script's own output and error at the end.
#
# A window test (ZO_WINDOW_TEST=1) runs on the display ctest assigned to it
# (CTEST_RESOURCE_GROUP_K_DISPLAY, "id:N,slots:1", K the shard ZO_SHARD of
# a program whose cases are dealt out, else 0): ZO_DISPLAY_SLOTS/N.env names
# that display and its Wine prefix (scripts/test.sh writes them). Without an
# assigned display, window tests take turns on $DISPLAY.
set -u
if [ "${ZO_WINDOW_TEST:-0}" = 1 ]; then
  group=CTEST_RESOURCE_GROUP_${ZO_SHARD:-0}_DISPLAY
  slot=${!group:-}
  if [ -n "$slot" ] && [ -n "${ZO_DISPLAY_SLOTS:-}" ]; then
    slot=${slot#id:}
    # shellcheck source=/dev/null
    source "$ZO_DISPLAY_SLOTS/${slot%%,*}.env" || exit 1
  else
    # (Wine's own services, which outlive the program, must not inherit the
    # lock: the programs are started with it closed.)
    exec 9>"${TMPDIR:-/tmp}/zo-display${DISPLAY:-}.lock"
    flock 9
  fi
fi
live=${ZO_WINE_OUT:-}
if [ -n "$live" ]; then
  out=$live
  err=$live
else
  out=$(mktemp "${TMPDIR:-/tmp}/zo-wine-out.XXXXXX") || exec wine "$@"
  err=$(mktemp "${TMPDIR:-/tmp}/zo-wine-err.XXXXXX") || { rm -f "$out"; exec wine "$@"; }
  trap 'rm -f "$out" "$err"' EXIT
fi
trap 'exit 143' TERM INT

attempt=1
while :; do
  start=$(date +%s%N)
  if [ -n "$live" ]; then
    wine "$@" >"$live" 2>&1 9>&-
  else
    wine "$@" >"$out" 2>"$err" 9>&-
  fi
  rc=$?
  took_ms=$(( ($(date +%s%N) - start) / 1000000 ))
  if [ $rc -ne 0 ] && [ ! -s "$out" ] && [ ! -s "$err" ] && [ $took_ms -lt 1000 ] && [ $attempt -lt 3 ]; then
    printf 'wine-run: %s ended at once with code %d and no output (attempt %d); starting it again\n' \
      "$1" "$rc" "$attempt" >&2
    attempt=$((attempt + 1))
    sleep 1
    continue
  fi
  break
done
if [ -z "$live" ]; then
  cat "$out"
  cat "$err" >&2
fi
exit $rc
