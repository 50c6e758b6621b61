// The command dispatcher of the main window: menu help on WM_MENUSELECT, and on WM_COMMAND the
// command table, whose rows reach the dialogs and file operations of each subsystem.
#include "shell/commands.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "events/due_list.h"
#include "events/event_maintenance.h"
#include "shell/dialog_conventions.h"
#include "shell/event_commands.h"
#include "shell/face.h"
#include "shell/info_dialogs.h"
#include "shell/main_window.h"
#include "shell/menu_help.h"
#include "shell/options.h"
#include "shell/options_dialog.h"
#include "shell/pending_subsystems.h"
#include "shell/shell_state.h"
#include "shell/system_date_dialog.h"

namespace {

// Command numbers the shell itself looks at.
enum Command : WORD {
    kAddEvent = 1,
    kDeleteEvent = 2,
    kEditEvent = 4,
    kAbout = 5,
    kCheckDate = 7,
    kViewOldEvents = 8,
    kCaveat = 9,
    kHowToReset = 12,
    kSetSystemDate = 13,
    kProgramDisplay = 15,
    kListByDate = 16,
    kShowCalendar = 17,
    kWeekendDays = 19,
    kAskForMonth = 20,
    kAskForPrint = 31,
    kSaveEventOrder = 32,
    kCompressEvents = 33,
    kJobMenuSwitch = 39,
    kVogMenuSwitch = 40,
    kSaveComputerTime = 42,
    kComputerLogOn = 43,
    kComputerLogOff = 44,
    kComputerListLog = 45,
    kWorkLogOn = 46,
    kWorkLogOff = 47,
    kWorkListLog = 48,
    kClientCreate = 49,
    kClientEdit = 50,
    kClientDelete = 51,
    kAutoWorkLogOff = 52,
    kAutoComputerLogOff = 53,
    kComputerLineUpdate = 54,
    kWorkLineUpdate = 55,
    kComputerDeleteLog = 56,
    kSortByDate = 60,
    kAddAlarm = 62,
    kDeleteAlarm = 63,
    kEditAlarm = 64,
    kViewAlarm = 65,
    kSwitchTask = 80,
    kAssociatedFile = 81,
    kHelp = 98,
    kExit = 99,
};

constexpr int kAlarmSlots = 20;
constexpr int kComputerLoggedOn = 1;

// ---- Menu state -------------------------------------------------------------------------------

UINT CheckedIf(bool on) {
    return MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED);
}
UINT GrayedIf(bool off) {
    return MF_BYCOMMAND | (off ? MF_GRAYED : MF_ENABLED);
}

// Whether the logged-on client has an associated program to start; client records are not part
// of the program yet, so none has.
bool ClientHasAssociatedProgram() {
    return false;
}

void RefreshVogMenu(HMENU bar) {
    const Options& o = Opt();
    CheckMenuItem(bar, kSortByDate, CheckedIf(o.sortByDate != 0));
    CheckMenuItem(bar, kListByDate, CheckedIf(o.search != 0));
    CheckMenuItem(bar, kAskForMonth, CheckedIf(o.askForMonth != 0));
    CheckMenuItem(bar, kAskForPrint, CheckedIf(o.askForPrint != 0));
    CheckMenuItem(bar, kSaveEventOrder, CheckedIf(o.saveEventOrder != 0));
}

void RefreshJobMenu(HMENU bar) {
    const Options& o = Opt();
    CheckMenuItem(bar, kAutoWorkLogOff, CheckedIf(o.autoClientLogoff != 0));
    const bool loggedOn = ClientLoggedOn();
    for (WORD item : {kClientCreate, kClientDelete, kWorkLogOn})
        EnableMenuItem(bar, item, GrayedIf(loggedOn));
    for (WORD item : {kClientEdit, kWorkListLog, kWorkLogOff, kSwitchTask}) {
        EnableMenuItem(bar, item, GrayedIf(!loggedOn));
    }
    EnableMenuItem(bar, kAssociatedFile, GrayedIf(!(loggedOn && ClientHasAssociatedProgram())));
    CheckMenuItem(bar, kAutoComputerLogOff, CheckedIf(o.autoComputerLogoff != 0));
    CheckMenuItem(bar, kSaveComputerTime, CheckedIf(o.computerLog != 0));
    EnableMenuItem(bar, kAutoComputerLogOff, GrayedIf(o.computerLog == 0));
    if (o.computerLog) {
        const bool computerOn = ComputerLogState() == kComputerLoggedOn;
        EnableMenuItem(bar, kComputerLogOn, GrayedIf(computerOn));
        EnableMenuItem(bar, kComputerLogOff, GrayedIf(!computerOn));
    } else {
        EnableMenuItem(bar, kComputerLogOn, GrayedIf(true));
        EnableMenuItem(bar, kComputerLogOff, GrayedIf(true));
    }
    EnableMenuItem(bar, kComputerListLog, GrayedIf(false));
    EnableMenuItem(bar, kComputerDeleteLog, GrayedIf(false));
}

// ---- Commands ---------------------------------------------------------------------------------

void RefreshCurrent(HWND hwnd) {
    RefreshMenuState(hwnd, Opt().currentMenu);
}

// The menu toggles: the option changes at once; the checkmarks follow only a successful save.
void Toggle(HWND hwnd, WORD Options::*option) {
    Options& o = Opt();
    o.*option = o.*option ? 0 : 1;
    if (SaveOptions(hwnd)) RefreshCurrent(hwnd);
}

void AboutCommand(HWND hwnd) {
    ShowAboutBox(Shell().instance, hwnd);
}

