// The cancel box DLG_PRINTERBOX shown while a job prints, and the abort procedure the printer
// calls between pages; both read and set the one print job's state.
#pragma once

#include "platform/win.h"
#include "resources/print_names.h"

namespace print {

inline constexpr char kCancelBoxTemplate[] = "DLG_PRINTERBOX";

struct PrintJobState {
    bool cancelled = false;  // set by the cancel box
    bool failed = false;     // set when an escape fails
    HWND box = nullptr;      // the cancel box while it is open
    HWND owner = nullptr;    // the main window, disabled while the box is open
};
PrintJobState& Job();

// Any command (its button, Enter, Escape) cancels the job and takes the box away.
BOOL PRINTDLGPROC(HWND box, UINT message, WPARAM wParam, LPARAM lParam);
// Passes the waiting messages on (the cancel box's to the box) until the job is cancelled;
// nonzero to go on printing.
BOOL PRINTERABORTPROC(HDC printer, int code);

}  // namespace print
