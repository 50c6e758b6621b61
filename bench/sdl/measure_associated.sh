#!/bin/sh
# Idle CPU of the program in a real window (an Xvfb of its own) while the logged-on client's
# associated program runs (target 0.0%): a client whose program is `sleep`, logged on again at
# start, its program started once the window shows, then IDLE_SECONDS of the program left alone.
# Build with -DCMAKE_BUILD_TYPE=Release for the figures.
# Usage: bench/sdl/measure_associated.sh [BUILD_DIR]   (env: IDLE_SECONDS=30)
set -eu
build=${1:-build}
program="$build/vog"
idle=${IDLE_SECONDS:-30}
clock="2024-03-15 10:00"

for tool in Xvfb xdotool python3; do
  command -v "$tool" >/dev/null 2>&1 || { echo "measure_associated: $tool is not installed" >&2; exit 2; }
done
[ -x "$program" ] || { echo "measure_associated: build $program first" >&2; exit 2; }
child=$(command -v sleep)

tmp=$(mktemp -d)
xvfb_pid=
app_pid=
cleanup() {
  if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$tmp"
}
trap cleanup EXIT INT TERM

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$tmp/display" 2>/dev/null &
xvfb_pid=$!
i=0
until grep -q . "$tmp/display" 2>/dev/null; do
  i=$((i + 1)); [ $i -lt 200 ] || { echo "measure_associated: Xvfb did not start" >&2; exit 1; }
  sleep 0.05
done
DISPLAY=":$(cat "$tmp/display")"
export DISPLAY

# The home: the files a first headless run creates, no no-events notice, the Job task, and one
# client (job 1) whose associated program is `sleep 120`, logged on when the program last ended.
home="$tmp/home"
mkdir -p "$home"
VOG_BACKEND=headless VOG_HOME="$home" VOG_CLOCK="$clock" LC_ALL=C \
  VOG_TRANSCRIPT="$tmp/first" "$program"
sed -i 's/^Notice=.*/Notice=NoNotice/; s/^Task=.*/Task=Job/' "$home/vog.ini"
echo "LastClientNumber=1" >>"$home/vog.ini"
# Client records of 348 bytes: the header (its name the format version), then the client.
python3 - "$home/vog.cli" "$child" <<'PYEOF'
import struct, sys
path, program = sys.argv[1], sys.argv[2].encode()
def record(name=b"", description=b"", kind=0, in_use=0, job=0, year=0, rate=b"", command=b""):
    r = bytearray(348)
    r[0:len(name)] = name
    r[80:80 + len(description)] = description
    struct.pack_into("<hhihbb", r, 111, kind, in_use, job, year, 3 if year else 0, 3 if year else 0)
    r[123:123 + len(rate)] = rate
    if command:
        struct.pack_into("<h", r, 134, 1)
        r[136:136 + len(program)] = program
        r[216:216 + len(command)] = command
    return bytes(r)
with open(path, "wb") as out:
    out.write(record(name=b"8"))
    out.write(record(b"Site", b"Project", 2, 1, 1, 1994, b"10.00", b"120"))
PYEOF

transcript="$tmp/t"
env VOG_BACKEND=sdl VOG_HOME="$home" VOG_CLOCK="$clock" LC_ALL=C SDL_AUDIODRIVER=dummy \
  VOG_TRANSCRIPT="$transcript" "$program" &
app_pid=$!
wait_line() {
  i=0
  until grep -q "$1" "$transcript" 2>/dev/null; do
    i=$((i + 1)); [ $i -lt 400 ] || { echo "measure_associated: no \"$1\":"; cat "$transcript"; exit 1; }
    sleep 0.05
  done
}
# The log-on question for the client: answered with Enter (sent again until it arrives).
wait_line '^open DLG_TASK '
i=0
until grep -q '^close DLG_TASK ' "$transcript"; do
  i=$((i + 1)); [ $i -lt 10 ] || { echo "measure_associated: the log-on was not answered"; exit 1; }
  dialog=$(xdotool search --onlyvisible --name '^Site$' | head -n 1)
  [ -n "$dialog" ] && xdotool windowfocus --sync "$dialog" key Return
  sleep 0.5
done
wait_line '^run '
sleep 1
kid=$(ps -o pid= --ppid "$app_pid" | head -n 1 | tr -d ' ')
[ -n "$kid" ] || { echo "measure_associated: no associated program running"; cat "$transcript"; exit 1; }
echo "associated program: $(ps -o args= -p "$kid") (pid $kid)"

ticks() { sed 's/^.*) //' "/proc/$app_pid/stat" | awk '{print $12 + $13}'; }
before=$(ticks)
sleep "$idle"
after=$(ticks)
hz=$(getconf CLK_TCK)
kill -0 "$kid" 2>/dev/null || echo "  note: the associated program ended during the run"
echo "idle CPU over $idle s with the associated program running: $(echo "$before $after $hz $idle" |
  awk '{printf "%.3f%% (%d ticks of 1/%d s)", ($2 - $1) * 100 / ($3 * $4), $2 - $1, $3}') (target 0.0%)"
kill "$kid" 2>/dev/null || true
