#!/bin/sh
# Times whole headless runs of the program on event files of 10,000 and 100,000 events: start,
# the data-file check, the due list shown and answered, the end (targets: under 40 ms at 10,000;
# 100,000 under ten times the 10,000 figure). An empty event file gives the program's own start.
# When `remind` is installed, it is timed on the same 100,000 events for comparison.
# Usage: bench/datacheck/due_list_run.sh [BUILD_DIR] [RUNS]
set -eu
here=$(dirname "$0")
build=${1:-build}
runs=${2:-20}
program="$build/vog"
[ -x "$program" ] || { echo "no program at $program (build it first)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
today="2026-12-22 09:00"

for count in 0 10000 100000; do
  python3 "$here/make_event_fixture.py" "$count" "$work/home-$count" "$work/reminders-$count.rem"
done

# Mean and best of RUNS runs, in milliseconds with one decimal.
time_runs() {
  best=""
  total=0
  i=0
  while [ "$i" -lt "$runs" ]; do
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1 || true
    end=$(date +%s%N)
    elapsed=$((end - start))
    total=$((total + elapsed))
    if [ -z "$best" ] || [ "$elapsed" -lt "$best" ]; then best=$elapsed; fi
    i=$((i + 1))
  done
  mean=$((total / runs))
  printf 'mean %d.%d ms, best %d.%d ms' $((mean / 1000000)) $((mean / 100000 % 10)) \
    $((best / 1000000)) $((best / 100000 % 10))
}

run_vog() {
  env VOG_BACKEND=headless VOG_HOME="$1" VOG_CLOCK="$today" VOG_TRANSCRIPT=/dev/null "$program"
}

for count in 0 10000 100000; do
  home="$work/home-$count"
  run_vog "$home"  # warm the caches
  listed=$(env VOG_BACKEND=headless VOG_HOME="$home" VOG_CLOCK="$today" "$program" |
    grep -c '^open DLG_MULTIDATES' || true)
  if command -v hyperfine >/dev/null 2>&1; then
    echo "vog, $count events:"
    VOG_BACKEND=headless VOG_HOME="$home" VOG_CLOCK="$today" VOG_TRANSCRIPT=/dev/null \
      hyperfine -N --warmup 3 --runs "$runs" "$program"
  else
    echo "vog, $count events (due list shown: $listed): $(time_runs run_vog "$home")"
  fi
done

if command -v remind >/dev/null 2>&1; then
  file="$work/reminders-100000.rem"
  echo "remind -q -g, 100000 events: $(time_runs remind -q -g "$file" 2026-12-22)"
else
  echo "remind is not installed: comparison skipped"
fi
