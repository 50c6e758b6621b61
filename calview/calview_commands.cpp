/*
 * Carries out two menu commands: one picks a month and year, from the user or from today's date,
 * stores them with SetShownMonth and opens the calendar on them; the other saves the options once
 * the weekend dialog is confirmed.
 */
#include "calview/calview_commands.h"

#include <optional>
#include <string>

#include "calendar/today.h"
#include "calview/calendar_dialogs.h"
#include "common/options.h"
#include "events/event_dialogs.h"
#include "events/list_line.h"

namespace {

// The value typed in the search value dialog for `kind`; nothing when it was cancelled.
std::optional<std::string> AskFor(HWND hwnd, std::int16_t kind) {
    SetSearchKind(kind);
    if (SearchValueDialog(hwnd) != 1) return std::nullopt;
    return SearchValue();
}

}  // namespace

namespace calview {

void ShowCalendarCommand(HWND hwnd) {
    if (Opt().askForMonth) {
        const std::optional<std::string> month = AskFor(hwnd, events::kSearchByMonth);
        // Cancelling either question leaves before SetShownMonth, so the month shown last is kept.
        if (!month) return;
        const std::optional<std::string> year = AskFor(hwnd, events::kSearchByYear);
        if (!year) return;
        SetShownMonth(*month, *year);
    } else {
        const CalDate today = Today();
        SetShownMonth(std::to_string(today.month), std::to_string(today.year));
    }
    OpenMonthCalendar(hwnd);
}

void WeekendDaysCommand(HWND hwnd) {
    if (WeekendDialog(hwnd) == 1) SaveOptions(hwnd);
}

}  // namespace calview
