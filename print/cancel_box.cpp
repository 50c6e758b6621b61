/*
 * Keeps the message queue moving while a job prints, so that a command in the modeless box can set
 * the cancelled flag that the abort procedure returns to the printer.
 */
#include "print/cancel_box.h"

namespace print {

PrintJobState& Job() {
    static PrintJobState job;
    return job;
}

BOOL PRINTDLGPROC(HWND box, UINT message, WPARAM, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            EnableMenuItem(GetSystemMenu(box, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
            return TRUE;
        case WM_COMMAND:
            Job().cancelled = true;
            // Enabled before the box goes, so that Windows can hand the activation back to the
            // owner instead of another program's window.
            EnableWindow(Job().owner, TRUE);
            DestroyWindow(box);
            Job().box = nullptr;
            return TRUE;
        default:
            return FALSE;
    }
}

BOOL PRINTERABORTPROC(HDC, int) {
    PrintJobState& job = Job();
    MSG msg;
    // PeekMessage does not wait, so an empty queue lets printing go on at once.
    while (!job.cancelled && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // The session is ending: the job stops, and the loop outside still sees the quit.
            PostQuitMessage(static_cast<int>(msg.wParam));
            job.cancelled = true;
            break;
        }
        if (!job.box || !IsDialogMessage(job.box, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    return job.cancelled ? FALSE : TRUE;
}

}  // namespace print
