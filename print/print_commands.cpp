// The printing commands: the event reports repaint the main window at once, then print.
#include "print/print_commands.h"

#include "print/print.h"
#include "print/report_table.h"

namespace print {

namespace {

void RepaintNow(HWND hwnd) {
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateWindow(hwnd);
}

}  // namespace

void PrintTodayCommand(HWND hwnd) {
    RepaintNow(hwnd);
    PrintReportOf(ReportKind::TodaysEvents, hwnd);
}

void PrintOldEventsCommand(HWND hwnd) {
    RepaintNow(hwnd);
    PrintReportOf(ReportKind::OldEvents, hwnd);
}

void PrintAllEventsCommand(HWND hwnd) {
    RepaintNow(hwnd);
    PrintReportOf(ReportKind::AllEvents, hwnd);
}

void PrintWeeklyCommand(HWND hwnd) {
    PrintReportOf(ReportKind::WeeklyEvents, hwnd);
}

}  // namespace print

void PrintTodaysEvents(HWND owner) {
    print::PrintReportOf(print::ReportKind::TodaysEvents, owner);
}
