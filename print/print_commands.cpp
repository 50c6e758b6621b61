// The printing commands: the event reports repaint the main window at once, then print.
#include "print/print_commands.h"

#include "print/print.h"
#include "print/reports.h"

namespace print {

namespace {

void RepaintNow(HWND hwnd) {
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateWindow(hwnd);
}

}  // namespace

void PrintTodayCommand(HWND hwnd) {
    RepaintNow(hwnd);
    PrintTodaysReport(hwnd);
}

void PrintOldEventsCommand(HWND hwnd) {
    RepaintNow(hwnd);
    PrintOldEvents(hwnd);
}

void PrintAllEventsCommand(HWND hwnd) {
    RepaintNow(hwnd);
    PrintAllEvents(hwnd);
}

void PrintWeeklyCommand(HWND hwnd) {
    PrintWeeklyEvents(hwnd);
}

}  // namespace print

void PrintTodaysEvents(HWND owner) {
    print::PrintTodaysReport(owner);
}
