/*
 * Runs the main window: each message is looked up in a fixed table and given to one handler, and
 * whatever no entry names goes to `DefWindowProc`. Creation reads the settings, makes the panels
 * and menus, checks and syncs the data, runs the day's checks and finishes with a first tick,
 * which the timer messages then repeat. Closing asks `QuitConfirmed` before destroying the window,
 * and destruction logs off, syncs once more and releases the resources. The handlers share their
 * state through `Shell()`, `Program()` and `Opt()`.
 */
#include "shell/main_window.h"

#include <array>
#include <optional>

#include "alarms/alarms.h"
#include "calendar/regional.h"
#include "calendar/year_table.h"
#include "common/dialog_conventions.h"
#include "common/options.h"
#include "common/shared_texts.h"
#include "events/due_list.h"
#include "events/due_scan.h"
#include "print/print.h"
#include "recurring/recurring.h"
#include "shell/calendar_sync.h"
#include "shell/commands.h"
#include "shell/data_check.h"
#include "shell/face.h"
#include "shell/info_dialogs.h"
#include "shell/one_writer.h"
#include "shell/shell_state.h"
#include "shell/uid_map_repair.h"
#include "support/3dbutt/panel.h"
#include "support/custom_controls.h"
#include "worklog/worklog.h"

namespace {

constexpr char kVogMenuName[] = "AMENU";
constexpr char kJobMenuName[] = "JOBMENU";
using shared_texts::kCaption;
constexpr char kPrintQuestion[] = "Print Events && Ticklers";
constexpr char kQuitQuestion[] = " System Date Was Changed\r\nDo You Really Want To Quit";

// ---- Window creation --------------------------------------------------------------------------

// The three start-up checks with the dialog mode set around them; true when any found something.
// Today's due events come from the data-file check's read of the event file when it kept them.
bool RunStartUpChecks(HWND hwnd, std::optional<events::DueScan>& due) {
    // An empty `due` is passed on as a null pointer, which tells the check that there is no
    // earlier scan to use.
    bool found = CheckDateDialog(hwnd, due ? &*due : nullptr) != 0;
    due.reset();
    SetDialogMode(kModeTodaysTicklers);
    // The call stands to the left of `||` on purpose: with `found` first, a hit in the date check
    // would short-circuit and today's ticklers would never be shown. The weekly check below
    // follows the same rule.
    found = (CheckTicklersToday(hwnd) != 0) || found;
    SetDialogMode(kModeTodaysWeekly);
    found = (CheckWeeklyToday(hwnd) != 0) || found;
    SetDialogMode(kModeNone);
    return found;
}

// The order matters: the instance handle is stored before the menus and the dialog instance need
// it, the data files are checked before anything reads them for today's lists, and the first tick
// comes last, when all it works on has been set up.
LRESULT OnCreate(HWND hwnd, UINT, WPARAM, LPARAM lParam) {
    ShellState& s = Shell();
    ProgramState& program = Program();
    if (const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam))
        program.instance = cs->hInstance;
    s.statusText.clear();
    ReadRegionalSettings();
    ReadStandardRate();
    CreatePanelObjects();
    s.vogMenu = LoadMenu(program.instance, kVogMenuName);
    s.jobMenu = LoadMenu(program.instance, kJobMenuName);
    MakeInfoDialogInstance(program.instance);
    // Comes before the data-file check because that check loads the alarm table; clearing it
    // afterwards would lose the alarms.
    ClearAlarmTable();
    std::optional<events::DueScan> due;
    if (!CheckDataFiles(hwnd, &due)) {
        // Returning 0 lets the window creation succeed; the program ends when its message loop
        // reaches the posted quit message. None of the later steps, such as the sync and the day's
        // checks, run on this path.
        PostQuitMessage(0);
        return 0;
    }
    RepairUidMap();
    // Before the due check, so that today's list holds what other machines added; the pass the
    // data check made over the events is read again only when the sync changed records.
    if (SyncWithCalendarServer(hwnd, SyncOccasion::kStartUp)) due.reset();
    BuildYearTable();
    const bool found = RunStartUpChecks(hwnd, due);
    // The print question appears only when at least one of the three checks found something and
    // the option asks for it.
    if (found && Opt().askForPrint &&
        CCLMessageBox(hwnd, kPrintQuestion, kCaption, MB_YESNO | MB_ICONQUESTION) == IDYES) {
        PrintTodaysEvents(hwnd);
    }
    // Only the logged-off state leads to an automatic log-on, so a log that is already in any
    // other state is not started a second time.
    const int logState = ComputerLogState();
    if (Opt().computerLog && Opt().autoComputerLogoff && logState == kComputerLoggedOff)
        ComputerLogOn();
    // Sent, not posted, so the first tick and its sync check are finished before creation goes on,
    // instead of waiting up to 15 seconds for the timer.
    SendMessage(hwnd, WM_TIMER, kClockTimer, 0);
    // From here on a later start's request is answered as it comes.
    PostRaiseRequests(hwnd, kRaiseRequestMessage);
    return 0;
}

