// The command dispatcher of the main window: menu help on WM_MENUSELECT, and on WM_COMMAND the
// command table, whose rows reach the dialogs and file operations of each subsystem.
#include "shell/commands.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "alarms/alarms_commands.h"
#include "calview/calview_commands.h"
#include "common/command_table.h"
#include "common/dialog_conventions.h"
#include "common/options.h"
#include "events/due_list.h"
#include "events/events_commands.h"
#include "events/events_help.h"
#include "print/print_commands.h"
#include "recurring/recurring.h"
#include "recurring/recurring_commands.h"
#include "resources/shell_names.h"
#include "resources/worklog_names.h"
#include "shell/face.h"
#include "shell/info_dialogs.h"
#include "shell/main_window.h"
#include "shell/options_dialog.h"
#include "shell/shell_help.h"
#include "shell/shell_state.h"
#include "shell/system_date_dialog.h"
#include "worklog/worklog_commands.h"

namespace {

// ---- Menu state -------------------------------------------------------------------------------

UINT CheckedIf(bool on) {
    return MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED);
}

// The option toggles of the Vog menu.
void RefreshShellMenu(HMENU bar, WORD currentMenu) {
    // The toggles are left alone while another menu is current; SwitchMenu refreshes after
    // changing menus, so they are brought up to date on the way back.
    if (currentMenu != kVogMenu) return;
    const Options& o = Opt();
    CheckMenuItem(bar, CM_SORT_BY_DATE, CheckedIf(o.sortByDate != 0));
    // This item shows the option named search, the same field ListByDateCommand toggles; the two
    // must stay paired or the checkmark shows another option's state.
    CheckMenuItem(bar, CM_LIST_BY_DATE, CheckedIf(o.search != 0));
    CheckMenuItem(bar, CM_ASK_FOR_MONTH, CheckedIf(o.askForMonth != 0));
    CheckMenuItem(bar, CM_ASK_FOR_PRINT, CheckedIf(o.askForPrint != 0));
    CheckMenuItem(bar, CM_SAVE_EVENT_ORDER, CheckedIf(o.saveEventOrder != 0));
}

// ---- Commands ---------------------------------------------------------------------------------

void RefreshCurrent(HWND hwnd) {
    // The menu is taken from the options, so a caller that changes menus must store the new
    // currentMenu first.
    RefreshMenuState(hwnd, Opt().currentMenu);
}

// The menu toggles: the option changes at once; the checkmarks follow only a successful save.
void Toggle(HWND hwnd, WORD Options::*option) {
    Options& o = Opt();
    // Any nonzero value counts as on and goes to 0, and 0 goes to 1, so a stored 5 becomes 0 and
    // then 1.
    o.*option = o.*option ? 0 : 1;
    if (SaveOptions(hwnd)) RefreshCurrent(hwnd);
}

void AboutCommand(HWND hwnd) {
    ShowAboutBox(Program().instance, hwnd);
}

// The start-up checks without the print question.
void CheckDateCommand(HWND hwnd) {
    CheckDateDialog(hwnd);
    // The mode is set before each check so that it names the check under way while its dialogs are
    // up.
    SetDialogMode(kModeTodaysTicklers);
    CheckTicklersToday(hwnd);
    SetDialogMode(kModeTodaysWeekly);
    CheckWeeklyToday(hwnd);
    // The mode must go back to none at the end: SyncWhenDue starts no periodic sync while any
    // other mode is set.
    SetDialogMode(kModeNone);
}

void CaveatCommand(HWND hwnd) {
    ShowCaveat(hwnd);
}
void HowCommand(HWND hwnd) {
    ShowHowDialogs(hwnd);
}

