// The conventions every dialog shares: guard slots, the OK/Cancel/Help rules and the help file.
#include "common/dialog_conventions.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/windows.h"
#include "platform/platform.h"
#include "platform/resource/resource.h"
#include "platform/system/events.h"
#include "platform/system/trace.h"
#include "support/custom_controls.h"

namespace {

// A subsystem's table of help keywords, as the dialogs of the program make theirs.
constexpr auto kTestKeywords =
    std::to_array<std::string_view>({"Program display", "Edit Event", "Add Event"});
using Keyword = KeywordOf<kTestKeywords>;

using platform::resource::DialogTemplate;

// SetUp hands this path to SetHelpPath, and the tests expect it back in each recorded help call.
constexpr char kHelpPath[] = "/home/vog/vog.hlp";
constexpr int kCommandProbe = 150;  // a test command: looks at the dialog, then goes on

// Dialogs of three slots, each under a name the table puts there.
constexpr GuardedDialog kOuter{"DLG_SETOPTIONS", GuardSlot::One};
// Shares slot One with kOuter, so it can't open while kOuter is up. kNextSlot has a slot of its
// own and can be nested inside.
constexpr GuardedDialog kSameSlot{"DLG_LISTDATE", GuardSlot::One};
constexpr GuardedDialog kNextSlot{"DLG_SHOWDATE", GuardSlot::Two};
constexpr GuardedDialog kWithField{"DLG_ENTERDATE", GuardSlot::One};
constexpr int kDateField = 110;
// February has no 31st. The test only needs a recognisable text that must survive a refused OK;
// CheckingProc never parses it.
constexpr char kBadDate[] = "31.02.1999";

// Checked while compiling. One dialog name may belong to several slots, here One and Four but not
// Two.
static_assert(IsGuardedIn("DLG_MULTIDATES", GuardSlot::One));
static_assert(IsGuardedIn("DLG_MULTIDATES", GuardSlot::Four));
static_assert(!IsGuardedIn("DLG_MULTIDATES", GuardSlot::Two));
static_assert(!IsGuardedIn("DLG_SPLASH", GuardSlot::One), "the splash has no slot");

// Sets just the name, the caption and a size. The caption matters to the tests because it appears
// in the "open" trace lines.
DialogTemplate Template(const char* name, const char* caption) {
    DialogTemplate t;
    t.name = name;
    t.caption = caption;
    t.cx = 120;
    t.cy = 60;
    return t;
}

// A dialog with one edit field.
DialogTemplate FieldTemplate() {
    DialogTemplate t = Template("DLG_ENTERDATE", "With Field");
    platform::resource::ControlTemplate field;
    field.id = kDateField;
    field.className = "EDIT";
    field.x = 8;
    field.y = 8;
    field.cx = 60;
    field.cy = 12;
    field.style = WS_TABSTOP | WS_BORDER;
    t.controls.push_back(field);
    return t;
}

// What the dialog procedures of a test saw and did.
struct Record {
    // The two results below start at -1, since a refused dialog returns 0 and the test must tell
    // that from an opener that was never called.
    int initDialogs = 0;  // WM_INITDIALOG of any test dialog
    int sameSlotResult = -1;
    int nextSlotResult = -1;
    bool slotOneTakenInside = false;
    bool stillOpenAfterReject = false;
    std::string fieldAfterReject;
    int rejections = 0;  // OK refused because of a field
    std::vector<UINT> commands;
};
// Dialog procedures are plain functions without a context pointer, so they report to the tests
// through this object. It outlives each test, and SetUp therefore resets it.
Record g;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables): for the procedures

// Posted, not sent: the command waits in the queue until the dialog's message loop runs, after
// WM_INITDIALOG has returned. The tests drive modal dialogs this way, since OpenGuardedDialog does
// not return before the dialog ends.
void PostCommand(HWND dialog, int command) {
    PostMessage(dialog, WM_COMMAND, static_cast<WPARAM>(command), 0);
}

