// The printed reports, a row each: the texts the print job puts on every page, the note shown
// while the lines are collected, the pool they are collected in and the collector that gathers
// them. A new report is a row of the table and its collector.
#pragma once

#include <cstdint>
#include <string_view>

#include "print/report_builder.h"
#include "print/report_lines.h"

namespace print {

// Pool sizing (bytes, blocks) of a report.
struct PoolSize {
    std::uint32_t bytes = 0;
    std::uint32_t blocks = 0;
};

struct ReportRow {
    ReportKind kind;
    std::string_view title;     // centred on the first line of every page
    std::string_view document;  // the name given to the spooler and shown in the cancel box
    const char* note;           // the progress note while the lines are collected
    PageColumns columns;        // the column header on the third line of every page
    PoolSize (*poolSize)();
    // Adds the report's lines; false when a line could not be stored.
    bool (*collect)(ReportBuilder& report);
    // When set, a report without entries is not printed and this is said instead (when the
    // options ask for notices).
    const char* nothingToPrint;
};

// The row of a report.
const ReportRow& Report(ReportKind kind);

// Collects the report's lines under its progress note and prints them, `owner` (the main window)
// owning every message and the print job.
void PrintReportOf(ReportKind kind, HWND owner);

// The pools of the reports, by the records they read.
PoolSize EventReportPool(std::int32_t records);
PoolSize WeeklyReportPool(std::int32_t records);
PoolSize TodaysReportPool(std::int32_t events, std::int32_t ticklers, std::int32_t weekly);

}  // namespace print
