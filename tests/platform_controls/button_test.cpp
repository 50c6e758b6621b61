// Push buttons, radio buttons and check boxes: their checks, clicks, dialog codes and `show` lines.
#include "fixture.h"

namespace {

// Opens small dialogs of buttons, drives them with messages as the mouse, the keyboard or the
// program would, and checks the state they report. Three views of a button are compared: its check
// or push state, the dialog code it answers to WM_GETDLGCODE, and its Describe text. Commands()
// gives the notifications that reached the dialog, so its size tells a click from a change made by
// the program. Those notifications add up during a test, which is why later counts include the
// earlier clicks.
class ButtonTest : public ControlsTest {};

// WS_GROUP on 401 and on 501 starts a group, so 401 to 403 belong together although 403 is of
// class BUTTON and the others are CclRadio.
TEST_F(ButtonTest, AutoRadiosUncheckTheOthersOfTheirGroupOnly) {
    HWND d = Open(
        {Control(401, "CclRadio", "A Choice", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 4, 4),
         Control(402, "CclRadio", "Another", BS_AUTORADIOBUTTON, 4, 18),
         Control(403, "BUTTON", "Plain", BS_AUTORADIOBUTTON, 4, 32),
         Control(501, "CclRadio", "Next group", BS_AUTORADIOBUTTON | WS_GROUP, 4, 46),
         Control(502, "CclRadio", "Its twin", BS_AUTORADIOBUTTON, 4, 60)});
    CheckDlgButton(d, 401, BST_CHECKED);
    CheckDlgButton(d, 501, BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(d, 401), BST_CHECKED);

    // The message returns nonzero when the click is taken; a disabled button returns zero, as a
    // later test shows.
    EXPECT_TRUE(SendMessage(GetDlgItem(d, 403), WM_PLATFORM_CLICK, 0, 0));
    EXPECT_EQ(IsDlgButtonChecked(d, 401), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(d, 402), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(d, 403), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(d, 501), BST_CHECKED);  // another group

    // Clicking the checked one keeps it checked and still tells the dialog.
    SendMessage(GetDlgItem(d, 403), WM_PLATFORM_CLICK, 0, 0);
    EXPECT_EQ(IsDlgButtonChecked(d, 403), BST_CHECKED);
    // Both commands come from the two clicks on 403. The CheckDlgButton calls above changed checks
    // without notifying the dialog.
    const auto commands = Commands();
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].id, 403);
    EXPECT_EQ(commands[0].code, BN_CLICKED);

    // The arrow keys move the check within the group.
    SendMessage(GetDlgItem(d, 501), WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(IsDlgButtonChecked(d, 502), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(d, 501), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(d, 403), BST_CHECKED);
}

