// Time logging: the computer log, clients, work logs and associated programs. The calls the shell
// makes.
#pragma once

#include "platform/win.h"

inline constexpr int kComputerLoggedOn = 1;
inline constexpr int kComputerLoggedOff = 2;

int ComputerLogState();  // kComputerLoggedOn, kComputerLoggedOff, or 0 when none
void ComputerLogOn();
void ComputerLogOff();
// Start-up re-log-on of the last client; true when its associated program should start.
bool ResumeLastClient(HWND owner);
bool ClientLoggedOn();
long LoggedOnClientNumber();
const char* LoggedOnClientName();
// Whether the logged-on client has an associated program to start.
bool ClientHasAssociatedProgram();
void WorkLogOffForShutdown(HWND owner);
// The start-up check of the client file: created when missing, converted with its clients' work
// logs when it is of an older layout.
void CheckClientFile(HWND owner);
void StartAssociatedProgram(HWND mainWindow);                                // WM_USER
void AssociatedProgramEnded(HWND mainWindow, WPARAM wParam, LPARAM lParam);  // WM_USER + 1
void ClearAssociatedProgramRunning();
// The login session's changes (NotifySessionChange) reach the main window as this message.
inline constexpr UINT kSessionChangedMessage = WM_USER + 3;
// Watches the login session when an option lets a sleep or a lock log something off.
void WatchSessionWhenUseful(HWND mainWindow);
// A sleep or a lock (with LogOffWhenLocked) logs the computer and the work off as the automatic
// log-offs do, stamped `at`; the wake or the unlock logs on again what it logged off.
void SessionChanged(HWND mainWindow, WPARAM change, const SYSTEMTIME* at);
