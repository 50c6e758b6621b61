// Weak stand-ins for the splash while its dialog procedure is not part of the program.
#include "shell/splash.h"
#include "support/custom_controls.h"

namespace {
BOOL StandInSplashProc(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG;
}
}  // namespace

__attribute__((weak)) HWND ShowSplash(HINSTANCE instance) {
    HWND splash = BWCCCreateDialog(instance, "DLG_SPLASH", nullptr, StandInSplashProc);
    if (splash) ShowWindow(splash, SW_SHOWNORMAL);
    return splash;
}
__attribute__((weak)) void CloseSplash(HWND splash) {
    if (splash) DestroyWindow(splash);
}
