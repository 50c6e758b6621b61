#!/bin/bash
# Screenshots of the list dialogs, their event and job dialogs, a submenu and the help viewer in a
# real window under Xvfb, with openbox or with no window manager, for a person to look at.
#
#   tests/desktop/dialog_shots.sh BUILD_DIR OUT_DIR [wm|nowm]
#
# A home with an event, a tickler and a Weekly+ event due on Thursday 14 March 2024 and a client is
# made by headless runs; then the program runs on the display and each window is opened from the
# keyboard and shot as OUT_DIR/NAME-MODE.png. Needs Xvfb, xdotool and ImageMagick's import (and
# openbox for "wm").
set -euo pipefail

build=$(realpath "$1")
out=$(realpath -m "$2")
mode=${3:-nowm}
vog="$build/vog"
clock="2024-03-14 09:00"
work=$(mktemp -d)
home="$work/home"
mkdir -p "$home" "$out"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

headless() {  # SCRIPT_TEXT: a headless run of the program on the home
    printf '%s' "$1" > "$work/script.vog"
    VOG_HOME="$home" VOG_BACKEND=headless VOG_CLOCK="$clock" LC_ALL=C \
        VOG_SCRIPT="$work/script.vog" VOG_TRANSCRIPT="$work/headless.log" "$vog" ||
        { cat "$work/headless.log" >&2; exit 1; }
}

# The home: made by a first start, the "no events" notice off, then the records added.
VOG_HOME="$home" VOG_BACKEND=headless VOG_CLOCK="$clock" LC_ALL=C \
    VOG_TRANSCRIPT="$work/first.log" "$vog"
sed -i 's/Notice=HasNotice/Notice=NoNotice/' "$home/vog.ini"
headless 'key F2
type MONTH "3"
type DAY "14"
type YEAR "2024"
type NOTICE "Dentist appointment at the clinic"
press OK
press OK
press OK
press Cancel
key F4
click THURSDAY
press OK
type TEXT "Bins out tonight"
press 1
key F3
type NOTICE "Choir practice"
click SECOND_WEEK
click THURSDAY
press OK
press Cancel
key Alt+x
'
headless 'press OK
press 2
press OK
key Alt+j
menu CM_CLIENT_CREATE
click COMPANY
press OK
type NAME "Acme Widgets"
type CONTACT "Jane Roe"
type RATE "45"
press 1
press Cancel
key Alt+v
key Alt+x
'

# The display, and the window manager if asked for.
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
read -r -t 10 number <&"$fd"
export DISPLAY=":$number"
if [ "$mode" = wm ]; then
    XDG_CONFIG_HOME="$work/config" openbox >/dev/null 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
        sleep 0.05
    done
fi

window() {  # CAPTION: waits for the window and prints its id
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1 || true)
        if [ -n "$id" ]; then echo "$id"; return; fi
        sleep 0.05
    done
    echo "no window \"$1\"; the transcript ends:" >&2
    tail -5 "$work/transcript" >&2
    exit 1
}
shot() {  # NAME
    sleep 0.4
    import -window root "$out/$1-$mode.png"
    echo "$out/$1-$mode.png"
}
keys() { xdotool key --delay 60 "$@"; sleep 0.3; }

VOG_HOME="$home" VOG_BACKEND=sdl SDL_AUDIODRIVER=dummy VOG_CLOCK="$clock" LC_ALL=C \
    VOG_TRANSCRIPT="$work/transcript" "$vog" &
pids+=($!)

# The start-up lists, each ended with its default button.
window "Current and Pending Events" >/dev/null && shot multidates && keys Return
window "Today's Ticklers" >/dev/null && shot tickler-today && keys Return
window "Current Weekly. Events" >/dev/null && shot weekly-today && keys Return
main=$(window "Date Vog")
xdotool windowfocus --sync "$main"
shot main

keys alt+f o && shot old-events-menu && keys Escape Escape Escape
keys alt+f e e && window "Date List Parameter" >/dev/null && keys Return
window "Edit Event" >/dev/null && shot listdate-edit && keys Escape
keys alt+f e d && window "Date List Parameter" >/dev/null && keys Return
window "Delete Event" >/dev/null && keys Down
window "Event" >/dev/null && shot showdate && keys Escape
keys Escape
keys alt+f t e && window "Edit Tickler" >/dev/null && shot listtickler-edit && keys Escape
keys alt+f w d && window "Delete Weekly." >/dev/null && shot listweekly-delete && keys Down
window "Delete Weekly. Event" >/dev/null && shot weekly-delete-event && keys Escape
keys Escape
keys F1
if help=$(window "Date Vog Help"); then
    xdotool windowfocus --sync "$help"
    keys Tab && shot help-link && keys Escape
    sleep 0.5
fi
xdotool windowfocus --sync "$main"
keys alt+j
keys shift+F2 && window "Log On" >/dev/null && shot listjob-logon && keys Escape
keys alt+c l && window "Computer Time" >/dev/null && shot loglist && keys Return
sleep 0.5
keys alt+w l && sleep 1 && shot joblog-choose && keys Escape
keys alt+x
