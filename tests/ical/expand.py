#!/usr/bin/env python3
"""Reads an iCalendar file with the icalendar package and prints, for each VEVENT, every day of
YEAR on which it occurs (its recurrence expanded with dateutil's rrule): "UID YYYY-MM-DD" lines."""
import datetime
import sys

import icalendar
from dateutil import rrule


def days(event, year):
    start = event.decoded("dtstart")
    if isinstance(start, datetime.datetime):
        start = start.date()
    first, last = datetime.date(year, 1, 1), datetime.date(year, 12, 31)
    if "rrule" not in event:
        return [start] if first <= start <= last else []
    rule = rrule.rrulestr(event["rrule"].to_ical().decode(), dtstart=datetime.datetime.combine(start, datetime.time()))
    return [d.date() for d in rule.between(datetime.datetime.combine(first, datetime.time()),
                                            datetime.datetime.combine(last, datetime.time()), inc=True)]


def main(path, year):
    calendar = icalendar.Calendar.from_ical(open(path, "rb").read())
    for event in calendar.walk("VEVENT"):
        for day in days(event, year):
            print(f"{event['uid']} {day.isoformat()}")


if __name__ == "__main__":
    main(sys.argv[1], int(sys.argv[2]))
