// The current and pending events list (DLG_MULTIDATES) and the event dialog (DLG_SHOWDATE).
#pragma once

#include "platform/win.h"

inline constexpr int kShowNothing = 0;
inline constexpr int kShowDeleteOnly = 1;
inline constexpr int kShowDeleteAndSave = 2;

namespace events {
class DueScan;
}

// Runs DLG_MULTIDATES for today's due events; 1 when at least one event was listed. With
// `scanned`, from the due events a pass the caller made found (events::MultiDatesRequest).
int CheckDateDialog(HWND owner, const events::DueScan* scanned = nullptr);
// Runs DLG_SHOWDATE for CurrentEvent; 1 when a delete button was chosen (ShowResult tells which).
int ShowEventDialog(HWND owner);
int ShowResult();
