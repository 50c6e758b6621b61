// The shared dialog state (mode, help path, guard slots) and the rules built on it.
#include "common/dialog_conventions.h"

#include <array>
#include <cstdint>
#include <optional>

#include "support/custom_controls.h"

namespace {

// Keeps one program-wide record of the dialog mode, help path, instance and guard slots, and runs
// modal dialogs on top of it. An opener turns a dialog away while its slot is in use; otherwise a
// SlotHold fills the slot for the length of the modal call and clears it on return. The instance
// and the help path are read from the record at each use, so both must be set before the first
// dialog opens.
struct DialogConventionsState {
    WORD mode = kModeNone;
    std::string helpPath;
    HINSTANCE instance = nullptr;
    std::array<FARPROC, kGuardSlotCount> slots{};  // the callable instance running in each slot
};

DialogConventionsState& State() {
    static DialogConventionsState state;
    return state;
}

// Slots count from 1 and the array from 0, so GuardSlot::Five is element 4. A value outside the
// enumerators makes at() throw.
FARPROC& SlotOf(GuardSlot slot) {
    return State().slots.at(static_cast<std::size_t>(slot) - 1);
}

// Holds a callable instance of a dialog procedure in a guard slot, and frees it and empties the
// slot when the dialog is over, also when the run is ended from inside the dialog.
class SlotHold {
  public:
    SlotHold(GuardSlot held, DLGPROC proc)
        : slot(held), instance(MakeProcInstance(AsFarProc(proc), State().instance)) {
        SlotOf(slot) = instance;
    }
    ~SlotHold() {
        FreeProcInstance(instance);
        SlotOf(slot) = nullptr;
    }
    SlotHold(const SlotHold&) = delete;
    SlotHold& operator=(const SlotHold&) = delete;
    SlotHold(SlotHold&&) = delete;
    SlotHold& operator=(SlotHold&&) = delete;

    // Valid only while this object lives, as the destructor frees the instance.
    DLGPROC Proc() const { return FromFarProc<DLGPROC>(instance); }

  private:
    GuardSlot slot;
    FARPROC instance;
};

int OpenInSlot(GuardedDialog dialog, HWND owner, DLGPROC proc, std::optional<LPARAM> param) {
    // This must come before the SlotHold, whose constructor would overwrite the running dialog's
    // entry and whose destructor would then empty it.
    if (GuardSlotTaken(dialog.Slot())) return 0;
    const SlotHold hold(dialog.Slot(), proc);
    const HINSTANCE instance = State().instance;
    // Tests whether a param was given, not its value, so a param of 0 still goes through
    // CCLDialogBoxParam.
    if (param) {
        return CCLDialogBoxParam(instance, dialog.TemplateName(), owner, hold.Proc(), *param);
    }
    return CCLDialogBox(instance, dialog.TemplateName(), owner, hold.Proc());
}

}  // namespace

void SetDialogMode(WORD mode) {
    State().mode = mode;
}
WORD GetDialogMode() {
    return State().mode;
}

void SetHelpPath(const std::string& path) {
    State().helpPath = path;
}
const std::string& HelpPath() {
    return State().helpPath;
}

void OpenHelp(HelpKeyword keyword, HWND owner) {
    WinHelp(owner, State().helpPath.c_str(), HELP_KEY,
            reinterpret_cast<std::uintptr_t>(keyword.c_str()));
}

void CloseHelp(HWND owner) {
    WinHelp(owner, State().helpPath.c_str(), HELP_QUIT, 0);
}

void EndDialogClosingHelp(HWND dialog, int result) {
    // Help is closed with the dialog as its owner window, so this comes before the dialog is
    // ended.
    CloseHelp(dialog);
    EndDialog(dialog, result);
}

namespace {

BOOL StandardButton(HWND dialog, int command, const HelpKeyword* keyword) {
    switch (command) {
        case kCommandOk:
            EndDialogClosingHelp(dialog, 1);
            return TRUE;
        case kCommandCancel:
            EndDialogClosingHelp(dialog, 0);
            return TRUE;
        case kCommandHelp:
            // Without a keyword the Help button counts as not handled, and the dialog procedure
            // can still act on it.
            if (keyword == nullptr) return FALSE;
            OpenHelp(*keyword, dialog);
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace

BOOL HandleStandardButtons(HWND dialog, int command, HelpKeyword keyword) {
    return StandardButton(dialog, command, &keyword);
}

BOOL HandleStandardButtons(HWND dialog, int command, std::nullptr_t) {
    return StandardButton(dialog, command, nullptr);
}

void SetDialogInstance(HINSTANCE instance) {
    State().instance = instance;
}

int OpenGuardedDialog(GuardedDialog dialog, HWND owner, DLGPROC proc) {
    return OpenInSlot(dialog, owner, proc, std::nullopt);
}

int OpenGuardedDialog(GuardedDialog dialog, HWND owner, DLGPROC proc, LPARAM param) {
    return OpenInSlot(dialog, owner, proc, param);
}

BOOL GuardSlotTaken(GuardSlot slot) {
    return SlotOf(slot) != nullptr ? TRUE : FALSE;
}

void ResetDialogConventions() {
    // Each SlotHold keeps its own copy of its instance, so emptying the slots here frees nothing.
    State() = DialogConventionsState{};
}
