#include "calview/calview_commands.h"

#include <optional>
#include <string>

#include "calendar/today.h"
#include "calview/calendar_dialogs.h"
#include "events/event_dialogs.h"
#include "events/list_line.h"
#include "shell/options.h"

namespace {

// The value typed in the search value dialog for `kind`; nothing when it was cancelled.
std::optional<std::string> AskFor(HWND hwnd, std::int16_t kind) {
    SetSearchKind(kind);
    if (SearchValueDialog(hwnd) != 1) return std::nullopt;
    return SearchValue();
}

}  // namespace

void ShowCalendarCommandImpl(HWND hwnd) {
    if (Opt().askForMonth) {
        const std::optional<std::string> month = AskFor(hwnd, events::kSearchByMonth);
        if (!month) return;
        const std::optional<std::string> year = AskFor(hwnd, events::kSearchByYear);
        if (!year) return;
        calview::SetShownMonth(*month, *year);
    } else {
        const CalDate today = Today();
        calview::SetShownMonth(std::to_string(today.month), std::to_string(today.year));
    }
    calview::OpenMonthCalendar(hwnd);
}

void WeekendDaysCommandImpl(HWND hwnd) {
    if (calview::WeekendDialog(hwnd) == 1) SaveOptions(hwnd);
}
