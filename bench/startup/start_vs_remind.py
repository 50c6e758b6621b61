#!/usr/bin/env python3
"""Times a headless start of the program against its peers, paired run by run.

    bench/startup/start_vs_remind.py [BUILD_DIR] [RUNS] [BASELINE_PROGRAM]

For each size of event file the program's start (listing today's events) is timed in one
interleaved series with `remind -q -g` on the same events written as reminders and with the floor
(BUILD_DIR/bench/startup/vog-floor: plain C that reads the event file in 125 KB blocks, runs the
due check on each record and prints the due notices). Each side's peak memory (maximum resident
set) is taken in nine more runs under /usr/bin/time, whose own small process is what the child
starts from (a child of this script would start from the script's). Sizes and targets:
  - empty data files: at most 1.0x remind on an empty file and 2.0x /bin/true;
  - 1,000 events: at most 0.8x remind;
  - 10,000 events: at most 0.5x remind;
  - 100,000 events: at most 0.25x remind and 1.5x the floor;
  - 1,000,000 events, every one with its whole date and 1% due: at most 1.5x the floor and
    8 MB of peak memory;
  - at every size, a peak of at most the empty start's plus 300 bytes per due line.
Every side is started the same way (posix_spawn, output to /dev/null, wall time to the end of
waitpid). Prints the medians of each side, the ratios of the medians and the medians of the
per-run ratios; exits 1 when a figure is over its target. The 1,000,000-event series runs a
quarter of RUNS (at least 5), as remind takes over a second there. BASELINE_PROGRAM, another
build of the program (an older commit's, say), joins every series as one more side, so that a
change is measured against what it changes in the same runs.
"""

import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
FIXTURE = HERE.parent / "datacheck" / "make_event_fixture.py"
TODAY_CLOCK = "2026-12-22 09:00"
TODAY = "2026-12-22"
WARMUP = 3
MB = 1024 * 1024
PEAK_RUNS = 9
PER_DUE_LINE = 300
TIME = "/usr/bin/time"


