#!/usr/bin/env python3
"""Start to a drawn window: the program against a plain SDL2 program, paired run by run.

    bench/sdl/window_race.py [BUILD_DIR] [RUNS] [BASELINE_PROGRAM]

One Xvfb of its own, one X client for both sides (BUILD_DIR/bench/sdl/vog-window-wait): from the
exec until the window of the given caption is mapped and its pixel 20 pixels from the left and 8
above the bottom is white, which only the drawn face makes (the status line's groove in the
program, a line in the plain program; the background is grey). The program starts with a home of
1,000 events, none due, no start-up notice; the plain program (BUILD_DIR/bench/sdl/vog-plain-window)
opens a window of the main window's size and draws it once. The runs alternate, each side's window
is ended before the next start. Prints both medians, the ratio of the medians and the median of
the per-run ratios; exits 1 when the ratio is over the target (1.15). BASELINE_PROGRAM, another
build of the program with its window module beside it, joins the runs as a third side.
"""

import os
import re
import statistics
import struct
import subprocess
import sys
import tempfile
import time
from pathlib import Path

TARGET = 1.15
CLOCK = "2024-03-15 10:00"
EVENTS = 1000
WARMUP = 3
PIXEL = ["20", "-8", "FFFFFF"]
TRIES = 3


def start_xvfb(work):
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24",
                             "-nolisten", "tcp"], pass_fds=(write,), stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as pipe:
        display = pipe.readline().strip()
    if not display:
        xvfb.kill()
        raise SystemExit("window_race: Xvfb did not start")
    return xvfb, ":" + display


def make_home(program, home, work):
    """The files a first headless run creates, no start-up notice, EVENTS events none due."""
    home.mkdir()
    env = dict(os.environ, VOG_BACKEND="headless", VOG_HOME=str(home), VOG_CLOCK=CLOCK,
               LC_ALL="C", VOG_TRANSCRIPT=str(work / "first"))
    env.pop("DISPLAY", None)
    subprocess.run([str(program)], env=env, check=True, stdout=subprocess.DEVNULL)
    ini = home / "vog.ini"
    ini.write_text("".join("Notice=NoNotice\n" if line.startswith("Notice=") else line
                           for line in ini.read_text().splitlines(keepends=True)))
    with open(home / "vog.d8a", "ab") as out:
        for i in range(EVENTS):
            notice = f"Event number {i + 1}".encode("cp1252")[:42].ljust(43, b"\0")
            month, day, year = 5 + i % 8, 1 + i % 28, 2024 + i % 3
            out.write(notice + struct.pack("<hbbhbBHihh", 1, month, day, year, i % 15, 0, 0,
                                           i + 1, 1 + i % 10, 1 + i % 5))


def one_run(wait_tool, caption, argv, env):
    """Milliseconds from exec to the drawn window; the window's process is ended after."""
    # Through a file: the started program keeps the wait tool's standard output open. A start
    # that fails (now and then under load) is told and tried again, up to TRIES times.
    for attempt in range(TRIES):
        with tempfile.TemporaryFile("w+") as out, tempfile.TemporaryFile("w+") as err:
            done = subprocess.run([str(wait_tool), caption] + PIXEL + argv, env=env, stdout=out,
                                  stderr=err)
            out.seek(0)
            err.seek(0)
            line, why = out.read(), err.read().strip()
        if done.returncode == 0:
            break
        print(f"window_race: {caption}: attempt {attempt + 1} failed: {why}", file=sys.stderr)
        started = re.search(r"pid=(\d+): no drawn window", why)
        if started:  # started but never drawn: ended before the next try
            end(int(started.group(1)))
    else:
        raise SystemExit(f"window_race: {caption} did not start {TRIES} times")
    fields = dict(item.split("=", 1) for item in line.split())
    end(int(fields["pid"]))
    return float(fields["drawn_ms"])


def end(pid):
    """Ends a started program (a child of the wait tool, not of this script) and waits, up to two
    seconds, until it is gone."""
    try:
        os.kill(pid, 15)
        for _ in range(200):
            os.kill(pid, 0)
            time.sleep(0.01)
    except ProcessLookupError:
        pass


def main():
    build = Path(sys.argv[1] if len(sys.argv) > 1 else "build").resolve()
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 30
    program = build / "vog"
    wait_tool = build / "bench" / "sdl" / "vog-window-wait"
    plain = build / "bench" / "sdl" / "vog-plain-window"
    baseline = Path(sys.argv[3]).resolve() if len(sys.argv) > 3 else None
    for needed in (program, wait_tool, plain):
        if not os.access(needed, os.X_OK):
            raise SystemExit(f"window_race: build {needed} first (-DVOG_BENCH=ON)")
    with tempfile.TemporaryDirectory() as work:
        work = Path(work)
        xvfb, display = start_xvfb(work)
        try:
            home = work / "home"
            make_home(program, home, work)
            base = {k: v for k, v in os.environ.items() if not k.startswith("VOG_")}
            base.update(DISPLAY=display, LC_ALL="C", SDL_AUDIODRIVER="dummy")
            base.pop("WAYLAND_DISPLAY", None)
            # Each program a font cache of its own: the user's, shared with other runs, changes
            # under them, and a shared one would hand one side what the other learnt.
            vog_env = dict(base, VOG_BACKEND="sdl", VOG_HOME=str(home), VOG_CLOCK=CLOCK,
                           VOG_TRANSCRIPT=os.devnull, XDG_CACHE_HOME=str(work / "cache"))
            sides = [("vog", "Date Vog", [str(program)], vog_env),
                     ("plain SDL2", "Plain SDL2", [str(plain)], base)]
            if baseline:
                sides.append(("baseline", "Date Vog", [str(baseline)],
                              dict(vog_env, XDG_CACHE_HOME=str(work / "baseline-cache"))))
            times = {name: [] for name, *_ in sides}
            for i in range(WARMUP + runs):
                for k in range(len(sides)):
                    name, caption, argv, env = sides[(i + k) % len(sides)]
                    ms = one_run(wait_tool, caption, argv, env)
                    if i >= WARMUP:
                        times[name].append(ms)
        finally:
            xvfb.kill()
            xvfb.wait()
    ours, peer = times["vog"], times["plain SDL2"]
    ratio = statistics.median(ours) / statistics.median(peer)
    per_run = statistics.median(a / b for a, b in zip(ours, peer))
    print(f"start to drawn window, medians of {runs}: vog {statistics.median(ours):.1f} ms, "
          f"plain SDL2 {statistics.median(peer):.1f} ms")
    print(f"  vog / plain SDL2: {ratio:.3f} (per run {per_run:.3f}), target <= {TARGET:g}: " +
          ("ok" if ratio <= TARGET else "OVER"))
    if baseline:
        before = times["baseline"]
        print(f"  baseline {statistics.median(before):.1f} ms; vog / baseline: "
              f"{statistics.median(ours) / statistics.median(before):.3f} (per run "
              f"{statistics.median(a / b for a, b in zip(ours, before)):.3f})")
    return 0 if ratio <= TARGET else 1


if __name__ == "__main__":
    sys.exit(main())
