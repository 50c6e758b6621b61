// The month calendar DLG_MONTH with its day list, and the weekend dialog DLG_WEEKEND; with the
// shown month and year they keep between openings.
#pragma once

#include <string>
#include <string_view>

#include "platform/win.h"

namespace calview {

// The month and year the calendar opens on, as texts (read as numbers when the month is built).
void SetShownMonth(std::string_view month, std::string_view year);

// Runs the calendar on the shown month, and again after every month step, until it is closed.
// 1 when it was closed; 0 at once while its guard slot is taken or when it could not be opened.
int OpenMonthCalendar(HWND owner);

// DLG_WEEKEND: 1 when confirmed (the weekend days are then set), 0 when cancelled or while its
// guard slot is taken.
int WeekendDialog(HWND owner);

// Back to the start: no shown month, no open calendar (tests, a fresh start).
void ResetCalview();

}  // namespace calview

// The calendar's procedure; it shows the shown month.
BOOL MONTHPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The weekend dialog's procedure.
BOOL WEEKENDPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
