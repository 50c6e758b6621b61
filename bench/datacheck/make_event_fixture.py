#!/usr/bin/env python3
"""Writes an event file of COUNT events for the start-up benchmark, and the same events as a
reminder script for the comparison run.

    make_event_fixture.py [--fixed] COUNT DIR [REMINDERS]

DIR receives vog.d8a (header and COUNT events), vog.sav (header only) and a vog.ini that keeps
the run quiet (notice off, events in file order). Today is 22 December 2026: every 20th event is
due (current or within its early notice), the others are spread over 1990 to 2037, with some
"any" fields and some free slots. With --fixed every event names its whole date and every 100th
is due. REMINDERS, when given, gets one REM line per event in use.
"""

import random
import struct
import sys
from pathlib import Path

NOTICE_WIDTH = 43
MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"]


def record(notice, in_use, month, day, year, early, number, category, priority):
    text = notice.encode("cp1252")[:NOTICE_WIDTH - 1]
    text += b"\0" * (NOTICE_WIDTH - len(text))
    return text + struct.pack("<hbbhbBHihh", in_use, month, day, year, early, 0, 0, number,
                              category, priority)


def header():
    return record("8", 0, 0, 0, -1, 0, 0, 0, 0)


def events(count, fixed=False):
    rng = random.Random(count)
    every = 100 if fixed else 20
    for n in range(1, count + 1):
        notice = f"Event number {n}"
        if n % every == 0:  # due: today, or a few days ahead with enough early notice
            ahead = rng.randrange(0, 8)
            yield notice, 1, 12, 22 + ahead, 2026, min(14, ahead + 1 + rng.randrange(0, 5)), n
            continue
        in_use = 0 if rng.randrange(20) == 0 else 1
        year = 0 if not fixed and rng.randrange(4) == 0 else 1990 + rng.randrange(48)
        month = rng.randrange(1, 13)
        day = rng.randrange(1, 29)
        if year in (0, 2026) and month == 12:
            month = rng.randrange(1, 12)  # keep the spread events clear of today's window
        yield notice, in_use, month, day, year, rng.randrange(15), n


def main():
    args = sys.argv[1:]
    fixed = "--fixed" in args
    args = [a for a in args if a != "--fixed"]
    count = int(args[0])
    home = Path(args[1])
    home.mkdir(parents=True, exist_ok=True)
    rows = list(events(count, fixed))
    data = bytearray(header())
    for notice, in_use, month, day, year, early, n in rows:
        data += record(notice, in_use, month, day, year, early, n, 1 + n % 10, 1 + n % 5)
    (home / "vog.d8a").write_bytes(bytes(data))
    (home / "vog.sav").write_bytes(header())
    (home / "vog.ini").write_text("[vog]\nNotice=NoNotice\nSortByDate=No\n")
    (home / "win.ini").write_text("[intl]\nsShortDate=M/d/yyyy\nsDate=/\n")
    if len(args) > 2:
        lines = []
        for notice, in_use, month, day, year, early, _ in rows:
            if not in_use:
                continue
            date = f"{day} {MONTHS[month - 1]}" + (f" {year}" if year else "")
            lines.append(f"REM {date} +{early} MSG {notice}\n")
        Path(args[2]).write_text("".join(lines))


if __name__ == "__main__":
    main()
