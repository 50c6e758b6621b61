/*
 * Edits two options in a dialog whose clicks write straight into Opt(), so the new values are in
 * force before OK is pressed. ProgramOptionsDialog therefore copies both values before it opens
 * the dialog, saves on a nonzero result and otherwise puts the copies back. The check marks are
 * set from Opt() after each click, so the stored options decide what the dialog shows.
 */
#include "shell/options_dialog.h"

#include <array>

#include "common/dialog_conventions.h"
#include "common/options.h"
#include "resources/shell_names.h"
#include "shell/shell_help.h"

namespace {

// Posted to the dialog after a display radio button was clicked: check the matching one again.
constexpr WORD kRecheckDisplay = 1024;
constexpr shell::Keyword kHelpKeyword = "Program display";

// The radio button of each display mode, in mode order.
constexpr std::array kDisplayRadios{DLG_SETOPTIONS_QUIT, DLG_SETOPTIONS_ICON,
                                    DLG_SETOPTIONS_NORMAL};

void CheckDisplayRadio(HWND dialog) {
    for (int radio : kDisplayRadios)
        SendDlgItemMessage(dialog, radio, BM_SETCHECK, BST_UNCHECKED, 0);
    const WORD mode = Opt().displayMode;
    // A stored mode of 3 or more has no radio button: all three stay unchecked and the array is
    // not read past its end.
    if (mode < kDisplayRadios.size()) {
        SendDlgItemMessage(dialog, kDisplayRadios[mode], BM_SETCHECK, BST_CHECKED, 0);
    }
}

void CheckNotice(HWND dialog) {
    SendDlgItemMessage(dialog, DLG_SETOPTIONS_NOTIFY, BM_SETCHECK,
                       Opt().notice == 1 ? BST_CHECKED : BST_UNCHECKED, 0);
}

// OPTIONSPROC: changes the two options in memory while it is open.
BOOL OPTIONSPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            CheckDisplayRadio(dialog);
            CheckNotice(dialog);
            return TRUE;
        case WM_COMMAND: {
            const WORD command = LOWORD(wParam);
            switch (command) {
                case DLG_SETOPTIONS_QUIT:
                case DLG_SETOPTIONS_ICON:
                case DLG_SETOPTIONS_NORMAL:
                    // Relies on the three ids being consecutive in the order quit, icon, normal,
                    // so that normal gives 2, its index in kDisplayRadios.
                    Opt().displayMode = static_cast<WORD>(command - DLG_SETOPTIONS_QUIT);
                    // Posted, not called directly, so the marks are set again only after this
                    // click has been handled.
                    PostMessage(dialog, WM_COMMAND, kRecheckDisplay, 0);
                    return TRUE;
                case kRecheckDisplay:
                    CheckDisplayRadio(dialog);
                    return TRUE;
                case DLG_SETOPTIONS_NOTIFY:
                    Opt().notice = Opt().notice ? 0 : 1;
                    CheckNotice(dialog);
                    return TRUE;
                default:
                    return HandleStandardButtons(dialog, command, kHelpKeyword);
            }
        }
        default:
            return FALSE;
    }
}

}  // namespace

int ProgramOptionsDialog(HWND owner) {
    const WORD displayBefore = Opt().displayMode;
    const WORD noticeBefore = Opt().notice;
    if (OpenGuardedDialog(GuardedDialog{"DLG_SETOPTIONS", GuardSlot::One}, owner, OPTIONSPROC)) {
        return SaveOptions(owner);
    }
    Opt().displayMode = displayBefore;
    Opt().notice = noticeBefore;
    return noticeBefore;
}