class Side:
    def __init__(self, name, argv, env):
        self.name, self.argv, self.env = name, argv, env
        self.times, self.peaks = [], []

    def run(self):
        """Wall time in milliseconds of one run."""
        devnull = os.open(os.devnull, os.O_WRONLY)
        try:
            actions = [(os.POSIX_SPAWN_DUP2, devnull, 1), (os.POSIX_SPAWN_DUP2, devnull, 2)]
            start = time.perf_counter_ns()
            pid = os.posix_spawn(self.argv[0], self.argv, self.env, file_actions=actions)
            _, status = os.waitpid(pid, 0)
            elapsed = time.perf_counter_ns() - start
        finally:
            os.close(devnull)
        if os.waitstatus_to_exitcode(status) != 0:
            raise SystemExit(f"{self.argv[0]} failed (status {status}): {' '.join(self.argv)}")
        return elapsed / 1e6

    def measure_peak(self, work):
        """Peak resident memory in bytes, the median of a few runs under /usr/bin/time."""
        out = work / "peak.txt"
        for _ in range(PEAK_RUNS):
            subprocess.run([TIME, "-f", "%M", "-o", str(out)] + self.argv, env=self.env,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
            self.peaks.append(int(out.read_text().split()[-1]) * 1024)

    def median(self):
        return statistics.median(self.times)

    def peak(self):
        return statistics.median(self.peaks)


def series(sides, runs):
    """Interleaved runs of every side, the order rotating from run to run."""
    for _ in range(WARMUP):
        for side in sides:
            side.run()
    for i in range(runs):
        for k in range(len(sides)):
            side = sides[(i + k) % len(sides)]
            side.times.append(side.run())


def ratio_line(ours, other, target):
    ratio = ours.median() / other.median()
    per_run = statistics.median(a / b for a, b in zip(ours.times, other.times))
    verdict = "" if target is None else (
        f", target <= {target:g}: " + ("ok" if ratio <= target else "OVER"))
    return ratio <= (target or float("inf")), (
        f"  vog / {other.name}: {ratio:.3f} (per run {per_run:.3f}){verdict}")


def vog_env(home, transcript=os.devnull, script=None):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env.update(VOG_BACKEND="headless", VOG_HOME=str(home), VOG_CLOCK=TODAY_CLOCK,
               VOG_TRANSCRIPT=str(transcript))
    env.pop("VOG_SCRIPT", None)
    if script:
        env["VOG_SCRIPT"] = str(script)
    return env


def listed_lines(program, home, work):
    """The number of lines the program's start-up list shows (0 when it shows none)."""
    script, log = work / "show.vog", work / "show.log"
    script.write_text("show\n")
    subprocess.run([str(program)], env=vog_env(home, log, script), check=True,
                   stdout=subprocess.DEVNULL)
    for line in log.read_text().splitlines():
        if line.startswith("  302 listbox lines="):
            return int(line.split("lines=")[1].split()[0])
    return 0


# (label, events, fixed dates, {peer: target ratio}, peak memory target in bytes)
SIZES = [
    ("empty", 0, False, {"remind": 1.0, "true": 2.0}, None),
    ("1,000 events", 1000, False, {"remind": 0.8, "floor": None}, None),
    ("10,000 events", 10000, False, {"remind": 0.5, "floor": None}, None),
    ("100,000 events", 100000, False, {"remind": 0.25, "floor": 1.5}, None),
    ("1,000,000 events (fixed dates)", 1000000, True, {"remind": None, "floor": 1.5}, 8 * MB),
]


def main():
    build = Path(sys.argv[1] if len(sys.argv) > 1 else "build").resolve()
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 40
    program = build / "vog"
    floor = build / "bench" / "startup" / "vog-floor"
    baseline = Path(sys.argv[3]).resolve() if len(sys.argv) > 3 else None
    for needed in (program, floor):
        if not os.access(needed, os.X_OK):
            raise SystemExit(f"no program at {needed} (build it first, with -DVOG_BENCH=ON)")
    if not os.access(TIME, os.X_OK):
        raise SystemExit(f"{TIME} is not installed (Debian package time)")
    remind = shutil.which("remind")
    if not remind:
        raise SystemExit("remind is not installed (Debian package remind)")
    true = "/bin/true" if os.access("/bin/true", os.X_OK) else shutil.which("true")

    ok = True
    empty_peak = None
    with tempfile.TemporaryDirectory() as work:
        work = Path(work)
        for label, count, fixed, peers, memory_target in SIZES:
            home, reminders = work / f"home-{count}", work / f"reminders-{count}.rem"
            subprocess.run([sys.executable, str(FIXTURE)] + (["--fixed"] if fixed else []) +
                           [str(count), str(home), str(reminders)], check=True)
            event_file = home / "vog.d8a"
            sides = {"vog": Side("vog", [str(program)], vog_env(home))}
            if baseline:
                sides["baseline"] = Side("baseline", [str(baseline)], vog_env(home))
            sides["remind"] = Side("remind", [remind, "-q", "-g", str(reminders), TODAY],
                                   dict(os.environ))
            if "floor" in peers:
                sides["floor"] = Side("floor", [str(floor), str(event_file), TODAY],
                                      dict(os.environ))
            if "true" in peers:
                sides["true"] = Side("/bin/true", [true], dict(os.environ))

            # The program must list what the floor finds, or the timing means nothing.
            if count:
                shown = listed_lines(program, home, work)
                due = subprocess.run([str(floor), str(event_file), TODAY], check=True,
                                     capture_output=True, text=True).stdout.count("\n")
                if shown == 0 or shown != due:
                    raise SystemExit(f"{label}: the program listed {shown} events, the floor "
                                     f"{due}; the benchmark is void")
            else:
                due = 0

            series(list(sides.values()), runs if count < 1000000 else max(5, runs // 4))
            for side in sides.values():
                side.measure_peak(work)
            ours = sides["vog"]
            print(f"{label} ({due} due): " + ", ".join(
                f"{s.name} {s.median():.2f} ms, peak {s.peak() / MB:.2f} MB"
                for s in sides.values()))
            for peer, target in (({"baseline": None} if baseline else {}) | peers).items():
                good, line = ratio_line(ours, sides[peer], target)
                ok &= good
                print(line)
            if empty_peak is None:
                empty_peak = ours.peak()
            elif due:
                per_line = (ours.peak() - empty_peak) / due
                good = per_line <= PER_DUE_LINE
                ok &= good
                print(f"  vog peak over the empty start's: {per_line:.0f} bytes per due line, "
                      f"target <= {PER_DUE_LINE}: " + ("ok" if good else "OVER"))
            if memory_target is not None:
                good = ours.peak() <= memory_target
                ok &= good
                print(f"  vog peak memory {ours.peak() / MB:.2f} MB, target <= "
                      f"{memory_target / MB:g} MB: " + ("ok" if good else "OVER"))
            sys.stdout.flush()
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
