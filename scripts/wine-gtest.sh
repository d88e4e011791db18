#!/bin/bash
# Runs a GoogleTest program of the Windows build once for all its cases under
# Wine, and gives each case's result to that case's own ctest test, so that a
# program's cases cost one Wine start instead of one each while ctest still
# names every failed case (cmake/Zo.cmake sets this up).
#
#   wine-gtest.sh --run DIR EXE [ARGS...]
#       The shared run (the ctest test named after the program). Runs EXE and
#       records every case's verdict and output in DIR. A case that crashes
#       or hangs (no progress for ZO_CASE_TIMEOUT seconds, default 120) is
#       recorded as such and the program is started again for the cases it
#       did not reach. Fails when the program could not be run, or failed
#       outside its cases (set-up of a suite, exit), not for a failed case.
#   wine-gtest.sh DIR EXE --gtest_filter=CASE [ARGS...]
#       One case's test (the program's CROSSCOMPILING_EMULATOR): prints what
#       the case printed in the shared run and exits 0 when it passed.
#   wine-gtest.sh DIR EXE ARGS...
#       Anything else (test discovery's --gtest_list_tests) runs EXE directly.
#
# ZO_TEST_EACH=1 runs every case in a Wine process of its own again (the
# shared run then does nothing), for a case that misbehaves only beside others.
set -u
wine_run=${BASH_SOURCE[0]%/*}/wine-run.sh

if [ "${1:-}" != "--run" ]; then
  # One case's test: shell built-ins only, there are a thousand of them.
  dir=$1 exe=$2
  shift 2
  name=""
  case "${1:-}" in --gtest_filter=*) name=${1#--gtest_filter=} ;; esac
  if [ -z "$name" ] || [ "${ZO_TEST_EACH:-0}" = 1 ]; then
    exec "$wine_run" "$exe" "$@"
  fi
  file=$dir/cases/${name//\//%}
  if ! read -r status <"$file.status" 2>/dev/null; then
    program=${exe##*/}
    echo "$name: no result: the shared run of $program did not reach this case (see the test ${program%.exe})"
    exit 1
  fi
  mapfile -t lines <"$file.out"
  [ ${#lines[@]} -gt 0 ] && printf '%s\n' "${lines[@]}"
  [ "$status" = ok ] || [ "$status" = skipped ]
  exit
fi

shift
dir=$1 exe=$2
shift 2
[ "${ZO_TEST_EACH:-0}" = 1 ] && { echo "ZO_TEST_EACH=1: every case runs on its own"; exit 0; }
limit=${ZO_CASE_TIMEOUT:-120}
rm -rf "$dir"
mkdir -p "$dir/cases" || exit 1
: >"$dir/verdicts"

# Kills a process and everything it started.
kill_tree() {
  local p
  for p in $(ps -o pid= --ppid "$1" 2>/dev/null); do kill_tree "$p"; done
  kill -KILL "$1" 2>/dev/null
}

# Splits one run's output into the cases' parts: cases/NAME.out (what the
# case printed) and cases/NAME.status (ok, failed, skipped, crashed or hung;
# a case still open at the end gets the status given), and a line
# "STATUS<TAB>NAME" in the verdicts. Prints "complete" when GoogleTest's
# closing summary came, and the number of the last line of the last case.
parse() {
  awk -v open_status="$2" -v limit="$limit" -v dir="$dir" '
    function name_after(marker,   rest) {
      rest = substr($0, index($0, marker) + length(marker))
      sub(/^ +/, "", rest)
      sub(/[ ,].*$/, "", rest)
      return rest
    }
    function close_case(status,   base) {
      if (status == "crashed")
        print cur ": the program ended during this case (it was started again for the cases after it)" > out
      if (status == "hung")
        print cur ": no progress for " limit " s: the program was stopped" > out
      close(out)
      base = dir "/cases/" enc
      print status > (base ".status")
      close(base ".status")
      printf "%s\t%s\n", status, cur >> (dir "/verdicts")
      cur = ""
      last = NR
    }
    BEGIN { cur = ""; last = 0 }
    { sub(/\r$/, "") }
    index($0, "[ RUN      ]") {
      cur = name_after("[ RUN      ]")
      enc = cur
      gsub("/", "%", enc)
      out = dir "/cases/" enc ".out"
      print > out
      next
    }
    cur != "" { print > out }
    cur != "" && index($0, "[       OK ]") && name_after("[       OK ]") == cur { close_case("ok"); next }
    cur != "" && index($0, "[  FAILED  ]") && name_after("[  FAILED  ]") == cur { close_case("failed"); next }
    cur != "" && index($0, "[  SKIPPED ]") && name_after("[  SKIPPED ]") == cur { close_case("skipped"); next }
    /^\[==========\] [0-9]+ tests? from [0-9]+ test suites? ran/ { complete = 1 }
    END {
      if (cur != "") close_case(open_status)
      print (complete ? "complete" : "incomplete"), last
    }' "$1"
}

problems=()
runs=0
filter=()
while :; do
  runs=$((runs + 1))
  part=run$runs.log
  : >"$dir/$part"
  ZO_WINE_OUT=$dir/$part "$wine_run" "$exe" "$@" "${filter[@]}" &
  pid=$!
  # Watchdog: GoogleTest prints a line as each case starts and ends.
  marks=-1 moved=$SECONDS hung=0
  while kill -0 "$pid" 2>/dev/null; do
    sleep 0.2
    now=$(grep -c -E '\[ RUN      \]|\[       OK \]|\[  FAILED  \]|\[  SKIPPED \]' "$dir/$part" 2>/dev/null)
    [ "$now" != "$marks" ] && { marks=$now; moved=$SECONDS; }
    if [ $((SECONDS - moved)) -ge "$limit" ]; then
      hung=1
      kill_tree "$pid"
      break
    fi
  done
  { wait "$pid"; } 2>/dev/null
  rc=$?
  before=$(wc -l <"$dir/verdicts")
  open_status=crashed
  [ $hung -eq 1 ] && open_status=hung
  read -r state last < <(parse "$dir/$part" "$open_status")
  after=$(wc -l <"$dir/verdicts")
  if [ "$state" = complete ] && [ $hung -eq 0 ]; then
    # A crash after the last case (Wine's report) fails the run even when
    # the exit code says 0.
    if tail -n +"$((last + 1))" "$dir/$part" | grep -q -E 'Backtrace:|wine: Unhandled'; then
      problems+=("$(basename "$exe") crashed after its cases")
    elif [ $rc -ne 0 ] && ! tail -n +"$((before + 1))" "$dir/verdicts" | grep -q -v -E '^(ok|skipped)'$'\t'; then
      problems+=("$(basename "$exe") ended with code $rc although none of its cases failed")
    fi
    break
  fi
  if [ -n "$(cut -f2 "$dir/verdicts" | sort | uniq -d)" ]; then
    # Only the cases not run yet are asked for: never start a loop.
    problems+=("$(basename "$exe") ran a case a second time")
    break
  fi
  if [ "$after" -eq "$before" ]; then
    if [ $hung -eq 1 ]; then
      problems+=("$(basename "$exe") made no progress for $limit s outside its cases and was stopped")
    else
      problems+=("$(basename "$exe") ended (code $rc) outside its cases")
    fi
    break
  fi
  # Start again for the cases not reached yet.
  exclude=$(cut -f2 "$dir/verdicts" | paste -sd: -)
  filter=("--gtest_filter=-$exclude")
done

awk -F'\t' -v runs="$runs" '{ n[$1]++; total++ }
  END { printf "%d cases in %d Wine run(s):", total, runs
        split("ok failed skipped crashed hung", order, " ")
        for (i = 1; i <= 5; i++) if (n[order[i]]) printf " %d %s", n[order[i]], order[i]
        printf "\n" }' "$dir/verdicts"
if [ ${#problems[@]} -gt 0 ]; then
  printf '%s\n' "${problems[@]}"
  echo "--- end of the last run's output:"
  tail -n 60 "$dir/$part"
  exit 1
fi
exit 0
