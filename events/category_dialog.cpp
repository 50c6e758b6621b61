// The category dialog DLG_CATAGORY (CATAGORYPROC): one radio button per category, beside its
// icon; OK goes on to the priority dialog.
#include "common/dialog_conventions.h"
#include "events/entry_rules.h"
#include "events/event_dialogs.h"

namespace {

constexpr GuardedDialog kCategoryDialog{"DLG_CATAGORY", GuardSlot::Two};

// Goes through every category row, so checking one radio also clears whichever was checked before.
void CheckOnly(HWND dialog, int radio) {
    for (const events::CategoryInfo& row : events::kCategories)
        CheckDlgButton(dialog, row.radio, row.radio == radio ? BST_CHECKED : BST_UNCHECKED);
}

const events::CategoryInfo* RowOfRadio(int radio) {
    for (const events::CategoryInfo& row : events::kCategories)
        if (row.radio == radio) return &row;
    // Null tells the procedure that the id is no category radio, and OK and Cancel are then tried.
    return nullptr;
}

BOOL CATAGORYPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG: {
            // An unset category becomes General/Misc.
            const events::CategoryInfo& row = events::CategoryRow(EntryCategory());
            CheckOnly(dialog, row.radio);
            // Stored at once, so that OK without any click still leaves a real category behind.
            SetEntryCategory(row.value);
            return TRUE;
        }
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            if (const events::CategoryInfo* row = RowOfRadio(id)) {
                // A click on the button already checked changes nothing; otherwise the check mark
                // and the stored category move together.
                if (IsDlgButtonChecked(dialog, id) == BST_UNCHECKED) {
                    CheckOnly(dialog, id);
                    SetEntryCategory(row->value);
                }
                return TRUE;
            }
            switch (id) {
                case IDOK:
                    // Help goes before the priority dialog opens on top of this one, which is why
                    // both exits below use plain EndDialog.
                    CloseHelp(dialog);
                    if (PriorityDialog(dialog) == 1) {
                        EndDialog(dialog, 1);
                    } else {
                        // Without a 1 from the priority dialog the entry is given up as a whole,
                        // just as on Cancel, so no half-made choice stays stored.
                        SetEntryCategory(0);
                        EndDialog(dialog, 0);
                    }
                    return TRUE;
                case IDCANCEL:
                    SetEntryCategory(0);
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

int CategoryDialog(HWND owner) {
    return OpenGuardedDialog(kCategoryDialog, owner, CATAGORYPROC);
}
