// The client dialogs: the type of a new client (DLG_JOBTYPE, CLIENTTYPEPROC), the client chooser
// (DLG_LISTJOB, LISTCLIENTSPROC) and the client record itself (DLG_COMPANYJOB, GETCLIENTPROC).
// What they show and do follows the dialog mode: 1 edit, 2 delete, 4 create, 5 log on.
#include <array>
#include <optional>
#include <string>

#include "calendar/date_text.h"
#include "common/dialog_conventions.h"
#include "common/options.h"
#include "common/shared_texts.h"
#include "records/wait_cursor.h"
#include "resources/worklog_names.h"
#include "support/custom_controls.h"
#include "support/pick_list.h"
#include "worklog/client_file.h"
#include "worklog/client_lines.h"
#include "worklog/worklog_dialogs.h"
#include "worklog/worklog_guards.h"
#include "worklog/worklog_help.h"
#include "worklog/worklog_state.h"

namespace {

using namespace worklog;

constexpr worklog::Guarded kTypeDialog{"DLG_JOBTYPE", GuardSlot::One};
constexpr worklog::Guarded kChooserDialog{"DLG_LISTJOB", GuardSlot::One};
constexpr worklog::Guarded kClientDialog{"DLG_COMPANYJOB", GuardSlot::One};
using shared_texts::kCaption;
using shared_texts::kOutOfMemory;

// ---- DLG_JOBTYPE
// ---------------------------------------------------------------------------------

struct TypeButton {
    int id;
    std::int16_t type;
};
constexpr std::array kTypeButtons{TypeButton{DLG_JOBTYPE_PERSON, kClientPerson},
                                  TypeButton{DLG_JOBTYPE_COMPANY, kClientCompany},
                                  TypeButton{DLG_JOBTYPE_PROJECT, kClientProject}};

// ---- DLG_LISTJOB
// ---------------------------------------------------------------------------------

constexpr char kDeleteText[] = "Delete";
constexpr char kLogOnText[] = "Log on";

LRESULT ToList(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return SendDlgItemMessage(dialog, DLG_LISTJOB_LIST, message, wParam, lParam);
}

// One line a live client with its record number as the item's data; false (after telling the
// user) when the file cannot be read or the list box ran out of room.
bool FillChooser(HWND dialog) {
    bool room = true;
    const records::WaitCursor wait;
    const bool read = ScanLiveClients([&](std::int32_t n, const ClientRecord& client) {
        const std::string line = ChooserLine(client);
        const LRESULT index =
            ToList(dialog, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
        if (index == LB_ERR || index == LB_ERRSPACE) {
            room = false;
            return false;
        }
        ToList(dialog, LB_SETITEMDATA, static_cast<WPARAM>(index), n);
        return true;
    });
    if (!room) {
        CCLMessageBox(dialog, kOutOfMemory, kCaption, MB_OK | MB_ICONSTOP);
        return false;
    }
    if (!read) CCLMessageBox(dialog, kClientFileNotRead, kCaption, MB_OK | MB_ICONEXCLAMATION);
    return read;
}

void InitChooser(HWND dialog) {
    State().chosenIndex = -1;
    const WORD mode = GetDialogMode();
    const char* verb = mode == kModeDelete        ? kDeleteText
                       : mode == kModeClientLogOn ? kLogOnText
                                                  : nullptr;
    if (verb) {
        SetWindowText(dialog, verb);
        SetDlgItemText(dialog, kCommandOk, verb);
    }
    EnableWindow(GetDlgItem(dialog, kCommandOk), FALSE);
    const auto fixed = reinterpret_cast<WPARAM>(GetStockObject(SYSTEM_FIXED_FONT));
    SendDlgItemMessage(dialog, DLG_LISTJOB_HEADING, WM_SETFONT, fixed, FALSE);
    ToList(dialog, WM_SETFONT, fixed, FALSE);
    if (!FillChooser(dialog)) EndDialog(dialog, 0);
}

void ChooserSelectionChanged(HWND dialog) {
    HWND ok = GetDlgItem(dialog, kCommandOk);
    if (!IsWindowEnabled(ok)) {
        EnableWindow(ok, TRUE);
        SetFocus(GetDlgItem(dialog, DLG_LISTJOB_LIST));
    }
    const LRESULT index = ToList(dialog, LB_GETCURSEL, 0, 0);
    if (index < 0) return;
    State().chosenIndex =
        static_cast<std::int32_t>(ToList(dialog, LB_GETITEMDATA, static_cast<WPARAM>(index), 0));
}

// ---- DLG_COMPANYJOB
// -------------------------------------------------------------------------------

constexpr int kLabelOffset = 100;  // each edit's label is its number + 100

struct ClientEdit {
    int id;
    int limit;
};
constexpr std::array kClientEdits{
    ClientEdit{DLG_COMPANYJOB_NAME, static_cast<int>(kNameWidth - 1)},
    ClientEdit{DLG_COMPANYJOB_PHONE, static_cast<int>(kPhoneWidth - 1)},
    ClientEdit{DLG_COMPANYJOB_CONTACT, static_cast<int>(kContactWidth - 1)},
    ClientEdit{DLG_COMPANYJOB_DESCRIPTION, static_cast<int>(kDescriptionWidth - 1)},
    ClientEdit{DLG_COMPANYJOB_RATE, static_cast<int>(kRateLength)},
};

// Switches an edit together with its label: 801, the name, takes label 901 with it.
void EnableField(HWND dialog, int edit, bool enabled) {
    EnableWindow(GetDlgItem(dialog, edit), enabled ? TRUE : FALSE);
    EnableWindow(GetDlgItem(dialog, edit + kLabelOffset), enabled ? TRUE : FALSE);
}

// Width counts the terminator, so it must be the field width and not the edit limit. The array
// starts zero-filled, so an empty edit gives an empty string.
template <std::size_t Width>
std::string EditText(HWND dialog, int id) {
    std::array<char, Width> text{};
    GetDlgItemText(dialog, id, text.data(), static_cast<int>(text.size()));
    return text.data();
}

void InitClientDialog(HWND dialog) {
    const ClientRecord& c = State().buffer;
    const WORD mode = GetDialogMode();
    for (const ClientEdit& edit : kClientEdits) {
        SendDlgItemMessage(dialog, edit.id, EM_LIMITTEXT, static_cast<WPARAM>(edit.limit), 0);
    }
    SetDlgItemText(dialog, DLG_COMPANYJOB_NAME, std::string(c.name.View()).c_str());
    SetDlgItemText(dialog, DLG_COMPANYJOB_PHONE, std::string(c.phone.View()).c_str());
    SetDlgItemText(dialog, DLG_COMPANYJOB_CONTACT, std::string(c.contact.View()).c_str());
    SetDlgItemText(dialog, DLG_COMPANYJOB_DESCRIPTION, std::string(c.description.View()).c_str());
    const std::string rate = mode == kModeAdd ? Opt().standardPrice : std::string(c.rate.View());
    SetDlgItemText(dialog, DLG_COMPANYJOB_RATE, rate.c_str());
    CheckDlgButton(dialog, DLG_COMPANYJOB_HAS_PROGRAM, c.hasProgram ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(dialog, DLG_COMPANYJOB_START_DATE,
                   c.startDate.year == 0 ? "" : ShortDateText(c.startDate).c_str());
    SetDlgItemText(dialog, DLG_COMPANYJOB_JOB_NUMBER,
                   c.jobNumber == 0 ? "" : std::to_string(c.jobNumber).c_str());
    SetWindowText(dialog, ClientDialogCaption(mode, c.type).c_str());
    if (mode == kModeDelete) {
        for (const ClientEdit& edit : kClientEdits) EnableField(dialog, edit.id, false);
        SetDlgItemText(dialog, kCommandOk, "Delete");
        return;
    }
    if (c.type == kClientPerson) EnableField(dialog, DLG_COMPANYJOB_CONTACT, false);
    if (c.type == kClientProject) {
        EnableField(dialog, DLG_COMPANYJOB_CONTACT, false);
        EnableField(dialog, DLG_COMPANYJOB_PHONE, false);
    }
    SetDlgItemText(dialog, kCommandOk, "Save");
}

void SaveClientFields(HWND dialog) {
    ClientRecord& c = State().buffer;
    c.name.Set(EditText<kNameWidth>(dialog, DLG_COMPANYJOB_NAME));
    c.description.Set(EditText<kDescriptionWidth>(dialog, DLG_COMPANYJOB_DESCRIPTION));
    c.phone.Set(EditText<kPhoneWidth>(dialog, DLG_COMPANYJOB_PHONE));
    c.contact.Set(EditText<kContactWidth>(dialog, DLG_COMPANYJOB_CONTACT));
    c.rate.Set(EditText<kRateWidth>(dialog, DLG_COMPANYJOB_RATE), kRateLength);
    c.hasProgram = IsDlgButtonChecked(dialog, DLG_COMPANYJOB_HAS_PROGRAM) == BST_CHECKED ? 1 : 0;
}

std::optional<worklog::Keyword> ClientHelpKeyword() {
    switch (GetDialogMode()) {
        case kModeEdit:
            return worklog::Keyword("Edit Work Log");
        case kModeDelete:
            return worklog::Keyword("Delete Work Log");
        case kModeAdd:
            return worklog::Keyword("Create Work Log");
        default:
            return std::nullopt;
    }
}

}  // namespace

BOOL CLIENTTYPEPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            for (const TypeButton& b : kTypeButtons) CheckDlgButton(dialog, b.id, BST_UNCHECKED);
            // A type must be picked before OK can be pressed, so a confirmed dialog has had at
            // least one click on a type button.
            EnableWindow(GetDlgItem(dialog, kCommandOk), FALSE);
            return TRUE;
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            for (const TypeButton& b : kTypeButtons) {
                if (id != b.id) continue;
                // Clicking the button that is already checked leaves the marks and the type alone.
                // Otherwise all three are cleared before the new one is set, which keeps them
                // exclusive.
                if (IsDlgButtonChecked(dialog, id) != BST_CHECKED) {
                    for (const TypeButton& other : kTypeButtons)
                        CheckDlgButton(dialog, other.id, BST_UNCHECKED);
                    CheckDlgButton(dialog, id, BST_CHECKED);
                    State().buffer.type = b.type;
                }
                EnableWindow(GetDlgItem(dialog, kCommandOk), TRUE);
                return TRUE;
            }
            if (id == kCommandOk) {
                EndDialogClosingHelp(dialog, 1);
                return TRUE;
            }
            if (id == kCommandCancel) {
                // A click has already written its type into the shared buffer, so Cancel must take
                // it back.
                State().buffer.type = kClientNone;
                EndDialogClosingHelp(dialog, 0);
                return TRUE;
            }
            return FALSE;
        }
        default:
            return FALSE;
    }
}

