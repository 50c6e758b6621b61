// The print job: the collected lines to the printer named in win.ini, page by page, each page
// under a four-line header, with the modeless cancel box and the abort procedure that keeps the
// program's messages flowing between pages.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/win.h"
#include "print/report_table.h"

namespace print {

// The three parts of win.ini's [windows] device entry.
struct PrinterName {
    std::string device;
    std::string driver;
    std::string port;
};
// The device name up to the first ","; the driver up to the next "," or blank; the port up to
// the next "," (a file path may hold blanks). Nothing when a part is missing.
std::optional<PrinterName> SplitDeviceEntry(std::string_view entry);
// The PDF file (or folder, ending in "/") that win.ini's device entry names by its full path;
// nothing when the entry is missing, empty or names anything else. Asks no printer service.
std::optional<std::string> NamedPrinterFile();

// Body lines per page and pages for `lines` collected lines on pages of `pageLines` lines.
struct PageLayout {
    int bodyLines = 0;
    int pages = 0;
};
inline constexpr int kPageHeaderLines = 4;
PageLayout LayOutPages(int pageLines, int lines);

// The message for a failed escape's code, or nothing for a code that is not reported.
std::optional<std::string_view> EscapeErrorText(int code);

// Prints the lines collected so far as the report of `row`, with `owner` (the main window)
// disabled meanwhile. With no printer set up at all the user is told how to set one up.
void PrintReport(HWND owner, const ReportRow& row);

// Back to no job (tests, a fresh start).
void ResetPrintJob();

}  // namespace print
