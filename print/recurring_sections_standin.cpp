// Until the recurring reminders' records exist there are no ticklers and no Weekly+ events.
#include "print/recurring_sections.h"

namespace print {

std::int32_t TicklerCount() {
    return 0;
}
std::int32_t WeeklyDueTodayCount() {
    return 0;
}
bool AddTodaysTicklers(HWND, int, int&) {
    return true;
}
bool AddTodaysWeekly(HWND, int&) {
    return true;
}
std::int32_t WeeklyRecordCount() {
    return 0;
}
bool CollectWeeklyLines(HWND) {
    return true;
}

}  // namespace print
