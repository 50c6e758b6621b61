// The priority dialog DLG_PRIORITY (PRIORITYPROC): five radio buttons, the category's name and
// its icon; an event without a priority starts from its category's default.
#include "common/dialog_conventions.h"
#include "events/entry_rules.h"
#include "events/event_dialogs.h"
#include "resources/entry_names.h"

namespace {

constexpr GuardedDialog kPriorityDialog{"DLG_PRIORITY", GuardSlot::Three};
// Where the category's icon is drawn in the client area.
constexpr POINT kIconAt{86, 16};

// The icon of the dialog that is open (only one can be, under its guard slot).
HICON& ShownIcon() {
    static HICON icon = nullptr;
    return icon;
}

// Sets every button, not just the chosen one, so the previous mark goes away. A priority that no
// button carries leaves all of them unchecked.
void CheckOnly(HWND dialog, std::int16_t priority) {
    for (const events::PriorityButton& button : events::kPriorityButtons)
        CheckDlgButton(dialog, button.radio,
                       button.priority == priority ? BST_CHECKED : BST_UNCHECKED);
}

// Null means the control is not one of the radio buttons, and the command handler then goes on to
// OK and Cancel.
const events::PriorityButton* ButtonOfRadio(int radio) {
    for (const events::PriorityButton& button : events::kPriorityButtons)
        if (button.radio == radio) return &button;
    return nullptr;
}

void ReleaseIcon() {
    if (ShownIcon()) DestroyIcon(ShownIcon());
    // With the handle null, a later WM_PAINT draws nothing and the second call from WM_DESTROY
    // after OK or Cancel has nothing to do.
    ShownIcon() = nullptr;
}

BOOL PRIORITYPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG: {
            const events::CategoryInfo& row = events::CategoryRow(EntryCategory());
            // The default is stored before the buttons are set, so OK without a click leaves it as
            // the priority. A priority already given is kept. The category must be set before the
            // dialog opens, because it selects the row.
            if (EntryPriority() == 0) SetEntryPriority(row.defaultPriority);
            CheckOnly(dialog, EntryPriority());
            ReleaseIcon();
            ShownIcon() = LoadIcon(nullptr, row.icon);
            SetDlgItemText(dialog, DLG_PRIORITY_CATEGORY, row.name);
            return TRUE;
        }
        case WM_PAINT: {
            PAINTSTRUCT ps;
            // BeginPaint and EndPaint run even without an icon: they validate the update region,
            // and otherwise Windows would keep sending WM_PAINT.
            HDC hdc = BeginPaint(dialog, &ps);
            if (hdc && ShownIcon()) DrawIcon(hdc, kIconAt.x, kIconAt.y, ShownIcon());
            EndPaint(dialog, &ps);
            return TRUE;
        }
        case WM_DESTROY:
            ReleaseIcon();
            return FALSE;
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            if (const events::PriorityButton* button = ButtonOfRadio(id)) {
                // Only a click on an unchecked radio moves the mark and stores the priority at
                // once, which is why OK has nothing left to save.
                if (IsDlgButtonChecked(dialog, id) == BST_UNCHECKED) {
                    CheckOnly(dialog, button->priority);
                    SetEntryPriority(button->priority);
                }
                return TRUE;
            }
            switch (id) {
                case IDOK:
                    ReleaseIcon();
                    EndDialogClosingHelp(dialog, 1);
                    return TRUE;
                case IDCANCEL:
                    ReleaseIcon();
                    // Cancel drops the category together with the priority, so the entry has
                    // neither, and the zero priority lets the next opening start from a default
                    // again.
                    SetEntryCategory(0);
                    SetEntryPriority(0);
                    EndDialogClosingHelp(dialog, 0);
                    return TRUE;
                default:
                    return FALSE;
            }
        }
        default:
            return FALSE;
    }
}

}  // namespace

int PriorityDialog(HWND owner) {
    return OpenGuardedDialog(kPriorityDialog, owner, PRIORITYPROC);
}
