#!/bin/bash
# Runs a GoogleTest program once for all its cases (under Wine in the
# Windows build, directly in the native one), and gives each case's result to
# that case's own ctest test, so that a program's cases cost one start (one
# Wine start, or one start of a sanitizer runtime) instead of one each, while
# ctest still names every failed case (cmake/Zo.cmake sets this up).
# The first argument says how the program is started: "wine" (through
# scripts/wine-run.sh, which retries a failed Wine start) or "native".
#
#   gtest-run.sh HOW --run [--shards N] DIR EXE [ARGS...]
#       The shared run (the ctest test named after the program). Runs EXE and
#       records every case's verdict and output in DIR. With --shards N the
#       cases are dealt out to N processes that run side by side. A case that crashes
#       or hangs (no progress for ZO_CASE_TIMEOUT seconds, default 120) is
#       recorded as such and the program is started again for the cases it
#       did not reach. Fails when the program could not be run, or failed
#       outside its cases (set-up of a suite, exit), not for a failed case.
#   gtest-run.sh HOW DIR EXE --gtest_filter=CASE [ARGS...]
#       One case's test (the program's CROSSCOMPILING_EMULATOR): prints what
#       the case printed in the shared run and exits 0 when it passed.
#   gtest-run.sh HOW DIR EXE ARGS...
#       Anything else (test discovery's --gtest_list_tests) runs EXE directly.
#
# ZO_TEST_EACH=1 runs every case in a process of its own again (the shared
# run then does nothing), for a case that misbehaves only beside others.
set -u
how=$1
shift
case "$how" in
  wine) launch=("${BASH_SOURCE[0]%/*}/wine-run.sh") ;;
  native) launch=() ;;
  *) echo "gtest-run.sh: the first argument must be wine or native, not '$how'" >&2; exit 2 ;;
esac

