// Steps of start-up, the tick and shutdown whose subsystems come later (ticklers, Weekly+
// events, printing, alarms, the chime, the computer log, the work log, associated programs).
// Each is one named call; until its subsystem exists it does nothing and reports nothing found.
#pragma once

#include "platform/win.h"

int CheckTicklersToday(HWND owner);  // 1 when today's ticklers were listed
int CheckWeeklyToday(HWND owner);    // 1 when today's Weekly+ events were listed
void PrintTodaysEvents(HWND owner);
void ClearAlarmTable();
void LoadAlarmTable();
void FireDueAlarms(HWND mainWindow, int hour, int minute);
int AlarmsInUse();
void ChimeDecision(HWND mainWindow, int minute);
int ComputerLogState();  // 1 logged on, 2 logged off, 0 none
void ComputerLogOn();
void ComputerLogOff();
// Start-up re-log-on of the last client; true when its associated program should start.
bool ResumeLastClient(HWND owner);
bool ClientLoggedOn();
long LoggedOnClientNumber();
const char* LoggedOnClientName();
void WorkLogOffForShutdown(HWND owner);
void StartAssociatedProgram(HWND mainWindow);                                // WM_USER
void AssociatedProgramEnded(HWND mainWindow, WPARAM wParam, LPARAM lParam);  // WM_USER + 1
void ClearAssociatedProgramRunning();