class DialogConventions : public ::testing::Test {
  protected:
    void SetUp() override {
        g = Record{};
        platform::StartForTests();
        // The sink keeps a pointer to this fixture and appends to m_lines, so it must not be
        // called once the fixture is gone.
        platform::trace::SetSink([this](std::string_view line) { m_lines.emplace_back(line); });
        platform::resource::Script script;
        script.dialogs = {Template("DLG_SETOPTIONS", "Outer"),
                          Template("DLG_LISTDATE", "Same Slot"),
                          Template("DLG_SHOWDATE", "Next Slot"), FieldTemplate()};
        platform::resource::AddScript(std::move(script));
        // Fatal, because without the control library the opener returns 0 and shows nothing, and
        // every later check would fail for that reason.
        ASSERT_TRUE(LoadControlLibrary());
        SetHelpPath(kHelpPath);
    }
    // Slots, library, templates and platform are global state; each is reset here so that one
    // test's leftovers can't reach the next.
    void TearDown() override {
        ResetDialogConventions();
        ResetControlLibrary();
        platform::resource::ClearScripts();
        platform::ResetForTests();
    }

    std::vector<std::string> m_lines;
};

// Slot 2's dialog: ends with 7 through its own OK handling.
BOOL NextSlotProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            ++g.initDialogs;
            // The dialog presses its own OK; without this the modal loop would wait for input that
            // never comes.
            PostCommand(dialog, IDOK);
            return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK) {
                // Closes help before ending the dialog, which leaves "help quit" ahead of "close
                // DLG_SHOWDATE 7" in the trace.
                EndDialogClosingHelp(dialog, 7);
                return TRUE;
            }
            return FALSE;
        default:
            return FALSE;
    }
}

// Ends with 3 as soon as it is initialised. If the guard failed to refuse it inside kOuter, it
// would count in initDialogs and return 3 instead of 0.
BOOL SameSlotProc(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message != WM_INITDIALOG) return FALSE;
    ++g.initDialogs;
    EndDialog(dialog, 3);
    return TRUE;
}

// Slot 1's dialog: once shown, tries a second slot-1 dialog and a slot-2 dialog, then ends with 5.
BOOL OuterProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            ++g.initDialogs;
            // The nested dialogs are opened from a posted command and not from here, so that this
            // dialog is already up and running when they are tried.
            PostCommand(dialog, kCommandProbe);
            return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) != kCommandProbe) return FALSE;
            g.slotOneTakenInside = GuardSlotTaken(GuardSlot::One) != FALSE;
            // Both openers return before the next line runs: the first at once with 0, as slot One
            // is taken, the second with 7 after its dialog has ended.
            g.sameSlotResult = OpenGuardedDialog(kSameSlot, dialog, SameSlotProc);
            g.nextSlotResult = OpenGuardedDialog(kNextSlot, dialog, NextSlotProc);
            // Plain EndDialog leaves help alone, so the outer dialog adds no "help quit" line to
            // the trace.
            EndDialog(dialog, 5);
            return TRUE;
        default:
            return FALSE;
    }
}

TEST_F(DialogConventions, ADialogWhoseSlotIsTakenIsNotOpened) {
    EXPECT_EQ(OpenGuardedDialog(kOuter, nullptr, OuterProc), 5);

    EXPECT_TRUE(g.slotOneTakenInside);
    EXPECT_EQ(g.sameSlotResult, 0);
    EXPECT_EQ(g.nextSlotResult, 7);
    // One for the outer dialog and one for the slot Two dialog; a third would be the refused one.
    EXPECT_EQ(g.initDialogs, 2) << "the refused dialog must not have been made";
    // The inner dialog closes before the outer one, and the refused dialog leaves no line at all.
    EXPECT_EQ(m_lines, (std::vector<std::string>{
                           "open DLG_SETOPTIONS \"Outer\"",
                           "open DLG_SHOWDATE \"Next Slot\"",
                           "help quit",
                           "close DLG_SHOWDATE 7",
                           "close DLG_SETOPTIONS 5",
                       }));

    // The slots are empty again: the same dialogs open at the top level.
    EXPECT_FALSE(GuardSlotTaken(GuardSlot::One));
    EXPECT_FALSE(GuardSlotTaken(GuardSlot::Two));
    // The dialog refused a moment ago now ends with its own result, 3, so the refusal came from
    // the slot and not from the dialog.
    EXPECT_EQ(OpenGuardedDialog(kSameSlot, nullptr, SameSlotProc), 3);
}