if [ "${1:-}" != "--run" ]; then
  # One case's test: shell built-ins only, there are a thousand of them.
  dir=$1 exe=$2
  shift 2
  name=""
  case "${1:-}" in --gtest_filter=*) name=${1#--gtest_filter=} ;; esac
  if [ -z "$name" ] || [ "${ZO_TEST_EACH:-0}" = 1 ]; then
    exec "${launch[@]}" "$exe" "$@"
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
shards=1
if [ "${1:-}" = --shards ]; then
  shards=$2
  shift 2
fi
dir=$1 exe=$2
shift 2
[ "${ZO_TEST_EACH:-0}" = 1 ] && { echo "ZO_TEST_EACH=1: every case runs on its own"; exit 0; }
limit=${ZO_CASE_TIMEOUT:-120}
rm -rf "$dir"
mkdir -p "$dir/cases" || exit 1

# Kills a process and everything it started.
kill_tree() {
  local p
  for p in $(ps -o pid= --ppid "$1" 2>/dev/null); do kill_tree "$p"; done
  kill -KILL "$1" 2>/dev/null
}

# parse LOG OPEN-STATUS VERDICTS: splits one run's output into the cases'
# parts: cases/NAME.out (what the case printed) and cases/NAME.status (ok,
# failed, skipped, crashed or hung; a case still open at the end gets the
# status given), and a line "STATUS<TAB>NAME" in the file VERDICTS. Prints
# "complete" when GoogleTest's closing summary came, and the number of the
# last line of the last case.
parse() {
  awk -v open_status="$2" -v limit="$limit" -v dir="$dir" -v verdicts="$3" '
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
      printf "%s\t%s\n", status, cur >> verdicts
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

# list_cases: the program's cases, one "Suite.Case" a line.
list_cases() {
  if [ "$how" = wine ]; then
    "${launch[@]}" "$exe" "$@" --gtest_list_tests
  else
    "$exe" "$@" --gtest_list_tests
  fi | awk '{ sub(/\r$/, "") }
    /^[^ ]/ { suite = $1; next }
    /^  [^ ]/ { print suite $1 }'
}

# run_shard K [CASE...]: runs the given cases (all when none are given) in
# as many starts as crashes and hangs need; its verdicts go to verdicts.K,
# what went wrong outside the cases to problems.K, the last run's output is
# kept as last.K.
run_shard() {
  local k=$1
  shift
  local verdicts=$dir/verdicts.$k mine=("$@") runs=0 filter=() part
  : >"$verdicts"
  [ ${#mine[@]} -gt 0 ] && filter=("--gtest_filter=$(IFS=:; echo "${mine[*]}")")
  while :; do
    runs=$((runs + 1))
    part=$dir/s$k-run$runs.log
    : >"$part"
    if [ "$how" = wine ]; then
      ZO_SHARD=$k ZO_WINE_OUT=$part "${launch[@]}" "$exe" "${args[@]}" "${filter[@]}" &
    else
      "$exe" "${args[@]}" "${filter[@]}" >"$part" 2>&1 &
    fi
    local pid=$!
    # Watchdog: GoogleTest prints a line as each case starts and ends.
    local marks=-1 moved=$SECONDS hung=0 now
    while kill -0 "$pid" 2>/dev/null; do
      sleep 0.2
      now=$(grep -c -E '\[ RUN      \]|\[       OK \]|\[  FAILED  \]|\[  SKIPPED \]' "$part" 2>/dev/null)
      [ "$now" != "$marks" ] && { marks=$now; moved=$SECONDS; }
      if [ $((SECONDS - moved)) -ge "$limit" ]; then
        hung=1
        kill_tree "$pid"
        break
      fi
    done
    { wait "$pid"; } 2>/dev/null
    local rc=$? before after state last open_status=crashed
    before=$(wc -l <"$verdicts")
    [ $hung -eq 1 ] && open_status=hung
    read -r state last < <(parse "$part" "$open_status" "$verdicts")
    after=$(wc -l <"$verdicts")
    cp "$part" "$dir/last.$k"
    if [ "$state" = complete ] && [ $hung -eq 0 ]; then
      # A crash after the last case (Wine's report) fails the run even when
      # the exit code says 0.
      if tail -n +"$((last + 1))" "$part" | grep -q -E 'Backtrace:|wine: Unhandled'; then
        echo "$(basename "$exe") crashed after its cases" >>"$dir/problems.$k"
      elif [ $rc -ne 0 ] && ! tail -n +"$((before + 1))" "$verdicts" | grep -q -v -E '^(ok|skipped)'$'\t'; then
        echo "$(basename "$exe") ended with code $rc although none of its cases failed" >>"$dir/problems.$k"
      fi
      break
    fi
    if [ -n "$(cut -f2 "$verdicts" | sort | uniq -d)" ]; then
      # Only the cases not run yet are asked for: never start a loop.
      echo "$(basename "$exe") ran a case a second time" >>"$dir/problems.$k"
      break
    fi
    if [ "$after" -eq "$before" ]; then
      if [ $hung -eq 1 ]; then
        echo "$(basename "$exe") made no progress for $limit s outside its cases and was stopped" >>"$dir/problems.$k"
      else
        echo "$(basename "$exe") ended (code $rc) outside its cases" >>"$dir/problems.$k"
      fi
      break
    fi
    # Start again for the cases not reached yet.
    if [ ${#mine[@]} -gt 0 ]; then
      local rest
      rest=$(printf '%s\n' "${mine[@]}" | grep -v -x -F -f <(cut -f2 "$verdicts") | paste -sd: -)
      [ -z "$rest" ] && break
      filter=("--gtest_filter=$rest")
    else
      filter=("--gtest_filter=-$(cut -f2 "$verdicts" | paste -sd: -)")
    fi
  done
  echo "$runs" >"$dir/runs.$k"
}

args=("$@")
if [ "$shards" -gt 1 ]; then
  mapfile -t cases < <(list_cases "${args[@]}")
  [ ${#cases[@]} -lt "$shards" ] && shards=${#cases[@]}
fi
if [ "$shards" -gt 1 ]; then
  # Dealt out by the time each case took in the last run ($dir.times), the
  # longest first, each to the shard with the least time so far; a case not
  # timed yet counts 100 ms.
  pids=()
  mapfile -t plan < <(printf '%s\n' "${cases[@]}" | awk -v n="$shards" -v times="$dir.times" '
    BEGIN { while ((getline line < times) > 0) { split(line, f, " "); ms[f[2]] = f[1] } }
    { t = ($1 in ms) ? ms[$1] : 100; print t, NR, $1 }' |
    sort -k1,1nr -k2,2n | awk -v n="$shards" '
    { best = 0
      for (k = 1; k < n; k++) if (load[k] < load[best]) best = k
      load[best] += $1; print best, $3 }')
  for ((k = 0; k < shards; k++)); do
    mapfile -t mine < <(printf '%s\n' "${plan[@]}" | awk -v k="$k" '$1 == k { print $2 }')
    [ ${#mine[@]} -gt 0 ] && { run_shard "$k" "${mine[@]}" & pids+=($!); }
  done
  for p in "${pids[@]}"; do wait "$p"; done
else
  shards=1
  run_shard 0
fi
# The cases' times, for dealing them out next time.
cat "$dir"/cases/*.out 2>/dev/null | tr -d '\r' |
  sed -nE 's/^\[ +(OK|FAILED) +\] ([^ ]+) \(([0-9]+) ms\)$/\3 \2/p' >"$dir.times.new" &&
  mv "$dir.times.new" "$dir.times"

cat "$dir"/verdicts.* >"$dir/verdicts"
runs=$(cat "$dir"/runs.* | awk '{ n += $1 } END { print n + 0 }')
awk -F'\t' -v runs="$runs" '{ n[$1]++; total++ }
  END { printf "%d cases in %d run(s):", total, runs
        split("ok failed skipped crashed hung", order, " ")
        for (i = 1; i <= 5; i++) if (n[order[i]]) printf " %d %s", n[order[i]], order[i]
        printf "\n" }' "$dir/verdicts"
if compgen -G "$dir/problems.*" >/dev/null; then
  for f in "$dir"/problems.*; do
    cat "$f"
    echo "--- end of the last run's output:"
    tail -n 60 "$dir/last.${f##*.}"
  done
  exit 1
fi
exit 0
