#!/bin/sh
# Times vog-ical: the export of 100,000 events and the import of 10,000 VEVENTs (best of 5 runs
# each, wall clock), then the peak resident memory (/usr/bin/time -v) of exporting 100,000 events
# and of importing them into an empty directory.  usage: bench/ical/measure.sh [BUILD]
set -eu
build=${1:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/from" "$work/to"
python3 - "$work/from/vog.d8a" <<'PY'
import struct, sys
def record(notice, month, day, year, early, number, category, priority, in_use=1):
    text = notice.encode("cp1252")[:42]
    return text + b"\0" * (43 - len(text)) + struct.pack("<hbbhbBHihh", in_use, month, day, year, early, 0, 0,
                                                         number, category, priority)
kinds = [(3, 5, 2026), (7, 14, 0), (0, 1, 0), (12, 0, 0), (0, 0, 2027)]
out = [record("8", 0, 0, -1, 0, 0, 0, 0, in_use=0)]
for n in range(1, 100001):
    month, day, year = kinds[n % 5]
    out.append(record("Event number %d" % n, month, day, year, n % 15, n, n % 10 + 1, n % 5 + 1))
open(sys.argv[1], "wb").write(b"".join(out))
PY
best() {
  b=999999
  for _ in 1 2 3 4 5; do
    s=$(date +%s%N); "$@" >/dev/null; e=$(date +%s%N)
    t=$(( (e - s) / 1000000 )); [ "$t" -lt "$b" ] && b=$t
  done
  echo "$b"
}
echo "export of 100,000 events: $(best env VOG_HOME="$work/from" "$build/vog-ical" export) ms"
VOG_HOME="$work/from" "$build/vog-ical" export > "$work/all.ics"
python3 - "$work/all.ics" "$work/10k.ics" <<'PY'
import sys
text = open(sys.argv[1], newline="").read()
head, *events = text.split("BEGIN:VEVENT")
body = "".join("BEGIN:VEVENT" + e for e in events[:10000])
body = body[: body.rfind("END:VEVENT") + len("END:VEVENT")] + "\r\n"
open(sys.argv[2], "w", newline="").write(head + body + "END:VCALENDAR\r\n")
PY
import_once() { rm -f "$work/to/"*; VOG_HOME="$work/to" "$build/vog-ical" import "$work/10k.ics"; }
echo "import of 10,000 VEVENTs: $(best import_once) ms"
peak() { /usr/bin/time -v "$@" 2>&1 >/dev/null | sed -n 's/.*Maximum resident set size (kbytes): //p'; }
if [ -x /usr/bin/time ]; then
  echo "export of 100,000 events: $(peak env VOG_HOME="$work/from" "$build/vog-ical" export "$work/all.ics") KB resident at most"
  rm -f "$work/to/"*
  echo "import of 100,000 VEVENTs: $(peak env VOG_HOME="$work/to" "$build/vog-ical" import "$work/all.ics") KB resident at most"
fi