// ---- Painting, time and settings changes, the tick ------------------------------------------

LRESULT OnPaint(HWND hwnd, UINT, WPARAM, LPARAM) {
    PaintFace(hwnd);
    return 0;
}

LRESULT OnTimeChange(HWND hwnd, UINT, WPARAM, LPARAM) {
    InvalidateDateAreas(hwnd);
    return 0;
}

LRESULT OnWinIniChange(HWND hwnd, UINT, WPARAM, LPARAM) {
    ReadRegionalSettings();
    Opt().standardPrice.clear();
    SaveStandardRate(hwnd);
    InvalidateTimeBox(hwnd);
    return 0;
}

LRESULT OnTimer(HWND hwnd, UINT, WPARAM, LPARAM) {
    ClockTick(hwnd);
    SyncWhenDue(hwnd);
    return 0;
}

LRESULT OnRaiseRequest(HWND hwnd, UINT, WPARAM, LPARAM) {
    AnswerRaiseRequest(hwnd);
    return 0;
}

// ---- Size, close, end of session ----------------------------------------------------------------

LRESULT OnSize(HWND hwnd, UINT, WPARAM wParam, LPARAM) {
    // An icon must keep its small size; snapping it to the layout would undo the minimizing.
    if (wParam == SIZE_MINIMIZED) return 0;
    UpdateLayout();
    // The size the user dragged to is ignored and replaced by the computed one. When this changes
    // the size, another WM_SIZE arrives, finds the window already at the layout's size, and the
    // chain stops there.
    SetWindowPos(hwnd, nullptr, 0, 0, Layout().windowWidth, Layout().windowHeight,
                 SWP_NOMOVE | SWP_NOZORDER);
    return 0;
}

LRESULT OnClose(HWND hwnd, UINT, WPARAM, LPARAM) {
    // A refused question leaves the window as it is, because the message never reaches
    // `DefWindowProc`, which would destroy it.
    if (QuitConfirmed(hwnd)) DestroyWindow(hwnd);
    return 0;
}

LRESULT OnQueryEndSession(HWND hwnd, UINT, WPARAM, LPARAM) {
    // This only answers whether the session may end, with 1 for yes and 0 for no. The log-offs and
    // the exit sync belong to `OnDestroy`.
    return QuitConfirmed(hwnd) ? 1 : 0;
}

// ---- The associated program ---------------------------------------------------------------------

LRESULT OnStartAssociated(HWND hwnd, UINT, WPARAM, LPARAM) {
    StartAssociatedProgram(hwnd);
    return 0;
}

LRESULT OnAssociatedEnded(HWND hwnd, UINT, WPARAM wParam, LPARAM lParam) {
    AssociatedProgramEnded(hwnd, wParam, lParam);
    return 0;
}

// ---- The answers to an alarm's desktop notification --------------------------------------------

LRESULT OnAlarmNotification(HWND hwnd, UINT, WPARAM wParam, LPARAM lParam) {
    AlarmNotificationAnswered(hwnd, wParam, lParam);
    return 0;
}

// ---- The login session ----------------------------------------------------------------------

LRESULT OnSessionChanged(HWND hwnd, UINT, WPARAM wParam, LPARAM lParam) {
    SessionChanged(hwnd, wParam, reinterpret_cast<const SYSTEMTIME*>(lParam));
    return 0;
}

// ---- Shutdown -----------------------------------------------------------------------------------