// Throws in the middle of opening, so control leaves OpenGuardedDialog by stack unwinding and
// never reaches its normal return.
BOOL EndingRunProc(HWND, UINT message, WPARAM, LPARAM) {
    if (message == WM_INITDIALOG) throw platform::core::RunEnded{1};
    return FALSE;
}

TEST_F(DialogConventions, TheSlotIsEmptiedWhenTheRunEndsInsideTheDialog) {
    EXPECT_THROW(OpenGuardedDialog(kOuter, nullptr, EndingRunProc), platform::core::RunEnded);
    // The slot has to be released on the exception path as well; otherwise each later dialog of
    // slot One would be refused.
    EXPECT_FALSE(GuardSlotTaken(GuardSlot::One));
}

TEST_F(DialogConventions, WithoutTheLibraryTheOpenerReturnsZeroAndShowsNothing) {
    // Undoes the load done in SetUp. The result 0 alone would look like a taken slot, so the
    // checks below also show that no dialog was made and that the slot was not left taken.
    FreeControlLibrary();
    EXPECT_EQ(OpenGuardedDialog(kOuter, nullptr, OuterProc), 0);
    EXPECT_EQ(g.initDialogs, 0);
    EXPECT_TRUE(m_lines.empty());
    EXPECT_FALSE(GuardSlotTaken(GuardSlot::One));
}

// Returns the received parameter as the dialog's result, which lets the caller compare what went
// in with what came out.
BOOL ParamProc(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
    if (message != WM_INITDIALOG) return FALSE;
    EndDialog(dialog, static_cast<int>(lParam));
    return TRUE;
}

TEST_F(DialogConventions, TheParameterArrivesWithInitDialog) {
    EXPECT_EQ(OpenGuardedDialog(kNextSlot, nullptr, ParamProc, 1234), 1234);
    // A caller that leaves the parameter out gets 0 in lParam.
    EXPECT_EQ(OpenGuardedDialog(kNextSlot, nullptr, ParamProc), 0);
}

// A dialog with the standard buttons; posts the commands it is given once it is up.
std::vector<int> g_script;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)
// g_script must be filled before the dialog opens, because it is read once in WM_INITDIALOG. The
// commands then arrive in the order in which they were posted.
BOOL StandardProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            for (int command : g_script) PostCommand(dialog, command);
            return TRUE;
        case WM_COMMAND:
            // Recorded before it is handled, so the list holds each command that reached the
            // dialog, whatever HandleStandardButtons made of it.
            g.commands.push_back(LOWORD(wParam));
            return HandleStandardButtons(dialog, LOWORD(wParam), Keyword("Program display"));
        default:
            return FALSE;
    }
}

TEST_F(DialogConventions, HelpOpensAtTheKeywordAndOkOrCancelCloseItFirst) {
    struct Case {
        int button;
        int result;
    };
    for (const Case c : {Case{IDOK, 1}, Case{IDCANCEL, 0}}) {
        SCOPED_TRACE(c.button);
        // Both rounds run in one test, so the recorded help calls, the trace and g are cleared by
        // hand; otherwise the second round would find six help calls instead of three.
        platform::system::ResetSystemState();
        m_lines.clear();
        g = Record{};
        g_script = {IDHELP, IDHELP, c.button, IDOK};  // the last never arrives: the dialog is over

        EXPECT_EQ(OpenGuardedDialog(kOuter, nullptr, StandardProc), c.result);

        // Three of the four posted commands: once OK or Cancel has ended the dialog, the final
        // IDOK is not delivered.
        EXPECT_EQ(g.commands, (std::vector<UINT>{IDHELP, IDHELP, static_cast<UINT>(c.button)}));
        const auto& help = platform::system::HelpCalls();
        // Two calls for the two Help presses and one that closes help. Fatal, because the lines
        // below index up to 2.
        ASSERT_EQ(help.size(), 3U);
        for (int i : {0, 1}) {
            EXPECT_EQ(help[i].file, kHelpPath);
            EXPECT_EQ(help[i].command, HELP_KEY);
            EXPECT_EQ(help[i].keyword, "Program display");
        }
        EXPECT_EQ(help[2].file, kHelpPath);
        EXPECT_EQ(help[2].command, HELP_QUIT);
        // "help quit" must come before "close": the button handling closes help while the dialog
        // still exists.
        EXPECT_EQ(m_lines, (std::vector<std::string>{
                               "open DLG_SETOPTIONS \"Outer\"",
                               "help key \"Program display\"",
                               "help key \"Program display\"",
                               "help quit",
                               "close DLG_SETOPTIONS " + std::to_string(c.result),
                           }));
    }
}

