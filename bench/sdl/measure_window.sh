#!/bin/sh
# The program on a real X display (an Xvfb of its own): time from start to the drawn main window
# with an event file of EVENTS records (target under 150 ms, whole process), idle CPU over
# IDLE_SECONDS (target under 0.1%), and peak resident memory with the main window and the event
# editor open (target under 40 MB). Build with -DCMAKE_BUILD_TYPE=Release for the figures.
# ALARMS=N puts N alarms, none due during the run, in vog.ala; TONE=1234 turns the chime on.
# Usage: bench/sdl/measure_window.sh [BUILD_DIR]
#   (env: EVENTS=1000 RUNS=5 IDLE_SECONDS=60 ALARMS=0 TONE=)
set -eu
build=${1:-build}
program="$build/vog"
wait_tool="$build/bench/sdl/vog-window-wait"
events=${EVENTS:-1000}
runs=${RUNS:-5}
idle=${IDLE_SECONDS:-60}
alarms=${ALARMS:-0}
tone=${TONE:-}
clock="2024-03-15 10:00"

for tool in Xvfb xdotool python3; do
  command -v "$tool" >/dev/null 2>&1 || { echo "measure_window: $tool is not installed" >&2; exit 2; }
done
for file in "$program" "$wait_tool"; do
  [ -x "$file" ] || { echo "measure_window: build $file first" >&2; exit 2; }
done

tmp=$(mktemp -d)
xvfb_pid=
app_pid=
cleanup() {
  if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$tmp"
}
trap cleanup EXIT INT TERM

# Xvfb picks a free display and writes its number once it accepts connections.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$tmp/display" 2>/dev/null &
xvfb_pid=$!
i=0
until grep -q . "$tmp/display" 2>/dev/null; do
  i=$((i + 1)); [ $i -lt 200 ] || { echo "measure_window: Xvfb did not start" >&2; exit 1; }
  sleep 0.05
done
DISPLAY=":$(cat "$tmp/display")"
export DISPLAY

# The home: the files a first headless run creates, no no-events notice, then EVENTS events of
# 61 bytes each, none due on the clock's day nor within its early-notice days.
home="$tmp/home"
mkdir -p "$home"
VOG_BACKEND=headless VOG_HOME="$home" VOG_CLOCK="$clock" LC_ALL=C \
  VOG_TRANSCRIPT="$tmp/first" "$program"
sed -i 's/^Notice=.*/Notice=NoNotice/' "$home/vog.ini"
python3 - "$home/vog.d8a" "$events" <<'EOF'
import struct, sys
path, count = sys.argv[1], int(sys.argv[2])
with open(path, "ab") as out:
    for i in range(count):
        notice = ("Event number %d" % (i + 1)).encode("cp1252")[:42].ljust(43, b"\0")
        month, day, year = 5 + i % 8, 1 + i % 28, 2024 + i % 3
        record = notice + struct.pack("<hbbhbBHihh", 1, month, day, year, i % 15, 0, 0,
                                      i + 1, 1 + i % 10, 1 + i % 5)
        assert len(record) == 61
        out.write(record)
EOF
echo "event file: $(($(stat -c %s "$home/vog.d8a") / 61 - 1)) events after the header"
# Alarms of 43 bytes from 20:00 on, a minute apart (the clock's day is at 10:00), in the file's
# first records; the rest of its 20 records blank.
python3 - "$home/vog.ala" "$alarms" <<'EOF'
import struct, sys
path, count = sys.argv[1], int(sys.argv[2])
blank = struct.pack("<hh31shhi", 0, 0, b"", -1, 0, -1)
with open(path, "wb") as out:
    for n in range(20):
        notice = ("Alarm number %d" % (n + 1)).encode("cp1252").ljust(31, b"\0")
        out.write(struct.pack("<hh31shhi", 1, 0, notice, 1200 + n, 1, n) if n < count else blank)
EOF
[ -n "$tone" ] && printf 'Tone=%s\nBringToTop=Yes\n' "$tone" >>"$home/vog.ini"
echo "alarms: $alarms in vog.ala; chime: ${tone:-off}"

