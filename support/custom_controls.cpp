// The custom-control library's handle and its entry points, fetched by ordinal once it is loaded.
#include "support/custom_controls.h"

namespace {

// A module handle below this value is the error code of a failed load.
constexpr std::uintptr_t kFirstValidModule = 32;

using DialogBoxEntry = int (*)(HINSTANCE, LPCSTR, HWND, DLGPROC);
using DialogBoxParamEntry = int (*)(HINSTANCE, LPCSTR, HWND, DLGPROC, LPARAM);
using CreateDialogEntry = HWND (*)(HINSTANCE, LPCSTR, HWND, DLGPROC);
using MessageBoxEntry = int (*)(HWND, LPCSTR, LPCSTR, UINT);
using GetVersionEntry = WORD (*)();
using DefDlgProcEntry = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

// `library` stays null until a load succeeds, and each entry pointer stays null until it is
// fetched, so the CCL calls test their own entry rather than the handle.
struct ControlLibraryState {
    HINSTANCE library = nullptr;
    DialogBoxEntry dialogBox = nullptr;
    DialogBoxParamEntry dialogBoxParam = nullptr;
    CreateDialogEntry createDialog = nullptr;
    MessageBoxEntry messageBox = nullptr;
    GetVersionEntry getVersion = nullptr;
    DefDlgProcEntry defDlgProc = nullptr;
};

ControlLibraryState& State() {
    static ControlLibraryState state;
    return state;
}

// MAKEINTRESOURCE puts the ordinal in the low word of a string pointer, which GetProcAddress reads
// as an ordinal instead of a name. `Entry` has to match the signature behind that ordinal.
template <typename Entry>
Entry Fetch(HINSTANCE library, WORD ordinal) {
    return FromFarProc<Entry>(GetProcAddress(library, MAKEINTRESOURCE(ordinal)));
}

}  // namespace

BOOL LoadControlLibrary() {
    ControlLibraryState& s = State();
    // Loading again takes no second reference, so the single FreeLibrary in FreeControlLibrary
    // balances it.
    if (s.library != nullptr) return TRUE;
    const HINSTANCE library = LoadLibrary(kControlLibraryName);
    // Null and small codes such as 2 both count as failure. Nothing has been stored yet, so the
    // entries stay null and a later call tries again.
    if (reinterpret_cast<std::uintptr_t>(library) < kFirstValidModule) return FALSE;
    s.library = library;
    s.dialogBox = Fetch<DialogBoxEntry>(library, kOrdinalDialogBox);
    s.dialogBoxParam = Fetch<DialogBoxParamEntry>(library, kOrdinalDialogBoxParam);
    s.createDialog = Fetch<CreateDialogEntry>(library, kOrdinalCreateDialog);
    s.messageBox = Fetch<MessageBoxEntry>(library, kOrdinalMessageBox);
    s.getVersion = Fetch<GetVersionEntry>(library, kOrdinalGetVersion);
    s.defDlgProc = Fetch<DefDlgProcEntry>(library, kOrdinalDefDlgProc);
    // Runs after the entries are stored because CCLGetVersion takes its pointer from State().
    CCLGetVersion();
    return TRUE;
}

void FreeControlLibrary() {
    ControlLibraryState& s = State();
    if (s.library != nullptr) FreeLibrary(s.library);
    // Clearing the entries along with the handle makes later CCL calls return 0 or null instead of
    // jumping into unloaded code.
    s = ControlLibraryState{};
}

BOOL ControlLibraryLoaded() {
    return State().library != nullptr ? TRUE : FALSE;
}

void ResetControlLibrary() {
    FreeControlLibrary();
}

int CCLDialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc) {
    const auto entry = State().dialogBox;
    return entry != nullptr ? entry(instance, templateName, owner, proc) : 0;
}

int CCLDialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc,
                      LPARAM param) {
    const auto entry = State().dialogBoxParam;
    return entry != nullptr ? entry(instance, templateName, owner, proc, param) : 0;
}

HWND CCLCreateDialog(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc) {
    const auto entry = State().createDialog;
    return entry != nullptr ? entry(instance, templateName, owner, proc) : nullptr;
}

int CCLMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT flags) {
    const auto entry = State().messageBox;
    // 0 is none of the button ids, so a caller can tell a missing box from an answer.
    return entry != nullptr ? entry(owner, text, caption, flags) : 0;
}

LRESULT CCLDefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // NOTEBOXPROC passes its messages here; without the library they are answered with 0.
    const auto entry = State().defDlgProc;
    return entry != nullptr ? entry(dialog, message, wParam, lParam) : 0;
}

WORD CCLGetVersion() {
    const auto entry = State().getVersion;
    return entry != nullptr ? entry() : 0;
}