// Of the three radios, 401 alone is given WS_TABSTOP. Once 403 is checked, Tab must stop there all
// the same, and must no longer stop at 401 on the way back to the edit field.
TEST_F(ButtonTest, TabEntersARadioGroupAtItsCheckedButtonAndLeavesItWhole) {
    HWND d = Open({Control(110, "EDIT", "", WS_TABSTOP | WS_BORDER, 4, 4),
                   Control(401, "CclRadio", "First", BS_RADIOBUTTON | WS_GROUP | WS_TABSTOP, 4, 18),
                   Control(402, "CclRadio", "Second", BS_RADIOBUTTON, 4, 32),
                   Control(403, "CclRadio", "Third", BS_RADIOBUTTON, 4, 46),
                   Control(1, "CclBtn", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 4, 60)});
    // The last argument of GetNextDlgTabItem asks for the previous item, so back stands for
    // Shift+Tab.
    auto tab = [&](HWND from, bool back) {
        return GetNextDlgTabItem(d, from, back ? TRUE : FALSE);
    };
    HWND edit = GetDlgItem(d, 110);
    HWND ok = GetDlgItem(d, 1);
    // None checked: the group's tab stop.
    EXPECT_EQ(tab(edit, false), GetDlgItem(d, 401));
    // These are not auto radios, so the program sets the check itself, as here.
    SendDlgItemMessage(d, 403, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(tab(edit, false), GetDlgItem(d, 403));
    EXPECT_EQ(tab(ok, true), GetDlgItem(d, 403)) << "Shift+Tab enters it at the check too";
    EXPECT_EQ(tab(GetDlgItem(d, 403), false), ok);
    EXPECT_EQ(tab(GetDlgItem(d, 403), true), edit) << "never back into its own group";
}

TEST_F(ButtonTest, CheckBoxesToggleWhenAutoAndOnlyReportWhenNot) {
    HWND d = Open({Control(127, "CclCheck", "An Option", BS_AUTOCHECKBOX | WS_TABSTOP),
                   Control(128, "BUTTON", "Manual", BS_CHECKBOX, 4, 20)});
    HWND autoBox = GetDlgItem(d, 127);
    HWND manual = GetDlgItem(d, 128);
    SendMessage(autoBox, WM_PLATFORM_CLICK, 0, 0);
    EXPECT_EQ(SendMessage(autoBox, BM_GETCHECK, 0, 0), BST_CHECKED);
    SendMessage(autoBox, WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(SendMessage(autoBox, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    // A box that is not automatic leaves its check to the program: the click is reported, yet the
    // state stays unchecked until BM_SETCHECK arrives.
    SendMessage(manual, WM_PLATFORM_CLICK, 0, 0);
    EXPECT_EQ(SendMessage(manual, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    SendMessage(manual, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(SendMessage(manual, BM_GETCHECK, 0, 0), BST_CHECKED);
    // Two commands from the automatic box, one by mouse and one by the space bar, and one from the
    // manual box. BM_SETCHECK adds none.
    EXPECT_EQ(Commands().size(), 3u);
}

// The press captures nothing visible to the dialog; the command comes with the release, and then
// only if the pointer is still over the button.
TEST_F(ButtonTest, PushButtonsClickOnReleaseInsideAndNotWhenDisabled) {
    HWND d = Open({Control(IDOK, "CclBtn", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 4, 4, 50, 20),
                   Control(30, "BUTTON", "Other", WS_TABSTOP, 60, 4, 50, 20)});
    HWND other = GetDlgItem(d, 30);
    SendMessage(other, WM_LBUTTONDOWN, 0, MAKELPARAM(5, 5));
    // Bit 4 of the BM_GETSTATE answer is the pushed state, and bit 8, tested below, is the focus.
    EXPECT_EQ(SendMessage(other, BM_GETSTATE, 0, 0) & 4, 4);  // pushed in while held
    SendMessage(other, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    ASSERT_EQ(Commands().size(), 1u);
    EXPECT_EQ(Commands()[0].id, 30);
    EXPECT_EQ(SendMessage(other, BM_GETSTATE, 0, 0) & 8, 8);  // it took the focus

    // Let go outside: no click.
    SendMessage(other, WM_LBUTTONDOWN, 0, MAKELPARAM(5, 5));
    // The move to x = 500 takes the pointer off the button before the release, so the count stays
    // at the one earlier click.
    SendMessage(other, WM_MOUSEMOVE, 0, MAKELPARAM(500, 5));
    SendMessage(other, WM_LBUTTONUP, 0, MAKELPARAM(500, 5));
    EXPECT_EQ(Commands().size(), 1u);

    EnableWindow(other, FALSE);
    EXPECT_FALSE(SendMessage(other, WM_PLATFORM_CLICK, 0, 0));
    // Messages sent straight to the window skip any routing of input, so the button itself has to
    // ignore the mouse while it is disabled.
    SendMessage(other, WM_LBUTTONDOWN, 0, MAKELPARAM(5, 5));
    SendMessage(other, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(Commands().size(), 1u);
}

// The dialog manager relies on these codes to find the default button and to recognise radios.
// Controls 3 and 4 have style 0, which is BS_PUSHBUTTON, so it is the class CclRadio or CclCheck
// that decides their kind.
TEST_F(ButtonTest, DialogCodesFollowTheKindAndTheDefaultStyle) {
    HWND d = Open({Control(1, "CclBtn", "OK", BS_DEFPUSHBUTTON), Control(2, "BUTTON", "Cancel", 0),
                   Control(3, "CclRadio", "R", 0), Control(4, "CclCheck", "C", 0),
                   Control(5, "BUTTON", "", BS_OWNERDRAW), Control(6, "CclStatic", "S", 0),
                   Control(7, "CclShade", "", BSS_GROUP), Control(8, "EDIT", "", 0),
                   Control(9, "LISTBOX", "", 0)});
    auto code = [&](int id) {
        return static_cast<UINT>(SendDlgItemMessage(d, id, WM_GETDLGCODE, 0, 0));
    };
    EXPECT_EQ(code(1), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
    EXPECT_EQ(code(2), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
    EXPECT_EQ(code(3), DLGC_BUTTON | DLGC_RADIOBUTTON);
    EXPECT_EQ(code(4), DLGC_BUTTON);
    EXPECT_EQ(code(5), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
    EXPECT_EQ(code(6), DLGC_STATIC);
    EXPECT_EQ(code(7), DLGC_STATIC);
    EXPECT_EQ(code(8), DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS);
    EXPECT_EQ(code(9), DLGC_WANTARROWS | DLGC_WANTCHARS);

    // BM_SETSTYLE changes one button at a time, so moving the default takes two messages: one to
    // clear the old button and one to set the new.
    SendDlgItemMessage(d, 1, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    SendDlgItemMessage(d, 2, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    EXPECT_EQ(code(1), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
    EXPECT_EQ(code(2), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
    // A radio or an owner-drawn button does not turn into a push button.
    SendDlgItemMessage(d, 3, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    // Taking the style literally would lose BS_OWNERDRAW, because the button type is a single
    // value in the low style bits and not a set of flags.
    SendDlgItemMessage(d, 5, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    EXPECT_EQ(code(3), DLGC_BUTTON | DLGC_RADIOBUTTON);
    EXPECT_EQ(code(5), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
}

TEST_F(ButtonTest, DescribeGivesTheShowForms) {
    // The shade and the icon static have nothing to show as text and give "(none)", even though
    // the icon's control text is BIRTHDAY. Quotes inside a text come out escaped with a backslash,
    // as control 20 shows.
    HWND d = Open(
        {Control(103, "CclStatic", "Header text", SS_LEFT), Control(-1, "CclShade", "", BSS_HDIP),
         Control(104, "STATIC", "BIRTHDAY", SS_ICON), Control(401, "CclRadio", "A Choice", 0),
         Control(127, "CclCheck", "An Option", 0), Control(1, "CclBtn", "OK", BS_DEFPUSHBUTTON),
         Control(20, "STATIC", "Say \"hi\"", SS_CENTER)});
    CheckDlgButton(d, 401, BST_CHECKED);
    EnableWindow(GetDlgItem(d, 1), FALSE);
    EXPECT_EQ(Describe(GetDlgItem(d, 103)), "static \"Header text\"");
    EXPECT_EQ(Describe(GetDlgItem(d, -1)), "(none)");
    EXPECT_EQ(Describe(GetDlgItem(d, 104)), "(none)");
    EXPECT_EQ(Describe(GetDlgItem(d, 401)), "radio \"A Choice\" checked");
    EXPECT_EQ(Describe(GetDlgItem(d, 127)), "check \"An Option\" unchecked");
    EXPECT_EQ(Describe(GetDlgItem(d, 1)), "button \"OK\"");  // "disabled" is the window manager's
    EXPECT_EQ(Describe(GetDlgItem(d, 20)), "static \"Say \\\"hi\\\"\"");
    // The description follows the control's current text, not the text it was created with.
    SetDlgItemText(d, 103, "New");
    EXPECT_EQ(Describe(GetDlgItem(d, 103)), "static \"New\"");
}

}  // namespace

namespace {

// The default frame goes with the focused push button and back to the dialog's default when the
// focus leaves the buttons; DM_SETDEFID moves that default, and Enter in the list acts on it.
TEST_F(ButtonTest, TheDefaultFrameFollowsTheFocusedPushButton) {
    // Cancel starts as the default and Edit is an ordinary push button, so each step below can be
    // told by which of the two reports DLGC_DEFPUSHBUTTON.
    HWND d = Open({Control(302, "LISTBOX", "", LBS_NOTIFY | WS_TABSTOP, 4, 4, 80, 40),
                   Control(1, "CclBtn", "Edit", WS_TABSTOP, 4, 50),
                   Control(2, "CclBtn", "Cancel", BS_DEFPUSHBUTTON | WS_TABSTOP, 70, 50)});
    auto isDefault = [&](int id) {
        return (SendDlgItemMessage(d, id, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) != 0;
    };
    HWND list = GetDlgItem(d, 302);
    SetFocus(list);
    EXPECT_TRUE(isDefault(2));
    SetFocus(GetDlgItem(d, 1));
    EXPECT_TRUE(isDefault(1));
    EXPECT_FALSE(isDefault(2)) << "one default frame";
    // The list is no push button, so the frame returns to Cancel, which stayed the dialog's
    // default while Edit merely wore the frame.
    SetFocus(list);
    EXPECT_FALSE(isDefault(1));
    EXPECT_TRUE(isDefault(2));
    // Sent while the list has the focus, so the frame moves at once to button 1.
    SendMessage(d, DM_SETDEFID, 1, 0);
    EXPECT_TRUE(isDefault(1));
    EXPECT_FALSE(isDefault(2));
    // The key is addressed to the list, and the dialog turns it into a command from the default
    // button. The last command is the one checked, so earlier notifications do not matter.
    const MSG enter{list, WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
    EXPECT_TRUE(platform::core::DialogKeyHandled(d, enter));
    ASSERT_FALSE(Commands().empty());
    EXPECT_EQ(Commands().back().id, 1);
}

}  // namespace