run_env() {
  transcript_file=$1
  shift
  env VOG_BACKEND=sdl VOG_HOME="$home" VOG_CLOCK="$clock" LC_ALL=C SDL_AUDIODRIVER=dummy \
    VOG_TRANSCRIPT="$transcript_file" "$@"
}
main_window() { xdotool search --onlyvisible --name '^Date Vog$' | head -n 1; }
wait_gone() {
  i=0
  while kill -0 "$1" 2>/dev/null; do
    i=$((i + 1)); [ $i -lt 100 ] || { kill "$1"; return 1; }
    sleep 0.05
  done
}
# The face's status-line groove (8 pixels above the bottom, inside the frame drawn without a
# window manager) is painted by the face.
measure_start() { run_env "$1" "$wait_tool" "Date Vog" 20 -8 FFFFFF "$program"; }

# Start-up: RUNS runs, each ended again with Alt+X. Besides the whole time, the time without the
# splash's stay on the screen (from its window's map to its going).
median() { tr ' ' '\n' | grep . | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
field() { echo "$2" | sed "s/.*$1=\([0-9.]*\).*/\1/"; }
times=
rest=
run=1
while [ "$run" -le "$runs" ]; do
  # Through a file: the program keeps the helper's standard output open while it runs.
  measure_start "$tmp/t$run" >"$tmp/line"
  line=$(cat "$tmp/line")
  app_pid=$(field pid "$line")
  drawn=$(field drawn_ms "$line")
  without=$(echo "$line" | awk '{for (i = 1; i <= NF; ++i) {split($i, kv, "="); v[kv[1]] = kv[2]}
    printf "%.1f", v["drawn_ms"] - (v["first_gone_ms"] - v["first_mapped_ms"])}')
  echo "run $run: $line"
  if grep -v 'DLG_SPLASH' "$tmp/t$run" | grep -q '^open \|^msgbox '; then
    echo "  note: a dialog or message box opened at start:"; sed 's/^/    /' "$tmp/t$run"
  fi
  times="$times $drawn"
  rest="$rest $without"
  if [ "$run" -lt "$runs" ]; then
    xdotool windowfocus --sync "$(main_window)" key alt+x
    wait_gone "$app_pid"
    app_pid=
  fi
  run=$((run + 1))
done
echo "start to drawn main window, ms, median of $runs: $(echo "$times" | median)" \
  "(all:$times; target < 150)"
echo "the same without the splash's time on the screen: $(echo "$rest" | median) (all:$rest)"

# Idle CPU of the last run, left alone.
ticks() { sed 's/^.*) //' "/proc/$app_pid/stat" | awk '{print $12 + $13}'; }
sleep 1
before=$(ticks)
sleep "$idle"
after=$(ticks)
hz=$(getconf CLK_TCK)
echo "idle CPU over $idle s: $(echo "$before $after $hz $idle" |
  awk '{printf "%.3f%% (%d ticks of 1/%d s)", ($2 - $1) * 100 / ($3 * $4), $2 - $1, $3}') (target < 0.1%)"

# Memory: the main window alone, then with the event editor open (F2).
kb() { awk -v key="$1:" '$1 == key {print $2}' "/proc/$app_pid/status"; }
echo "resident with the main window: $(kb VmRSS) kB (peak so far $(kb VmHWM) kB)"
transcript="$tmp/t$runs"
xdotool windowfocus --sync "$(main_window)" key F2
i=0
until grep -q '^open DLG_EDITDATE ' "$transcript"; do
  i=$((i + 1)); [ $i -lt 100 ] || break
  sleep 0.05
done
caption=$(sed -n 's/^open DLG_EDITDATE "\(.*\)"$/\1/p' "$transcript" | tail -n 1)
if [ -n "$caption" ]; then
  sleep 0.5
  echo "resident with the event editor open: $(kb VmRSS) kB, peak $(kb VmHWM) kB (target < 40960)"
  dialog=$(xdotool search --onlyvisible --name "^$caption\$" | head -n 1)
  [ -n "$dialog" ] && xdotool windowfocus --sync "$dialog" key Escape
  sleep 0.3
else
  echo "the event editor did not open:"; sed 's/^/    /' "$transcript"
fi
xdotool windowfocus --sync "$(main_window)" key alt+x
wait_gone "$app_pid" && app_pid=
echo "end: $(tail -n 3 "$transcript" | tr '\n' ';')"
