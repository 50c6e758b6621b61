/*
 * Shows a modeless dialog in the middle of the screen and takes it down again. ShowSplash makes
 * the procedure instance the dialog is called through, a static slot keeps it, and CloseSplash
 * frees it.
 */
#include "shell/splash.h"

#include "support/custom_controls.h"

namespace {

constexpr char kSplashTemplate[] = "DLG_SPLASH";

FARPROC& SplashInstance() {
    static FARPROC instance = nullptr;
    return instance;
}

// SPLASHPROC: centres the splash on the screen when it opens.
BOOL SPLASHPROC(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message != WM_INITDIALOG) return FALSE;
    RECT r;
    GetWindowRect(dialog, &r);
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    const int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    MoveWindow(dialog, x, y, width, height, FALSE);
    return TRUE;
}

}  // namespace

HWND ShowSplash(HINSTANCE instance) {
    // With no window to destroy, this only frees a procedure instance still in the slot before the
    // next line overwrites it.
    CloseSplash(nullptr);
    SplashInstance() = MakeProcInstance(AsFarProc(SPLASHPROC), instance);
    HWND splash =
        CCLCreateDialog(instance, kSplashTemplate, nullptr, FromFarProc<DLGPROC>(SplashInstance()));
    if (splash) ShowWindow(splash, SW_SHOWNORMAL);
    return splash;
}

void CloseSplash(HWND splash) {
    // The window goes first, because its messages during destruction still pass through the
    // procedure instance.
    if (splash) DestroyWindow(splash);
    if (SplashInstance()) FreeProcInstance(SplashInstance());
    SplashInstance() = nullptr;
}
