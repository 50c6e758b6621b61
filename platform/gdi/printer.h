// Printer device contexts: a PDF surface per job, one page per NEWFRAME, on an A4 page.
#pragma once

#include <string>

#include "platform/gdi/state.h"

namespace platform::gdi {

constexpr int kPrinterDpi = 300;
constexpr double kMillimetresPerInch = 25.4;
constexpr double kPointsPerInch = 72.0;
constexpr double kA4WidthMm = 210.0;
constexpr double kA4HeightMm = 297.0;
constexpr int kPrinterMargin = kPrinterDpi / 2;  // half an inch on every side, in dots

struct PrintState {
    std::string driver;
    std::string device;
    std::string output;
    std::string pdfPath;
    bool temporaryFile = false;  // the "cups" driver spools to a file of its own
    ABORTPROC abortProc = nullptr;
    bool started = false;
    bool pageDrawn = false;
    int pages = 0;
    std::string document;
};

int PrinterWidth();  // printable area in dots
int PrinterHeight();
// Ends a job that is still running without producing anything (the DC is going away).
void AbandonJob(Dc& dc);

}  // namespace platform::gdi
