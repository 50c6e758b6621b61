// The program's door to the custom-control library: it is loaded by name at start-up and reached
// through entry points by ordinal. When it could not be loaded, nothing is reported and dialogs
// and message boxes simply do not appear: the calls below then return 0 (or no window).
#pragma once

#include "platform/win.h"

// The library's file name as the program loads it.
inline constexpr char kControlLibraryName[] = "CCL.DLL";

// Entry ordinals of the library.
inline constexpr WORD kOrdinalDialogBox = 2;
inline constexpr WORD kOrdinalDialogBoxParam = 3;
inline constexpr WORD kOrdinalCreateDialog = 4;
inline constexpr WORD kOrdinalMessageBox = 9;
inline constexpr WORD kOrdinalGetVersion = 11;
inline constexpr WORD kOrdinalDefDlgProc = 14;

// Loads the library, calls its version query once (the answer is not used) and fetches the entry
// points. TRUE when the library loaded; loading again while loaded changes nothing.
BOOL LoadControlLibrary();
// Frees the library; the entry points are forgotten.
void FreeControlLibrary();
BOOL ControlLibraryLoaded();
// Frees the library if loaded and forgets everything (for tests that start the program again).
void ResetControlLibrary();

// Modal; the value given to EndDialog, or 0 when the library is missing.
int CCLDialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc);
// As CCLDialogBox; `param` arrives as the lParam of WM_INITDIALOG.
int CCLDialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc,
                      LPARAM param);
// Modeless; the dialog window, or none.
HWND CCLCreateDialog(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc);
// Modal; the answer (IDOK, IDCANCEL, IDRETRY, IDYES, IDNO), or 0 when the library is missing.
int CCLMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT flags);
LRESULT CCLDefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The library's version, or 0 when it is missing.
WORD CCLGetVersion();