LRESULT OnDestroy(HWND hwnd, UINT, WPARAM, LPARAM) {
    const Options& o = Opt();
    ShellState& s = Shell();
    const int logState = ComputerLogState();
    if (o.computerLog && logState != kComputerLoggedOff && o.autoComputerLogoff) ComputerLogOff();
    if (o.autoClientLogoff && ClientLoggedOn()) {
        // The client number is saved while that client is still logged on, so this has to stay
        // ahead of the log-off.
        SaveLastClient(hwnd, LoggedOnClientNumber());
        WorkLogOffForShutdown(hwnd);
    }
    // Stopped before the exit sync, so that no new ticks are generated to start a periodic sync
    // beside it.
    KillTimer(hwnd, kClockTimer);
    // Follows both log-offs, so whatever they wrote is already in place when the last sync runs.
    SyncWithCalendarServer(hwnd, SyncOccasion::kExit);
    FreeInfoDialogInstance();
    DeletePanelObjects();
    if (s.vogMenu) DestroyMenu(s.vogMenu);
    if (s.jobMenu) DestroyMenu(s.jobMenu);
    if (s.classIcon) DestroyIcon(s.classIcon);
    // The handles are cleared after being destroyed, so that nothing can use or destroy them again
    // through the shell state.
    s.vogMenu = nullptr;
    s.jobMenu = nullptr;
    s.classIcon = nullptr;
    WinHelp(hwnd, Program().helpPath.c_str(), HELP_QUIT, 0);
    PostQuitMessage(0);
    return 0;
}

// The message table, in its order; the last entry catches every other message.
constexpr std::array kMessageTable{
    MessageEntry{WM_CREATE, OnCreate},
    MessageEntry{WM_PAINT, OnPaint},
    MessageEntry{WM_DESTROY, OnDestroy},
    MessageEntry{WM_TIMECHANGE, OnTimeChange},
    MessageEntry{WM_WININICHANGE, OnWinIniChange},
    MessageEntry{WM_TIMER, OnTimer},
    MessageEntry{WM_SIZE, OnSize},
    MessageEntry{WM_CLOSE, OnClose},
    MessageEntry{WM_QUERYENDSESSION, OnQueryEndSession},
    MessageEntry{kStartAssociatedMessage, OnStartAssociated},
    MessageEntry{kAssociatedEndedMessage, OnAssociatedEnded},
    MessageEntry{kAlarmNotificationMessage, OnAlarmNotification},
    MessageEntry{kSessionChangedMessage, OnSessionChanged},
    MessageEntry{kRaiseRequestMessage, OnRaiseRequest},
    MessageEntry{WM_COMMAND, CommandHandler},
    MessageEntry{WM_MENUSELECT, CommandHandler},
    MessageEntry{0, DefWindowProc},
};

// Each message once: the private messages are numbered in the headers of the subsystems that
// handle them, and a second handler for one number would never be reached.
constexpr bool EachMessageOnce() {
    // Compares every pair once. The closing entry's 0 takes part too, so no earlier entry can
    // carry 0 and end the table walk too soon.
    for (std::size_t i = 0; i < kMessageTable.size(); ++i)
        for (std::size_t j = i + 1; j < kMessageTable.size(); ++j)
            if (kMessageTable[i].message == kMessageTable[j].message) return false;
    return true;
}
static_assert(EachMessageOnce(), "two entries of the main window's message table share a message");

}  // namespace

LRESULT MainWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The walk has no bounds check and relies on the entry with message 0 being last. WM_SIZE, for
    // example, stops at the seventh entry, while an unlisted message, or message 0 itself, stops
    // at the last one and gets `DefWindowProc`.
    const MessageEntry* entry = kMessageTable.data();
    while (entry->message != 0 && entry->message != message) ++entry;
    return entry->handler(hwnd, message, wParam, lParam);
}

const MessageEntry* MainMessageTable() {
    return kMessageTable.data();
}
// The count includes the closing entry with message 0.
int MainMessageTableSize() {
    return static_cast<int>(kMessageTable.size());
}

bool QuitConfirmed(HWND hwnd) {
    // Without a changed date the answer is yes at once, and no box appears.
    if (!Shell().dateChanged) return true;
    return CCLMessageBox(hwnd, kQuitQuestion, kCaption, MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
}

void MeasureFaceFonts(HWND hwnd) {
    ProgramState& s = Program();
    HDC hdc = GetDC(hwnd);
    TEXTMETRIC tm;
    const HGDIOBJ previous = SelectObject(hdc, GetStockObject(ANSI_FIXED_FONT));
    GetTextMetrics(hdc, &tm);
    s.fixedWidth = tm.tmAveCharWidth;
    // Line height is the character height plus the font's recommended gap between lines: 13 and 2
    // would give 15.
    s.fixedHeight = tm.tmHeight + tm.tmExternalLeading;
    SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    GetTextMetrics(hdc, &tm);
    s.systemWidth = tm.tmAveCharWidth;
    s.systemHeight = tm.tmHeight + tm.tmExternalLeading;
    // The original font goes back into the device context before its release. The stock fonts are
    // not deleted, as they belong to the system.
    SelectObject(hdc, previous);
    ReleaseDC(hwnd, hdc);
}
