#!/usr/bin/env python3
"""Reads an iCalendar file with the icalendar and recurring-ical-events packages and prints a line
"UID YYYY-MM-DD" for each day from FROM to TO (inclusive) on which one of its VEVENTs starts, in
the local zone of the process (TZ) for times in UTC or a zone, as they stand for floating ones.
Every VCALENDAR of the file is read; blank lines (which some exporters put inside folded lines)
are passed over."""
import datetime
import sys

import icalendar
import recurring_ical_events


def local_day(value):
    if isinstance(value, datetime.datetime):
        if value.tzinfo is not None:
            value = value.astimezone()
        return value.date()
    return value


def main(path, first, last):
    data = open(path, "rb").read().replace(b"\r\n", b"\n")
    data = b"\n".join(line for line in data.split(b"\n") if line.strip())
    start = datetime.date.fromisoformat(first)
    # A day longer on each side: a zone may move an instance across the bounds.
    end = datetime.date.fromisoformat(last) + datetime.timedelta(days=2)
    days = set()
    for calendar in icalendar.Calendar.from_ical(data, multiple=True):
        for event in recurring_ical_events.of(calendar).between(start - datetime.timedelta(days=1), end):
            if event.name != "VEVENT":
                continue
            day = local_day(event.decoded("dtstart"))
            if start <= day <= datetime.date.fromisoformat(last):
                days.add((str(event.get("uid", "")), day.isoformat()))
    for uid, day in sorted(days):
        print(uid, day)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], sys.argv[3])
