// Printer device contexts: a PDF surface per job, one page per NEWFRAME. The page is the paper of
// the CUPS destination's default media, or for a PDF file the locale's paper (LC_PAPER).
#pragma once

#include <string>

#include "platform/gdi/state.h"
#include "platform/system/printers.h"
#include "platform/system/unique_fd.h"

namespace platform::gdi {

constexpr int kPrinterDpi = 300;
constexpr double kMillimetresPerInch = 25.4;
constexpr double kPointsPerInch = 72.0;
constexpr int kPrinterMargin = kPrinterDpi / 2;  // half an inch on every side, in dots

// The printer's own font is fixed pitch, one line of it a 66th of a US Letter page's printable
// height; on taller paper the same font gives more lines.
constexpr int kLinesOnLetter = 66;
constexpr int kLetterPrintableDots = 11 * kPrinterDpi - 2 * kPrinterMargin;
constexpr int kPrinterLineDots = kLetterPrintableDots / kLinesOnLetter;
static_assert(kLetterPrintableDots / kPrinterLineDots == kLinesOnLetter);

struct PrintState {
    std::string driver;
    std::string device;
    std::string output;
    printers::PaperSize paper = printers::kA4;
    bool destinationFound = false;  // "cups": the destination exists
    std::string pdfPath;            // the file being written: a work file until the job ends
    system::UniqueFd workLock;      // held on a PDF file's work file while the job writes it
    ABORTPROC abortProc = nullptr;
    bool started = false;
    bool pageDrawn = false;
    int pages = 0;
    std::string document;
};

// The printable area in dots.
int PrinterWidth(const PrintState& job);
int PrinterHeight(const PrintState& job);
// Ends a job that is still running without producing anything (the DC is going away).
void AbandonJob(Dc& dc);

}  // namespace platform::gdi
