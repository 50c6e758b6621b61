// The list dialog DLG_MULTIDATES as more than one caller opens it: the start-up check and the
// Check Date command list today's current and pending events (and may delete them through the
// event dialog); the month calendar lists the events it places on one day.
#pragma once

#include <functional>

#include "events/event_record.h"
#include "platform/win.h"

namespace events {

class DueScan;

enum class MultiDatesOpener {
    DueCheck,       // guard slot 1: today's due events, in the ordered list, deletable
    MonthCalendar,  // guard slot 4: the events of one day in file order; Help disabled
};

struct MultiDatesRequest {
    MultiDatesOpener opener = MultiDatesOpener::DueCheck;
    // For the month calendar: whether an event in use belongs on the day being listed.
    std::function<bool(const EventRecord&)> listed;
    // For the due check: today's due events as a pass over the event file already found them
    // (the start-up's data-file check); without them, or when they were found for another day,
    // the list reads the file itself.
    const DueScan* scanned = nullptr;
};

// Runs DLG_MULTIDATES under the opener's guard slot; 1 when at least one event was listed, 0
// otherwise and when the slot was taken.
int OpenMultiDates(HWND owner, const MultiDatesRequest& request);

// Forget the list dialogs' state and the event dialog's last choice (tests, a fresh start).
void ResetDueList();
void ResetShowEventDialog();

}  // namespace events

// The list dialog's procedure; WM_INITDIALOG's lParam points to the MultiDatesRequest.
BOOL MULTILISTPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The event dialog's procedure, showing CurrentEvent.
BOOL SHOWPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
