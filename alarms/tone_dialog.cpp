// The chime's options dialog DLG_SETTONE (SETTONEPROC): four check boxes for the chime points
// and two radios for bringing the window to the top, set on working copies that only OK keeps.
// The radios are enabled only while some point is on.
#include <array>

#include "alarms/alarm_dialogs.h"
#include "alarms/alarms_help.h"
#include "alarms/firing_rule.h"
#include "common/dialog_conventions.h"
#include "common/options.h"
#include "resources/alarms_names.h"

namespace {

constexpr GuardedDialog kToneDialog{"DLG_SETTONE", GuardSlot::One};
constexpr alarms::Keyword kHelpKeyword = "Hour Chime";

// The check box of each chime point, in the order the options keep them.
constexpr std::array<int, alarms::kChimePoints> kPointBoxes{
    DLG_SETTONE_QUARTER, DLG_SETTONE_HALF, DLG_SETTONE_THREE_QUARTERS, DLG_SETTONE_HOUR};

struct Working {
    std::array<WORD, alarms::kChimePoints> points{};
    WORD bringToTop = 0;
};

Working& Copy() {
    static Working working;
    return working;
}

void ShowCopy(HWND dialog) {
    const Working& w = Copy();
    bool anyOn = false;
    for (std::size_t p = 0; p < kPointBoxes.size(); ++p) {
        CheckDlgButton(dialog, kPointBoxes[p], w.points[p] ? BST_CHECKED : BST_UNCHECKED);
        anyOn = anyOn || w.points[p] != 0;
    }
    CheckDlgButton(dialog, DLG_SETTONE_BRING_TO_TOP, w.bringToTop ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, DLG_SETTONE_NO_CHANGE, w.bringToTop ? BST_UNCHECKED : BST_CHECKED);
    for (const int radio : {DLG_SETTONE_BRING_TO_TOP, DLG_SETTONE_NO_CHANGE})
        EnableWindow(GetDlgItem(dialog, radio), anyOn ? TRUE : FALSE);
}

// The chime point of check box `id`, or kChimePoints when it is none.
std::size_t PointOfBox(int id) {
    for (std::size_t p = 0; p < kPointBoxes.size(); ++p)
        if (kPointBoxes[p] == id) return p;
    return alarms::kChimePoints;
}

}  // namespace

BOOL SETTONEPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            Copy() = Working{Opt().tone, Opt().bringToTop};
            ShowCopy(dialog);
            return TRUE;
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            if (const std::size_t p = PointOfBox(id); p < alarms::kChimePoints) {
                WORD& point = Copy().points[p];
                point = point ? 0 : 1;
                ShowCopy(dialog);
                return TRUE;
            }
            switch (id) {
                case DLG_SETTONE_BRING_TO_TOP:
                case DLG_SETTONE_NO_CHANGE:
                    Copy().bringToTop = id == DLG_SETTONE_BRING_TO_TOP ? 1 : 0;
                    ShowCopy(dialog);
                    return TRUE;
                case kCommandOk:
                    Opt().tone = Copy().points;
                    Opt().bringToTop = Copy().bringToTop;
                    EndDialogClosingHelp(dialog, 1);
                    return TRUE;
                case kCommandCancel:
                    EndDialogClosingHelp(dialog, 0);
                    return TRUE;
                case kCommandHelp:
                    OpenHelp(kHelpKeyword, dialog);
                    return TRUE;
                default:
                    return FALSE;
            }
        }
        default:
            return FALSE;
    }
}

namespace alarms {

int HourToneDialog(HWND owner) {
    return OpenGuardedDialog(kToneDialog, owner, SETTONEPROC) == 1 ? 1 : 0;
}

}  // namespace alarms
