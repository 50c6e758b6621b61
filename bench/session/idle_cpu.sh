#!/bin/sh
# Idle CPU of the program in a real window (an Xvfb of its own) while it follows the login
# session: a system bus of its own (dbus-daemon) with the test's login manager stand-in on it, the
# computer log's automatic log-off on so that the watch starts, then IDLE_SECONDS left alone
# (target 0.0%). Checks first that the watch is on: the stand-in granted the inhibitor and was
# asked for the session's LockedHint; and after it that a sleep and a wake reach the window's
# loop: the sleep's log-off is written before the inhibitor goes, and the wake logs on again.
# Usage: bench/session/idle_cpu.sh [BUILD_DIR]   (env: IDLE_SECONDS=10)
set -eu
build=${1:-build}
program="$build/vog"
standin="$build/tests/session/logind_standin"
idle=${IDLE_SECONDS:-10}

for tool in Xvfb dbus-daemon; do
  command -v "$tool" >/dev/null 2>&1 || { echo "idle_cpu: $tool is not installed" >&2; exit 2; }
done
for file in "$program" "$standin"; do
  [ -x "$file" ] || { echo "idle_cpu: build $file first" >&2; exit 2; }
done

tmp=$(mktemp -d)
pids=
cleanup() {
  for pid in $pids; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT INT TERM
until_file() {  # FILE PATTERN: waits up to 10 s for PATTERN in FILE
  i=0
  until grep -q "$2" "$1" 2>/dev/null; do
    i=$((i + 1)); [ $i -lt 200 ] || { echo "idle_cpu: no \"$2\" in $1" >&2; exit 1; }
    sleep 0.05
  done
}

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$tmp/display" 2>/dev/null &
pids="$pids $!"
until_file "$tmp/display" .
DISPLAY=":$(cat "$tmp/display")"
export DISPLAY

cat >"$tmp/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig><type>system</type><listen>unix:path=$tmp/bus</listen><auth>EXTERNAL</auth>
<policy context="default"><allow send_destination="*"/><allow receive_sender="*"/>
<allow own="*"/></policy></busconfig>
CONF
dbus-daemon --config-file="$tmp/bus.conf" --nofork --nopidfile 2>"$tmp/bus.out" &
pids="$pids $!"
until [ -S "$tmp/bus" ]; do sleep 0.05; done
DBUS_SYSTEM_BUS_ADDRESS="unix:path=$tmp/bus"
export DBUS_SYSTEM_BUS_ADDRESS
"$standin" "$tmp/control" "$tmp/logind.log" "$tmp/home/vog.cot" >"$tmp/logind.out" 2>&1 &
pids="$pids $!"
until_file "$tmp/logind.out" ready

# The files of a first headless start, then the computer log in use with its automatic log-off.
home="$tmp/home"
mkdir -p "$home"
VOG_BACKEND=headless VOG_HOME="$home" LC_ALL=C VOG_TRANSCRIPT="$tmp/first" "$program"
sed -i 's/^Notice=.*/Notice=NoNotice/; s/^ComputerLog=.*/ComputerLog=YouBetcha/;
  s/^AutoComputerLogoff=.*/AutoComputerLogoff=YouBetcha/' "$home/vog.ini"
# A log-off last (08:00, 15 March 2024), so that the start logs the computer on.
printf '\000\010\000\000\350\007\017\003\002\000' >>"$home/vog.cot"

VOG_BACKEND=sdl VOG_HOME="$home" LC_ALL=C SDL_AUDIODRIVER=dummy \
  VOG_TRANSCRIPT="$tmp/transcript" "$program" &
app_pid=$!
pids="$pids $app_pid"
until_file "$tmp/transcript" '^main shown'
until_file "$tmp/logind.log" '^inhibit sleep|Date Vog|Writing the time logs|delay'
until_file "$tmp/logind.log" '^read LockedHint'
echo "watch on: $(grep -c . "$tmp/logind.log") lines from the login manager stand-in"

ticks() { sed 's/^.*) //' "/proc/$app_pid/stat" | awk '{print $12 + $13}'; }
sleep 1
before=$(ticks)
sleep "$idle"
after=$(ticks)
hz=$(getconf CLK_TCK)
echo "idle CPU with the session watch over $idle s: $(echo "$before $after $hz $idle" |
  awk '{printf "%.3f%% (%d ticks of 1/%d s)", ($2 - $1) * 100 / ($3 * $4), $2 - $1, $3}') (target 0.0%)"
echo "threads: $(ls "/proc/$app_pid/task" | wc -l)"

# A sleep and a wake through the window's loop.
echo sleep >"$tmp/control"
until_file "$tmp/logind.log" '^released'
echo wake >"$tmp/control"
until_file "$tmp/transcript" '^session wake'
echo "sleep and wake: $(grep -c '^session ' "$tmp/transcript") changes in the transcript;" \
  "$(grep '^released' "$tmp/logind.log");" \
  "vog.cot $(($(stat -c %s "$home/vog.cot") / 10)) records (the empty one, 08:00 off, on, off, on)"
