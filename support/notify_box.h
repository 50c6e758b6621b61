// The notify box: a small modeless window with a short message while a long operation runs. It
// is sized to its text, centred over its owner (or the screen), has no buttons and takes no
// input. One box is open at a time.
#pragma once

#include "platform/win.h"

// The box's window class.
inline constexpr char kNoteBoxClass[] = "CclDlg_NoteBox";

// With a box open: closes it (the destroy's result, 1 when it went). Without one: opens a box
// (1 when it was created, else 0). `text` must stay valid and unchanged while the box is open.
int NoteBoxOpenClose(HWND owner, LPCSTR text, LPCSTR caption, HINSTANCE instance);
// Closes the open box; nothing when none is open.
void NoteBoxClose();
// Creates a box and shows it painted; none when it cannot be made. Without an owner an instance
// is needed (the user is told when there is none).
HWND NoteBoxCreate(HWND owner, LPCSTR text, LPCSTR caption, HINSTANCE instance);
// Forgets the box without destroying it (tests, a fresh start).
void ResetNoteBox();
