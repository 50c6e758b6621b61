// The main window: its class, the window procedure with its message table, the creation
// sequence, the 15-second tick, the size snap, the quit question and the shutdown sequence.
#pragma once

#include "common/shared_texts.h"
#include "platform/win.h"

inline constexpr char kMainClassName[] = "vog";
inline constexpr const char* kMainCaption = shared_texts::kCaption;
inline constexpr char kClassIconName[] = "AAA";
// The desktop entry (vog.desktop) and icon name that the desktop notifications carry.
inline constexpr char kDesktopEntry[] = "vog";
inline constexpr UINT kClockTimer = 1;
inline constexpr UINT kClockPeriodMs = 15000;
// Private messages of the associated program.
inline constexpr UINT kStartAssociatedMessage = WM_USER;
inline constexpr UINT kAssociatedEndedMessage = WM_USER + 1;
// A later start on the same data directory asked for this window.
inline constexpr UINT kRaiseRequestMessage = WM_USER + 4;

// The main window procedure: walks the message table and calls the first handler whose message
// matches, else the platform's default procedure.
LRESULT MainWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// One message-table entry: the message number and its handler.
struct MessageEntry {
    UINT message;
    WNDPROC handler;
};
// The table in its order, ended by the entry with message 0 and DefWindowProc.
const MessageEntry* MainMessageTable();
int MainMessageTableSize();

// The tick: due alarms, the invalidation of what changed on the face, and the chime.
void ClockTick(HWND hwnd);
// The quit question: true when the program may end (asked only after the date was set).
bool QuitConfirmed(HWND hwnd);
// Measures the stock ANSI fixed font and the system font into the shell state.
void MeasureFaceFonts(HWND hwnd);