// The start-up checks without the print question.
void CheckDateCommand(HWND hwnd) {
    CheckDateDialog(hwnd);
    SetDialogMode(kModeTodaysTicklers);
    CheckTicklersToday(hwnd);
    SetDialogMode(kModeTodaysWeekly);
    CheckWeeklyToday(hwnd);
    SetDialogMode(kModeNone);
}

void CaveatCommand(HWND hwnd) {
    ShowCaveat(hwnd);
}
void HowCommand(HWND hwnd) {
    ShowHowDialogs(hwnd);
}

void SetSystemDateCommand(HWND hwnd) {
    if (!SetSystemDateDialog(hwnd)) return;
    SendMessage(HWND_BROADCAST, WM_TIMECHANGE, 0, 0);
    SendMessage(hwnd, WM_TIMER, kClockTimer, 0);
}

void ProgramDisplayCommand(HWND hwnd) {
    ProgramOptionsDialog(hwnd);
}
void ListByDateCommand(HWND hwnd) {
    Toggle(hwnd, &Options::search);
}
void AskForMonthCommand(HWND hwnd) {
    Toggle(hwnd, &Options::askForMonth);
}
void AskForPrintCommand(HWND hwnd) {
    Toggle(hwnd, &Options::askForPrint);
}
void SaveEventOrderCommand(HWND hwnd) {
    Toggle(hwnd, &Options::saveEventOrder);
}
void SortByDateCommand(HWND hwnd) {
    Toggle(hwnd, &Options::sortByDate);
}
void CompressEventsCommand(HWND hwnd) {
    CompressEventFile(hwnd);
}

void SwitchMenu(HWND hwnd, WORD menu) {
    const ShellState& s = Shell();
    SetMenu(hwnd, menu == kJobMenu ? s.jobMenu : s.vogMenu);
    Opt().currentMenu = menu;
    SaveOptions(hwnd);
    RefreshCurrent(hwnd);
}

void JobMenuCommand(HWND hwnd) {
    SwitchMenu(hwnd, kJobMenu);
}
void VogMenuCommand(HWND hwnd) {
    SwitchMenu(hwnd, kVogMenu);
}
void ComputerLineCommand(HWND hwnd) {
    UpdateComputerLine(hwnd);
}
void WorkLineCommand(HWND hwnd) {
    UpdateWorkLine(hwnd);
}
void HelpCommand(HWND hwnd) {
    WinHelp(hwnd, HelpPath().c_str(), HELP_INDEX, 0);
}
void ExitCommand(HWND hwnd) {
    SendMessage(hwnd, WM_CLOSE, 0, 0);
}

struct CommandEntry {
    WORD command;
    void (*handler)(HWND);
};

// One row per command that does something; a number not listed does nothing.
constexpr std::array kCommandTable{
    CommandEntry{kAddEvent, AddEventCommand},
    CommandEntry{kDeleteEvent, DeleteEventCommand},
    CommandEntry{kEditEvent, EditEventCommand},
    CommandEntry{kAbout, AboutCommand},
    CommandEntry{kCheckDate, CheckDateCommand},
    CommandEntry{kViewOldEvents, ViewOldEventsCommand},
    CommandEntry{kCaveat, CaveatCommand},
    CommandEntry{kHowToReset, HowCommand},
    CommandEntry{kSetSystemDate, SetSystemDateCommand},
    CommandEntry{kProgramDisplay, ProgramDisplayCommand},
    CommandEntry{kListByDate, ListByDateCommand},
    CommandEntry{kShowCalendar, ShowCalendarCommand},
    CommandEntry{kWeekendDays, WeekendDaysCommand},
    CommandEntry{kAskForMonth, AskForMonthCommand},
    CommandEntry{kAskForPrint, AskForPrintCommand},
    CommandEntry{kSaveEventOrder, SaveEventOrderCommand},
    CommandEntry{kCompressEvents, CompressEventsCommand},
    CommandEntry{kJobMenuSwitch, JobMenuCommand},
    CommandEntry{kVogMenuSwitch, VogMenuCommand},
    CommandEntry{kComputerLineUpdate, ComputerLineCommand},
    CommandEntry{kWorkLineUpdate, WorkLineCommand},
    CommandEntry{kSortByDate, SortByDateCommand},
    CommandEntry{kHelp, HelpCommand},
    CommandEntry{kExit, ExitCommand},
};

}  // namespace

LRESULT CommandHandler(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const WORD command = LOWORD(wParam);
    if (message == WM_MENUSELECT) {
        const char* text = MenuHelpText(command);
        if (!text) return DefWindowProc(hwnd, message, wParam, lParam);
        SetStatusText(hwnd, text);
        return 0;
    }
    const auto* entry = std::ranges::find(kCommandTable, command, &CommandEntry::command);
    if (entry != kCommandTable.end()) entry->handler(hwnd);
    return 0;
}

void RefreshMenuState(HWND hwnd, WORD currentMenu) {
    HMENU bar = GetMenu(hwnd);
    if (!bar) return;
    if (currentMenu == kVogMenu) RefreshVogMenu(bar);
    if (currentMenu == kJobMenu) RefreshJobMenu(bar);
}

void RefreshAlarmItems(HWND hwnd) {
    HMENU bar = GetMenu(hwnd);
    if (!bar) return;
    const int inUse = AlarmsInUse();
    for (WORD item : {kEditAlarm, kDeleteAlarm, kViewAlarm})
        EnableMenuItem(bar, item, GrayedIf(inUse == 0));
    EnableMenuItem(bar, kAddAlarm, GrayedIf(inUse >= kAlarmSlots));
}
