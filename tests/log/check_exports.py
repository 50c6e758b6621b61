#!/usr/bin/env python3
"""Reads an export of vog-log back with an independent reader and prints what it holds.

  check_exports.py csv FILE            the rows, through Python's csv module
  check_exports.py ical FILE           the VEVENTs, through the icalendar package
  check_exports.py timew FILE DBDIR    every closed interval replayed into an empty Timewarrior
                                       database with `timew track`, then `timew summary :all`

Each prints "stretches=N open=K minutes=M": the stretches read, how many are open, and the
minutes of the closed ones (for timew: the total that Timewarrior's summary shows).
"""
import csv
import datetime
import json
import os
import re
import subprocess
import sys


def from_csv(path):
    with open(path, newline="", encoding="utf-8") as f:
        rows = list(csv.DictReader(f))
    minutes = 0
    for row in rows:
        if row["status"] == "open":
            assert row["end"] == "" and row["minutes"] == "", row
            continue
        start = datetime.datetime.fromisoformat(row["start"])
        end = datetime.datetime.fromisoformat(row["end"])
        assert int(row["minutes"]) == max(0, int((end - start).total_seconds() // 60)), row
        assert abs(float(row["hours"]) * 60 - int(row["minutes"])) < 0.01, row
        minutes += int(row["minutes"])
    return len(rows), sum(r["status"] == "open" for r in rows), minutes


def from_ical(path):
    import icalendar

    with open(path, "rb") as f:
        calendar = icalendar.Calendar.from_ical(f.read())
    events = list(calendar.walk("VEVENT"))
    uids = [str(e["UID"]) for e in events]
    assert len(set(uids)) == len(uids), "UIDs repeat"
    minutes = 0
    opened = 0
    for e in events:
        start = e.decoded("DTSTART")
        assert start.tzinfo is not None, "DTSTART without a zone"
        if "DTEND" not in e:
            opened += 1
            continue
        minutes += int((e.decoded("DTEND") - start).total_seconds() // 60)
    return len(events), opened, minutes


def from_timew(path, database):
    with open(path, encoding="utf-8") as f:
        intervals = json.load(f)
    env = dict(os.environ, TIMEWARRIORDB=database, TZ="UTC")
    for i in intervals:
        if "end" not in i:
            continue
        subprocess.run(["timew", "track", i["start"], "-", i["end"], *i["tags"]], env=env,
                       check=True, stdout=subprocess.DEVNULL)
    summary = subprocess.run(["timew", "summary", ":all"], env=env, check=True,
                             capture_output=True, text=True).stdout
    totals = re.findall(r"^\s+(\d+):(\d\d):(\d\d)\s*$", summary, re.M)
    minutes = 0
    if totals:
        h, m, s = (int(x) for x in totals[-1])
        minutes = h * 60 + m
    return len(intervals), sum("end" not in i for i in intervals), minutes


def main():
    kind = sys.argv[1]
    if kind == "csv":
        n, opened, minutes = from_csv(sys.argv[2])
    elif kind == "ical":
        n, opened, minutes = from_ical(sys.argv[2])
    else:
        n, opened, minutes = from_timew(sys.argv[2], sys.argv[3])
    print(f"stretches={n} open={opened} minutes={minutes}")


main()
