// Every dialog template of resources/*.rc, and the file-open dialog, opened headless: every
// mnemonic of a label or button acts. Alt and the letter moves the focus to the control after a
// label, or presses the button; two controls of one dialog never share a letter. A failure names
// the dialog and the control. F1 acts as a dialog's Help button.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "platform/controls/controls.h"
#include "platform/core/dialog.h"
#include "platform/core/menu_layout.h"
#include "platform/core/windows.h"
#include "platform/platform.h"
#include "platform/resource/resource.h"
#include "platform/win.h"
#include "tests/resources/program_scripts.h"

namespace {

std::vector<int>& Commands() {
    static std::vector<int> commands;
    return commands;
}

BOOL RecordCommands(HWND, UINT message, WPARAM wParam, LPARAM) {
    if (message != WM_COMMAND) return FALSE;
    Commands().push_back(LOWORD(wParam));
    return TRUE;
}

UINT CodeOf(HWND c) {
    return static_cast<UINT>(SendMessage(c, WM_GETDLGCODE, 0, 0));
}

bool Usable(HWND c) {
    return IsWindowVisible(c) && IsWindowEnabled(c);
}

std::string TextOf(HWND c) {
    char text[256] = {};
    GetWindowText(c, text, sizeof text);
    return text;
}

std::optional<unsigned char> MnemonicOf(HWND c) {
    if ((CodeOf(c) & DLGC_STATIC) && (GetWindowLong(c, GWL_STYLE) & SS_NOPREFIX))
        return std::nullopt;
    return platform::core::MnemonicOf(TextOf(c));
}

// The control a label's mnemonic should reach: the first after it that is no label.
HWND Named(const std::vector<HWND>& children, std::size_t label) {
    for (std::size_t k = label + 1; k < children.size(); ++k)
        if (Usable(children[k]) && !(CodeOf(children[k]) & DLGC_STATIC)) return children[k];
    return nullptr;
}

// Alt and `ch` as the dialog's message loop gets it, from the focused control.
void AltKey(HWND dialog, unsigned char ch) {
    MSG msg{GetFocus() ? GetFocus() : dialog,
            WM_SYSCHAR,
            static_cast<WPARAM>(std::toupper(ch)),
            0,
            0,
            {}};
    IsDialogMessage(dialog, &msg);
}

void Check(const platform::resource::DialogTemplate& t, std::vector<std::string>& failures) {
    HWND dialog = platform::core::CreateModelessDialog(t, nullptr, RecordCommands, 0, {});
    if (dialog) ShowWindow(dialog, SW_SHOW);
    if (!dialog) {
        failures.push_back(t.name + ": the template does not open");
        return;
    }
    const std::vector<HWND> children = platform::core::Children(dialog);
    std::map<unsigned char, std::string> seen;
    for (std::size_t k = 0; k < children.size(); ++k) {
        const HWND c = children[k];
        const auto ch = MnemonicOf(c);
        if (!ch || !Usable(c)) continue;
        const std::string name = t.name + " \"" + TextOf(c) + "\"";
        if (auto [at, fresh] = seen.emplace(*ch, TextOf(c)); !fresh) {
            failures.push_back(name + ": shares Alt+" + std::string(1, static_cast<char>(*ch)) +
                               " with \"" + at->second + "\"");
            continue;
        }
        const UINT code = CodeOf(c);
        const HWND target = (code & DLGC_STATIC) ? Named(children, k) : c;
        if (!target) {
            failures.push_back(name + ": names no control after it");
            continue;
        }
        // Start from a control the key should move the focus away from.
        for (HWND other : children) {
            if (other != target && other != c && Usable(other) && !(CodeOf(other) & DLGC_STATIC)) {
                SetFocus(other);
                break;
            }
        }
        Commands().clear();
        AltKey(dialog, *ch);
        if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
            if (Commands() != std::vector<int>{GetDlgCtrlID(c)})
                failures.push_back(name + ": the button is not pressed");
            continue;
        }
        if (GetFocus() != target) {
            const HWND now = GetFocus();
            failures.push_back(
                name + ": the focus is on " +
                (now ? "\"" + TextOf(now) + "\" (" + platform::core::ClassNameOf(now) + ")"
                     : std::string("nothing")) +
                ", not on control " + std::to_string(GetDlgCtrlID(target)));
        }
    }
    DestroyWindow(dialog);
}

class Mnemonics : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::StartForTests();
        for (auto& script : ProgramScripts()) {
            for (const auto& d : script.dialogs) dialogs.push_back(d);
            platform::resource::AddScript(std::move(script));
        }
        dialogs.push_back(platform::controls::FileOpenTemplate());
    }
    void TearDown() override {
        platform::ResetForTests();
        platform::resource::ClearScripts();
    }

    std::vector<platform::resource::DialogTemplate> dialogs;
};

TEST_F(Mnemonics, EveryMnemonicOfEveryDialogReachesItsControl) {
    ASSERT_GT(dialogs.size(), 1u) << "no dialog templates found under VOG_SOURCE_DIR/resources";
    std::vector<std::string> failures;
    for (const auto& t : dialogs) Check(t, failures);
    std::string all;
    for (const std::string& f : failures) all += "\n  " + f;
    EXPECT_TRUE(failures.empty()) << failures.size() << " mnemonics do not act:" << all;
}

// The plain letter is a mnemonic only while the focused control takes no characters.
TEST_F(Mnemonics, ThePlainLetterActsUnlessTheFocusTakesCharacters) {
    HWND dialog = platform::core::CreateModelessDialog(platform::controls::FileOpenTemplate(),
                                                       nullptr, RecordCommands, 0, {});
    ASSERT_NE(dialog, nullptr);
    ShowWindow(dialog, SW_SHOW);
    HWND name = GetDlgItem(dialog, 101);
    HWND filters = GetDlgItem(dialog, 105);
    const auto letter = [&](char ch) {
        MSG msg{GetFocus(), WM_CHAR, static_cast<WPARAM>(ch), 0, 0, {}};
        return IsDialogMessage(dialog, &msg);
    };
    SetFocus(GetDlgItem(dialog, IDCANCEL));
    letter('t');
    EXPECT_EQ(GetFocus(), filters) << "t on a button reaches List Files of Type";
    // The list box takes characters (it selects by them): n stays with it.
    letter('n');
    EXPECT_EQ(GetFocus(), filters);
    SetFocus(name);
    letter('t');
    EXPECT_EQ(GetFocus(), name) << "t typed in the file name is text";
    AltKey(dialog, 't');
    EXPECT_EQ(GetFocus(), filters) << "Alt+T from the file name";
    DestroyWindow(dialog);
}

// F1 presses the Help button of a dialog that has one, and does nothing in one without.
TEST_F(Mnemonics, FOneActsAsTheHelpButton) {
    for (const auto& t : dialogs) {
        HWND dialog = platform::core::CreateModelessDialog(t, nullptr, RecordCommands, 0, {});
        ASSERT_NE(dialog, nullptr) << t.name;
        ShowWindow(dialog, SW_SHOW);
        HWND help = GetDlgItem(dialog, IDHELP);
        Commands().clear();
        MSG msg{GetFocus() ? GetFocus() : dialog, WM_KEYDOWN, VK_F1, 0, 0, {}};
        IsDialogMessage(dialog, &msg);
        const std::vector<int> wanted =
            help && IsWindowEnabled(help) ? std::vector<int>{IDHELP} : std::vector<int>{};
        EXPECT_EQ(Commands(), wanted) << t.name;
        DestroyWindow(dialog);
    }
}

}  // namespace