TEST_F(DialogConventions, OtherCommandsAreLeftToTheDialog) {
    // None of these is OK, Cancel or Help. FALSE tells the dialog procedure that the command is
    // still its own to handle.
    for (int command : {0, 3, 100, 997, 999}) {
        EXPECT_FALSE(HandleStandardButtons(nullptr, command, Keyword("Edit Event"))) << command;
    }
    EXPECT_FALSE(HandleStandardButtons(nullptr, IDHELP, nullptr)) << "Help without a keyword";
    EXPECT_TRUE(platform::system::HelpCalls().empty());
}

// A dialog that checks a field on OK: help is closed first, and a rejected field keeps it open.
BOOL CheckingProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    // The four posted commands are the test's script: open help, an OK that is refused, a look at
    // the dialog, and an OK that is accepted.
    switch (message) {
        case WM_INITDIALOG:
            SetDlgItemText(dialog, kDateField, kBadDate);
            PostCommand(dialog, IDHELP);
            PostCommand(dialog, IDOK);  // rejected
            PostCommand(dialog, kCommandProbe);
            PostCommand(dialog, IDOK);  // accepted
            return TRUE;
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case IDOK:
                    // Done before the check, so help is closed whether or not the field is
                    // accepted. Moving it below the check would lose the first "help quit".
                    CloseHelp(dialog);
                    // The refusal depends on this counter and not on the field's text: the first
                    // OK is refused, the second goes through.
                    if (g.rejections == 0) {
                        ++g.rejections;
                        // TRUE without EndDialog: the command counts as handled, and the dialog
                        // stays open with its field as it was.
                        return TRUE;
                    }
                    // Plain EndDialog is enough, as CloseHelp has already run for this OK.
                    EndDialog(dialog, 1);
                    return TRUE;
                case kCommandProbe: {
                    // Runs between the two OKs, so it sees the dialog as the refusal left it.
                    g.stillOpenAfterReject = IsWindowVisible(dialog) != FALSE;
                    char text[32] = {};
                    GetDlgItemText(dialog, kDateField, text, sizeof text);
                    g.fieldAfterReject = text;
                    return TRUE;
                }
                default:
                    return HandleStandardButtons(dialog, LOWORD(wParam), Keyword("Add Event"));
            }
        default:
            return FALSE;
    }
}

TEST_F(DialogConventions, ARejectedFieldOnOkLeavesTheDialogOpenWithHelpClosed) {
    EXPECT_EQ(OpenGuardedDialog(kWithField, nullptr, CheckingProc), 1);
    EXPECT_EQ(g.rejections, 1);
    EXPECT_TRUE(g.stillOpenAfterReject);
    EXPECT_EQ(g.fieldAfterReject, kBadDate);
    // Each OK gives one "help quit", the second even though help was already closed by the first.
    EXPECT_EQ(m_lines, (std::vector<std::string>{
                           "open DLG_ENTERDATE \"With Field\"",
                           "help key \"Add Event\"",
                           "help quit",
                           "help quit",
                           "close DLG_ENTERDATE 1",
                       }));
}

TEST_F(DialogConventions, ResetForgetsModeHelpPathAndSlots) {
    SetDialogMode(kModeTodaysWeekly);
    // Pins the number behind kModeTodaysWeekly, so that renumbering the modes shows up here.
    EXPECT_EQ(GetDialogMode(), 14);
    ResetDialogConventions();
    EXPECT_EQ(GetDialogMode(), kModeNone);
    // SetUp had set the path, so an empty one here proves that the reset cleared it.
    EXPECT_EQ(HelpPath(), "");
}

}  // namespace
