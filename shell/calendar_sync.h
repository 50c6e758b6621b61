// The sync with the calendar server that `vog-ical sync --setup` keeps in vog.ini ([CalDAV]): at
// start-up after the data-file check, every 15 minutes while no dialog is open, and at exit. A
// run of vog-ical does the network and the records while the program waits for it, at most a few
// seconds (it ends by itself then, keeping what it did for the next sync); so the program itself
// maps none of the network, XML or iCalendar libraries, and a start without [CalDAV] does nothing.
#pragma once

#include "platform/win.h"

enum class SyncOccasion { kStartUp, kPeriodic, kExit };

// Syncs once when a server is set up; whether records changed (what was read of them before must
// be read again). Offline is normal and silent; a refused login and a certificate that cannot be
// verified are told once per run (not at exit).
bool SyncWithCalendarServer(HWND hwnd, SyncOccasion occasion);

// On the clock's tick: syncs when 15 minutes have passed since the last sync and no dialog is
// open, and redraws the window when records changed.
void SyncWhenDue(HWND hwnd);

void ResetCalendarSync();

// The exit status of `vog-ical sync --for-program SECONDS`, as tools/vog_ical.cpp gives it.
namespace calendar_sync {
inline constexpr int kNothingChanged = 0;
inline constexpr int kRecordsChanged = 10;
inline constexpr int kNotReached = 20;
inline constexpr int kLoginRefused = 21;
inline constexpr int kCertificate = 22;
// What it reported (conflicts, components left on the server), for the program to show.
inline constexpr char kReportFile[] = "vog.syn";
}  // namespace calendar_sync