BOOL LISTCLIENTSPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            InitChooser(dialog);
            return TRUE;
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case kCommandOk:
                    EndDialogClosingHelp(dialog, 1);
                    return TRUE;
                case kCommandCancel:
                    State().chosenIndex = -1;
                    EndDialogClosingHelp(dialog, 0);
                    return TRUE;
                case DLG_LISTJOB_LIST:
                    if (HIWORD(wParam) == LBN_SELCHANGE) ChooserSelectionChanged(dialog);
                    PickListNotify(dialog, kCommandOk, HIWORD(wParam));
                    return TRUE;
                default:
                    return FALSE;
            }
        default:
            return FALSE;
    }
}

BOOL GETCLIENTPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            InitClientDialog(dialog);
            if (GetDialogMode() == kModeDelete) return TRUE;
            SetFocus(GetDlgItem(dialog, DLG_COMPANYJOB_NAME));
            return FALSE;
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case DLG_COMPANYJOB_HAS_PROGRAM:
                    CheckDlgButton(
                        dialog, DLG_COMPANYJOB_HAS_PROGRAM,
                        IsDlgButtonChecked(dialog, DLG_COMPANYJOB_HAS_PROGRAM) == BST_CHECKED
                            ? BST_UNCHECKED
                            : BST_CHECKED);
                    return TRUE;
                case kCommandOk:
                    if (GetDialogMode() != kModeDelete) SaveClientFields(dialog);
                    EndDialogClosingHelp(dialog, 1);
                    return TRUE;
                case kCommandCancel:
                    State().buffer.type = kClientNone;
                    EndDialogClosingHelp(dialog, 0);
                    return TRUE;
                case kCommandHelp:
                    if (const auto keyword = ClientHelpKeyword()) OpenHelp(*keyword, dialog);
                    return TRUE;
                default:
                    return FALSE;
            }
        default:
            return FALSE;
    }
}

namespace worklog {

// On 1 the chosen type is in State().buffer.type.
int ClientTypeDialog(HWND owner) {
    return OpenGuardedDialog(kTypeDialog, owner, CLIENTTYPEPROC) == 1 ? 1 : 0;
}

int ClientChooser(HWND owner) {
    // InitChooser resets this too, but it runs only if the dialog really opens. Doing it here as
    // well means a dialog that fails to open cannot leave an earlier choice in place.
    State().chosenIndex = -1;
    return OpenGuardedDialog(kChooserDialog, owner, LISTCLIENTSPROC) == 1 ? 1 : 0;
}

// The mode and State().buffer must be set before the call. On 1 the buffer holds the edited
// fields, or in delete mode the unchanged record.
int ClientDialog(HWND owner) {
    return OpenGuardedDialog(kClientDialog, owner, GETCLIENTPROC) == 1 ? 1 : 0;
}

}  // namespace worklog
