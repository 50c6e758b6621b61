/*
 * Refreshes the Job menu on a window's attached bar, doing nothing when the window has no menu.
 */
#include "worklog/worklog_view.h"

#include "common/options.h"
#include "worklog/worklog_commands.h"

namespace worklog {

void RefreshJobMenu(HWND hwnd) {
    if (HMENU bar = GetMenu(hwnd)) RefreshMenu(bar, Opt().currentMenu);
}

}  // namespace worklog
