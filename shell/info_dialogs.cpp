/*
 * Shows the fixed information boxes. The About box and the How dialogs share one dialog procedure
 * and one procedure instance, kept in `InfoInstance` from its first use until it is freed; the
 * dialog parameter alone tells them apart. The caveat has its own procedure and opens through the
 * guarded-dialog helper instead.
 */
#include "shell/info_dialogs.h"

#include "common/dialog_conventions.h"
#include "resources/shell_names.h"
#include "shell/shell_help.h"
#include "shell/shell_state.h"
#include "support/custom_controls.h"

namespace {

// The About box is opened with this parameter, which makes the procedure fill in its date and
// version lines; the How dialogs get 0 and keep their texts.
constexpr LPARAM kAboutParameter = 477;
constexpr LPARAM kNoChanges = 0;
constexpr char kAboutDate[] = "08/07/93";
constexpr char kAboutVersion[] = "Version 8.1";

constexpr char kAboutTemplate[] = "dlg_about";
constexpr char kHowTemplate[] = "dlg_how";
constexpr char kHow2Template[] = "dlg_how2";
constexpr shell::Keyword kCaveatKeyword = "Caveat Emptor";

// Returns a reference, so callers both test and replace the one stored pointer through it. Null
// means that no instance exists at the moment.
FARPROC& InfoInstance() {
    static FARPROC instance = nullptr;
    return instance;
}

// ONEDLGPROC: the About box and the How dialogs.
BOOL ONEDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            if (lParam == kAboutParameter) {
                SetDlgItemText(dialog, DLG_ABOUT_DATE, kAboutDate);
                SetDlgItemText(dialog, DLG_ABOUT_VERSION, kAboutVersion);
            }
            return TRUE;
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case kCommandOk:
                    EndDialog(dialog, 1);
                    return TRUE;
                case kCommandCancel:
                    EndDialog(dialog, 0);
                    return TRUE;
                default:
                    return FALSE;
            }
        default:
            return FALSE;
    }
}

// CAVEATPROC: only OK closes it; Cancel and Escape are ignored.
BOOL CAVEATPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            return TRUE;
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case kCommandOk:
                    EndDialogClosingHelp(dialog, 1);
                    return TRUE;
                case kCommandHelp:
                    OpenHelp(kCaveatKeyword, dialog);
                    return TRUE;
                default:
                    // Cancel ends up here: it is reported as handled without an `EndDialog`, so
                    // the box stays open.
                    return TRUE;
            }
        default:
            return FALSE;
    }
}

int RunInfoDialog(HINSTANCE instance, const char* templateName, HWND owner, LPARAM param) {
    // Made on first use when window creation has not made it already.
    MakeInfoDialogInstance(instance);
    const FARPROC proc = InfoInstance();
    // This 0 equals the result of Cancel, so a caller cannot tell a dialog that never opened from
    // one that was cancelled.
    if (!proc) return 0;
    return CCLDialogBoxParam(instance, templateName, owner, FromFarProc<DLGPROC>(proc), param);
}

}  // namespace

// A second call changes nothing, so both window creation and each dialog opening may call it. The
// `instance` of such a later call is ignored.
void MakeInfoDialogInstance(HINSTANCE instance) {
    if (!InfoInstance()) InfoInstance() = MakeProcInstance(AsFarProc(ONEDLGPROC), instance);
}

// Clearing the pointer makes a repeated call harmless and lets a later dialog make a new instance
// instead of calling through the freed one.
void FreeInfoDialogInstance() {
    if (InfoInstance()) FreeProcInstance(InfoInstance());
    InfoInstance() = nullptr;
}

int ShowAboutBox(HINSTANCE instance, HWND owner) {
    return RunInfoDialog(instance, kAboutTemplate, owner, kAboutParameter);
}

int ShowHowDialogs(HWND owner) {
    const HINSTANCE instance = Program().instance;
    // The first result is dropped, so the second dialog opens even when the first was cancelled.
    RunInfoDialog(instance, kHowTemplate, owner, kNoChanges);
    return RunInfoDialog(instance, kHow2Template, owner, kNoChanges);
}

void ShowCaveat(HWND owner) {
    OpenGuardedDialog(GuardedDialog{"DLG_CAVEAT", GuardSlot::Four}, owner, CAVEATPROC);
}
