#include "calview/calview_commands.h"

#include <string>

#include "calendar/today.h"
#include "calview/calendar_dialogs.h"
#include "events/event_dialogs.h"
#include "events/list_line.h"
#include "shell/options.h"

void ShowCalendarCommandImpl(HWND hwnd) {
    if (Opt().askForMonth) {
        SetSearchKind(events::kSearchByMonth);
        if (SearchValueDialog(hwnd) != 1) return;
        const std::string month = SearchValue();
        SetSearchKind(events::kSearchByYear);
        if (SearchValueDialog(hwnd) != 1) return;
        calview::SetShownMonth(month, SearchValue());
    } else {
        const CalDate today = Today();
        calview::SetShownMonth(std::to_string(today.month), std::to_string(today.year));
    }
    calview::OpenMonthCalendar(hwnd);
}

void WeekendDaysCommandImpl(HWND hwnd) {
    if (calview::WeekendDialog(hwnd) == 1) SaveOptions(hwnd);
}