void SetSystemDateCommand(HWND hwnd) {
    // A false result ends the command here, so no window is told of a clock change.
    if (!SetSystemDateDialog(hwnd)) return;
    // Tells the other top-level windows that the system clock changed, as Windows expects of a
    // program that sets it.
    SendMessage(HWND_BROADCAST, WM_TIMECHANGE, 0, 0);
    // Sends the clock timer's message by hand, so this window handles it before the command
    // returns and does not wait for the timer's next turn.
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
// Attaches the bar, records the choice, saves it and refreshes, in that order: RefreshMenuState
// works on whatever bar GetMenu finds attached and on the stored currentMenu, so refreshing
// earlier would update the old bar. Any menu other than kJobMenu gets the Vog bar. SetMenu does
// not destroy the bar it replaces, so both handles in the shell state stay usable for switching
// back.
void SwitchMenu(HWND hwnd, WORD menu) {
    const ShellState& s = Shell();
    SetMenu(hwnd, menu == kJobMenu ? s.jobMenu : s.vogMenu);
    Opt().currentMenu = menu;
    // The result is not used, unlike in Toggle: the new bar is already attached and needs its
    // checkmarks whether or not the save worked.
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
    // Goes through WM_CLOSE rather than destroying the window here, so the menu command takes the
    // same path as closing the window.
    SendMessage(hwnd, WM_CLOSE, 0, 0);
}

// One row per command that does something; a number not listed does nothing.
constexpr CommandSet kShellCommands{
    std::array{
        CommandRow{CM_ABOUT, AboutCommand, "Display 'About' Dialog"},
        CommandRow{CM_CHECK_DATE, CheckDateCommand, "Check Today For Events, Ticklers And Weekly+",
                   events::Keyword("Check date")},
        CommandRow{CM_CAVEAT, CaveatCommand, "Info About Using Alternate Shell Programs",
                   shell::Keyword("Caveat Emptor")},
        CommandRow{CM_HOW_TO_RESET, HowCommand, "Explains How To Reset Display Options"},
        CommandRow{CM_SET_SYSTEM_DATE, SetSystemDateCommand, "Set System Wide Computer Date",
                   shell::Keyword("Set system date")},
        CommandRow{CM_PROGRAM_DISPLAY, ProgramDisplayCommand, "Sets Event Display Options",
                   shell::Keyword("Program display")},
        CommandRow{CM_LIST_BY_DATE, ListByDateCommand,
                   "Will You Search By Date During Edit Or Delete"},
        CommandRow{CM_ASK_FOR_MONTH, AskForMonthCommand,
                   "'Ask For Month Before Calendar Display' Option"},
        CommandRow{CM_ASK_FOR_PRINT, AskForPrintCommand,
                   "Will You Be Asked For Printout Of Events"},
        CommandRow{CM_SAVE_EVENT_ORDER, SaveEventOrderCommand,
                   "Determines How Event Will Be Saved On Disk"},
        CommandRow{CM_JOB_MENU, JobMenuCommand, "Switch To Job Menu"},
        CommandRow{CM_VOG_MENU, VogMenuCommand, "Switch To Vog Menu"},
        CommandRow{CM_COMPUTER_LINE_UPDATE, ComputerLineCommand},
        CommandRow{CM_WORK_LINE_UPDATE, WorkLineCommand},
        CommandRow{CM_SORT_BY_DATE, SortByDateCommand,
                   "Will Events Be Displayed By Record Order Or Date"},
        CommandRow{CM_HELP, HelpCommand, "Show Help File"},
        CommandRow{CM_EXIT, ExitCommand, "Quit Program"},
    },
    RefreshShellMenu,
};

// The shell's commands and every subsystem's, one set per line.
constexpr auto kCommands = JoinCommandSets(
    kShellCommands, events::kCommandSet, calview::kCommandSet, recurring::kCommandSet,
    alarms::kCommandSet, worklog::kCommandSet, print::kCommandSet);
// Handlers and help texts are both looked up by number, so with a repeated number one row could
// not be told from the other. The check runs over the joined table and therefore also stops the
// build when two subsystems clash.
static_assert(CommandNumbersUnique(kCommands.rows), "a command number is taken twice");

}  // namespace

// Expects only the two messages it is meant for: anything but WM_MENUSELECT is treated as a
// command. The low word of wParam carries the command number; the high word, which tells a menu
// choice from an accelerator key, is dropped, so both run the same handler.
LRESULT CommandHandler(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const WORD command = LOWORD(wParam);
    if (message == WM_MENUSELECT) {
        const char* text = MenuHelpText(command);
        // With no help text the status line is not touched and Windows gets its default handling
        // of the selection.
        if (!text) return DefWindowProc(hwnd, message, wParam, lParam);
        SetStatusText(hwnd, text);
        return 0;
    }
    if (const auto handler = FindCommand(kCommands.rows, command)) handler(hwnd);
    return 0;
}

// Reads the same joined table that CommandHandler dispatches from, so a new row brings its handler
// and its help text together. The text belongs to that constant table: the caller may keep the
// pointer and must not free it.
const char* MenuHelpText(WORD command) {
    const CommandRow* row = FindCommandRow(kCommands.rows, command);
    return row ? row->statusText : nullptr;
}

void RefreshMenuState(HWND hwnd, WORD currentMenu) {
    HMENU bar = GetMenu(hwnd);
    if (!bar) return;
    // Each refresh gets the bar and the current menu and decides for itself whether its items
    // apply, as RefreshShellMenu does. The entries are called without a null check, so each one
    // must be a real function.
    for (const MenuRefresh refresh : kCommands.menuRefreshes) refresh(bar, currentMenu);
}

void RefreshAlarmItems(HWND hwnd) {
    // Updates the alarm items alone, without running the other subsystems' refreshes; with no bar
    // attached it does nothing.
    if (HMENU bar = GetMenu(hwnd)) alarms::RefreshAlarmItems(bar);
}
