// The four printed reports: all events, old events, Weekly+ events and today's reminders. Each
// collects its lines in the memory pool under a progress note and hands them to the print job.
#pragma once

#include <cstdint>

#include "platform/win.h"

namespace print {

void PrintAllEvents(HWND mainWindow);
void PrintOldEvents(HWND mainWindow);
void PrintWeeklyEvents(HWND mainWindow);
void PrintTodaysReport(HWND mainWindow);

// Pool sizing (bytes, blocks) of each report.
struct PoolSize {
    std::uint32_t bytes = 0;
    std::uint32_t blocks = 0;
};
PoolSize EventReportPool(std::int32_t records);
PoolSize WeeklyReportPool(std::int32_t records);
PoolSize TodaysReportPool(std::int32_t events, std::int32_t ticklers, std::int32_t weekly);

}  // namespace print
