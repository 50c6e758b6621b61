#!/usr/bin/env python3
"""Times a headless start of the program against a reference program, paired run by run.

    bench/startup/start_vs_remind.py [BUILD_DIR] [RUNS]

Three pairs, each timed in one interleaved series (the two sides alternate which goes first, so
drift of the machine falls on both):
  - the program listing today's events from 10,000 events, against `remind -q -g` on the same
    events written as reminders (target: at most 0.5 of remind's time);
  - the same from 100,000 events (target: at most 0.25);
  - the program on empty data files, against /bin/true (target: at most 6 times).
Both sides are started the same way (posix_spawn, output to /dev/null, wall time to the end of
waitpid). Prints the median of each side, the ratio of the medians and the median of the
per-pair ratios; exits 1 when a ratio is over its target.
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
TODAY_REMIND = "2026-12-22"
WARMUP = 3


def run_once(argv, env):
    """Wall time in milliseconds of one run, started and waited for the same way for both sides."""
    devnull = os.open(os.devnull, os.O_WRONLY)
    try:
        actions = [(os.POSIX_SPAWN_DUP2, devnull, 1), (os.POSIX_SPAWN_DUP2, devnull, 2)]
        start = time.perf_counter_ns()
        pid = os.posix_spawn(argv[0], argv, env, file_actions=actions)
        _, status = os.waitpid(pid, 0)
        elapsed = time.perf_counter_ns() - start
    finally:
        os.close(devnull)
    if os.waitstatus_to_exitcode(status) != 0:
        raise SystemExit(f"{argv[0]} failed (status {status}): {' '.join(argv)}")
    return elapsed / 1e6


def paired(ours, theirs, runs):
    """Interleaved series of `runs` pairs; returns both lists of times."""
    mine, other = [], []
    for _ in range(WARMUP):
        run_once(*ours)
        run_once(*theirs)
    for i in range(runs):
        if i % 2 == 0:
            mine.append(run_once(*ours))
            other.append(run_once(*theirs))
        else:
            other.append(run_once(*theirs))
            mine.append(run_once(*ours))
    return mine, other


def report(label, other_name, target, mine, other):
    med_mine, med_other = statistics.median(mine), statistics.median(other)
    ratio = med_mine / med_other
    pair_ratio = statistics.median(a / b for a, b in zip(mine, other))
    verdict = "ok" if ratio <= target else f"OVER the target of {target:g}x"
    print(f"{label}: vog {med_mine:.2f} ms, {other_name} {med_other:.2f} ms, "
          f"ratio {ratio:.3f} (per pair {pair_ratio:.3f}), target <= {target:g}: {verdict}")
    return ratio <= target


def vog_env(home):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env.update(VOG_BACKEND="headless", VOG_HOME=str(home), VOG_CLOCK=TODAY_CLOCK,
               VOG_TRANSCRIPT=os.devnull)
    env.pop("VOG_SCRIPT", None)
    return env


def main():
    build = Path(sys.argv[1] if len(sys.argv) > 1 else "build").resolve()
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 40
    program = build / "vog"
    if not os.access(program, os.X_OK):
        raise SystemExit(f"no program at {program} (build it first)")
    remind = shutil.which("remind")
    if not remind:
        raise SystemExit("remind is not installed (Debian package remind)")
    true = shutil.which("true") if not os.access("/bin/true", os.X_OK) else "/bin/true"

    ok = True
    with tempfile.TemporaryDirectory() as work:
        work = Path(work)
        for count in (0, 10000, 100000):
            subprocess.run([sys.executable, str(FIXTURE), str(count), str(work / f"home-{count}"),
                            str(work / f"reminders-{count}.rem")], check=True)
        # The program must really list today's events, or the timing means nothing.
        shown = subprocess.run([str(program)], env={**vog_env(work / "home-10000"),
                                                    "VOG_TRANSCRIPT": str(work / "t.log")},
                               check=True)
        if "open DLG_MULTIDATES" not in (work / "t.log").read_text():
            raise SystemExit("the program did not list today's events; the benchmark is void")
        del shown

        for count, target in ((10000, 0.5), (100000, 0.25)):
            ours = ([str(program)], vog_env(work / f"home-{count}"))
            theirs = ([remind, "-q", "-g", str(work / f"reminders-{count}.rem"), TODAY_REMIND],
                      dict(os.environ))
            mine, other = paired(ours, theirs, runs)
            ok &= report(f"{count} events", "remind -q -g", target, mine, other)

        ours = ([str(program)], vog_env(work / "home-0"))
        mine, other = paired(ours, ([true], dict(os.environ)), runs)
        ok &= report("empty start", "/bin/true", 6, mine, other)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
