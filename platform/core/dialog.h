// Dialogs from templates, for the parts of the platform that build their own (the message box).
#pragma once

#include <string>

#include "platform/resource/resource.h"
#include "platform/win.h"

namespace platform::core {

enum class DialogKind { Dialog, MessageBox };

struct DialogOptions {
    DialogKind kind = DialogKind::Dialog;
    // The name written in the transcript's open/close lines; empty writes none.
    std::string traceName;
};

// Runs a modal dialog from `tmpl`: disables the owner, dispatches everything (the owner's timers
// included) until EndDialog, re-enables the owner. Returns the EndDialog value, -1 on failure.
int RunModalDialog(const resource::DialogTemplate& tmpl, HWND owner, DLGPROC proc, LPARAM param,
                   const DialogOptions& options);
HWND CreateModelessDialog(const resource::DialogTemplate& tmpl, HWND owner, DLGPROC proc,
                          LPARAM param, const DialogOptions& options);

DialogKind KindOf(HWND dialog);
// Lets a modeless dialog act on its dialog keys (Tab, Enter, Escape) in any message loop, also
// while a modal dialog of the program runs its own.
void SetOwnKeys(HWND dialog, bool on);
bool HasOwnKeys(HWND dialog);
// Acts on `msg` when it is a dialog key of such a modeless dialog; true when it has been handled.
bool ModelessDialogKey(const MSG& msg);
// Puts the default frame on the focused push button while one has the focus, else on the
// dialog's default button (DM_SETDEFID, or the template's default push button).
void ShowDefaultFrame(HWND dialog);
// Dialog units of a dialog to pixels, from its font's average character width and height.
RECT DialogUnitsToPixels(HWND dialog, int x, int y, int cx, int cy);

}  // namespace platform::core
