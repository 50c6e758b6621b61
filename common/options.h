// The program's options: in memory, and their stored form in vog.ini, section "vog".
#pragma once

#include <array>
#include <string>

#include "platform/win.h"

inline constexpr WORD kDisplayCheckThenQuit = 0;
inline constexpr WORD kDisplayMinimized = 1;
inline constexpr WORD kDisplayNormal = 2;
inline constexpr WORD kVogMenu = 1;
inline constexpr WORD kJobMenu = 2;

struct Options {
    WORD displayMode = kDisplayNormal;
    WORD notice = 1;
    WORD askForMonth = 0;
    WORD askForPrint = 0;
    WORD saveEventOrder = 0;
    WORD currentMenu = kVogMenu;  // key "Task"
    WORD computerLog = 0;
    WORD autoClientLogoff = 0;
    WORD autoComputerLogoff = 0;
    WORD search = 0;
    WORD sortByDate = 0;
    std::array<WORD, 7> weekend{};  // Sunday first
    std::string standardPrice;      // at most 29 characters
    std::array<WORD, 4> tone{};     // quarter past, half past, quarter to, full hour
    WORD bringToTop = 0;
    WORD logOffWhenLocked = 0;  // vog.ini only: a locked session logs off as a sleep does
};

Options& Opt();
void ResetOptions();

void ReadOptions();
// The text of `key` in vog.ini, section "vog" (at most 29 characters; empty when missing): for
// the options a subsystem reads on its own when it needs them.
std::string ReadOptionText(const char* key);
// 1 when every key was written; each failed key shows its message when `owner` is given.
int SaveOptions(HWND owner);
void ReadChimeOptions();
int SaveChimeOptions(HWND owner);
void ReadStandardRate();
int SaveStandardRate(HWND owner);
// LastClientNumber: the job number of the client whose work is logged on, 0 when none.
int SaveLastClient(HWND owner, long jobNumber);
long ReadLastClientNumber();  // 0 when none (missing, 0, negative or not a number)
// The options a first start sets before saving them.
void SetFirstStartOptions();
