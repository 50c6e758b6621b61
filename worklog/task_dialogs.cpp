// The task of the work logged on (DLG_TASK, TASKPROC) and the standard rate a new client starts
// with (DLG_PRICE, PRICEPROC).
#include <array>
#include <string>

#include "calendar/regional.h"
#include "common/dialog_conventions.h"
#include "common/options.h"
#include "resources/worklog_names.h"
#include "worklog/client_record.h"
#include "worklog/worklog_dialogs.h"
#include "worklog/worklog_guards.h"
#include "worklog/worklog_help.h"
#include "worklog/worklog_state.h"

namespace {

using namespace worklog;

// Both dialogs sit in slot Four, and each name and slot pair here has its row in kGuardSlots, so a
// change to one needs the same change in the other.
constexpr worklog::Guarded kTaskDialog{"DLG_TASK", GuardSlot::Four};
constexpr worklog::Guarded kPriceDialog{"DLG_PRICE", GuardSlot::Four};
constexpr worklog::Keyword kTaskHelp = "Switch Task";
constexpr worklog::Keyword kPriceHelp = "Standard Rate";
// The task and the rate are read by the same code.
constexpr int kEdit = DLG_TASK_TASK;
static_assert(DLG_PRICE_RATE == kEdit, "the task and the rate share their field's number");

// Width counts the terminating null: GetDlgItemText copies at most Width - 1 characters and cuts
// the rest. The zeroed array makes an empty or failed read come back as an empty string.
template <std::size_t Width>
std::string EditText(HWND dialog) {
    std::array<char, Width> text{};
    GetDlgItemText(dialog, kEdit, text.data(), static_cast<int>(text.size()));
    return text.data();
}

// The client the task is for: the current one, or while logging on, the one being logged on.
std::string TaskCaption() {
    // LogOnWork asks for the task after its log-off has cleared `current` and the chosen client
    // was read into `buffer`, so the buffer's name is shown. ResumeWork and SwitchTask ask with
    // workLoggedOn set, so they show the current client.
    const WorklogState& s = State();
    return std::string(s.workLoggedOn || !s.current.name.Empty() ? s.current.name.View()
                                                                 : s.buffer.name.View());
}

}  // namespace

BOOL TASKPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            SetWindowText(dialog, TaskCaption().c_str());
            SendDlgItemMessage(dialog, kEdit, EM_LIMITTEXT, TaskText::kMaxLength, 0);
            SetDlgItemText(dialog, kEdit, std::string(State().task.View()).c_str());
            return TRUE;
        case WM_COMMAND:
            // Only OK changes the shared task, which the next log-on record then copies. The field
            // is read before HandleStandardButtons handles the button, while the dialog still
            // exists.
            if (LOWORD(wParam) == kCommandOk) State().task.Set(EditText<kTaskWidth>(dialog));
            return HandleStandardButtons(dialog, LOWORD(wParam), kTaskHelp);
        default:
            return FALSE;
    }
}

BOOL PRICEPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG: {
            // The symbol is a single character, and SetDlgItemText needs a null-terminated string.
            const std::array<char, 2> symbol{Regional().currencySymbol, '\0'};
            SetDlgItemText(dialog, DLG_PRICE_CURRENCY, symbol.data());
            SendDlgItemMessage(dialog, kEdit, EM_LIMITTEXT, kRateLength, 0);
            SetDlgItemText(dialog, kEdit, Opt().standardPrice.c_str());
            return TRUE;
        }
        case WM_COMMAND:
            // The rate is kept as the text typed; nothing here checks that it is a number.
            if (LOWORD(wParam) == kCommandOk) Opt().standardPrice = EditText<kRateWidth>(dialog);
            return HandleStandardButtons(dialog, LOWORD(wParam), kPriceHelp);
        default:
            return FALSE;
    }
}

namespace worklog {

// Any result but 1 counts as a cancel, so callers can compare with 1 alone.
int AskTask(HWND owner) {
    return OpenGuardedDialog(kTaskDialog, owner, TASKPROC) == 1 ? 1 : 0;
}

int AskStandardRate(HWND owner) {
    return OpenGuardedDialog(kPriceDialog, owner, PRICEPROC) == 1 ? 1 : 0;
}

}  // namespace worklog
