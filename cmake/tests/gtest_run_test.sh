#!/bin/bash
# Checks the shared test runs (scripts/gtest-run.sh) and the start retry
# (scripts/wine-run.sh) on a native GoogleTest program (gtest_sample.cpp),
# started directly and through a stand-in for wine that starts the program
# itself and ends its lines with CR LF as Wine's console does.
#   gtest_run_test.sh SAMPLE SCRIPTS-DIR
set -u
sample=$1 scripts=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/zo-gtest-run-test.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
cat >"$work/bin/wine" <<'WINE'
#!/bin/bash
[ -n "${FAKE_WINE_LOG:-}" ] && echo "$1" >>"$FAKE_WINE_LOG"
# A start that fails at once without output, once, when asked to.
if [ -n "${FAKE_WINE_FAIL_ONCE:-}" ] && [ ! -e "$FAKE_WINE_FAIL_ONCE" ]; then
  : >"$FAKE_WINE_FAIL_ONCE"
  exit 5
fi
"$@" 2>&1 | sed 's/$/\r/'
exit "${PIPESTATUS[0]}"
WINE
chmod +x "$work/bin/wine"
export PATH=$work/bin:$PATH
unset ZO_TEST_EACH ZO_WINE_OUT
export ZO_CASE_TIMEOUT=3

fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }

# expect DESCRIPTION CODE TEXT COMMAND...: the command exits with CODE and
# its output (both streams) contains TEXT.
expect() {
  local what=$1 code=$2 text=$3 out rc
  shift 3
  out=$("$@" 2>&1)
  rc=$?
  [ $rc -eq "$code" ] || fail "$what: exit code $rc, expected $code; output:"$'\n'"$out"
  [ -z "$text" ] || grep -q -F -- "$text" <<<"$out" || fail "$what: no \"$text\" in:"$'\n'"$out"
}

runs=$work/runs
# One shared run: the crash and the hang are the cases' verdicts, not the
# run's, and the program is started again after each of them.
expect "shared run" 0 "9 cases in 3 run(s): 4 ok 2 failed 1 skipped 1 crashed 1 hung" "$scripts/gtest-run.sh" wine --run "$runs" "$sample"

XX
Sample.Passes 0 passing case's own output
Sample.Fails 1 expected failure
Sample.Skipped 0 [  SKIPPED ] Sample.Skipped
Small/Numbers.Even/0 0 [       OK ] Small/Numbers.Even/0
Small/Numbers.Even/1 1 GetParam() = 3
Sample.Crashes 1 the program ended during this case
Sample.AfterCrash 0 [       OK ] Sample.AfterCrash
Sample.Hangs 1 no progress for 3 s
Sample.AfterHang 0 [       OK ] Sample.AfterHang
Sample.NotThere 1 did not reach this case
CASES
# A case's part holds its own output only.
out=$("$scripts/gtest-run.sh" wine "$runs" "$sample" --gtest_filter=Sample.Fails 2>&1)
grep -q "Sample.Passes" <<<"$out" && fail "Sample.Fails shows another case's output"

# Failures outside the cases fail the run itself.
ZO_SAMPLE_EXIT_CODE=3 expect "exit code after the cases" 1 "ended with code 3" \
  "$scripts/gtest-run.sh" wine --run "$work/exit" "$sample" --gtest_filter=Sample.Passes

# ZO_TEST_EACH=1: the case runs on its own again.
out=$(ZO_TEST_EACH=1 "$scripts/gtest-run.sh" wine "$runs" "$sample" --gtest_filter=Sample.Fails 2>&1)
rc=$?
[ $rc -eq 1 ] && grep -q -F "[ RUN      ] Sample.Fails" <<<"$out" ||
  fail "ZO_TEST_EACH=1 did not run the case itself (code $rc):"$'\n'"$out"

# A start that fails at once without output is retried, in both modes of
# wine-run.sh; a failed test is not.
FAKE_WINE_FAIL_ONCE=$work/failed-once expect "start retried" 0 "1 cases in 1 run(s): 1 ok" \
  "$scripts/gtest-run.sh" wine --run "$work/retry" "$sample" --gtest_filter=Sample.Passes
[ -e "$work/failed-once" ] || fail "the stand-in did not fail the first start"
FAKE_WINE_FAIL_ONCE=$work/failed-twice expect "start retried (direct)" 0 "[  PASSED  ] 1 test" \
  "$scripts/wine-run.sh" "$sample" --gtest_filter=Sample.Passes
out=$("$scripts/wine-run.sh" "$sample" --gtest_filter=Sample.Fails 2>&1)
[ "$(grep -c -F "[ RUN      ] Sample.Fails" <<<"$out")" = 1 ] || fail "a failed test was started again"

[ $fails -eq 0 ] && echo "all checks passed"
exit $((fails > 0))
