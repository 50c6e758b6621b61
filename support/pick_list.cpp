// The pick list's default button and double-click.
#include "support/pick_list.h"

namespace {

// An empty label counts as no button, as does a null or disabled one.
bool Usable(HWND button) {
    return button && IsWindowEnabled(button) && GetWindowTextLength(button) > 0;
}

}  // namespace

void PickListNotify(HWND dialog, int firstButton, WORD code) {
    HWND button = GetDlgItem(dialog, firstButton);
    if (!Usable(button)) return;
    if (code == LBN_SELCHANGE) {
        SendMessage(dialog, DM_SETDEFID, static_cast<WPARAM>(firstButton), 0);
    } else if (code == LBN_DBLCLK) {
        // Carries the id, BN_CLICKED and handle that a real click would, so the dialog's own
        // command handler does the work.
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(firstButton), BN_CLICKED),
                    reinterpret_cast<LPARAM>(button));
    }
}
