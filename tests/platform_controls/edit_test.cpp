// Edit fields: the limit refuses what does not fit, the program's text is never cut, and the
// editing keys.
#include "fixture.h"
#include "platform/controls/edit_model.h"

namespace {

using platform::controls::EditModel;

// Checks the editing rules twice: first on a bare EditModel, where calls return whether the edit
// was taken, then on EDIT windows driven by messages. The window tests add what the model alone
// cannot show, namely notifications, focus, mouse, painting and the Describe text. In both, the
// limit is tested against the length that typing would produce, while text set by the program
// bypasses it.
TEST(EditModel, TypingOverTheSelectionCountsTheFreedRoomAgainstTheLimit) {
    EditModel m;
    m.SetLimit(2);
    EXPECT_TRUE(m.Type('2'));
    EXPECT_TRUE(m.Type('5'));
    EXPECT_FALSE(m.Type('6'));
    EXPECT_EQ(m.Text(), "25");
    m.Select(0, 1);
    // Two characters less one selected plus one typed makes two, which still fits the limit of 2.
    EXPECT_TRUE(m.Type('3'));  // replaces the selected "2"
    EXPECT_EQ(m.Text(), "35");
    m.SelectAll();
    EXPECT_TRUE(m.Backspace());
    EXPECT_EQ(m.Text(), "");
    // With nothing selected and nothing before the caret there is nothing to remove, and the call
    // says so.
    EXPECT_FALSE(m.Backspace());
}

TEST(EditModel, TheProgramsTextIsKeptWholeAndTheLimitThenRefusesEveryCharacter) {
    EditModel m;
    m.SetLimit(3);
    m.SetText("123456");
    EXPECT_EQ(m.Text(), "123456");
    // Puts the caret at the end with no selection, so that the '7' would free no room and has to
    // be refused.
    m.End(false);
    EXPECT_FALSE(m.Type('7'));
    // Removing stays possible above the limit: six characters become five, though the limit is 3.
    EXPECT_TRUE(m.Backspace());
    EXPECT_EQ(m.Text(), "12345");
    // Zero means no limit and is read back as kNoLimit, not as 0.
    m.SetLimit(0);
    EXPECT_EQ(m.Limit(), EditModel::kNoLimit);
}

TEST(EditModel, CaretKeysAndDelete) {
    EditModel m;
    m.SetText("abcd");
    m.End(false);
    m.Left(false);
    // The argument tells whether the move extends the selection. From the end at 4, the plain Left
    // goes to 3 and this one to 2, so the selection runs from 2 to 3.
    m.Left(true);  // selects "c"
    EXPECT_EQ(m.SelectionStart(), 2u);
    EXPECT_EQ(m.SelectionEnd(), 3u);
    m.Right(false);  // collapses to the selection's end
    EXPECT_EQ(m.Caret(), 3u);
    // The caret is at 3, before "d", so that is the character removed; a second Delete finds
    // nothing after the caret.
    EXPECT_TRUE(m.Delete());
    EXPECT_EQ(m.Text(), "abc");
    EXPECT_FALSE(m.Delete());
    m.Home(false);
    m.Type('X');
    EXPECT_EQ(m.Text(), "Xabc");
}

TEST(EditModel, UpperCaseCoversTheWindows1252Letters) {
    struct Case {
        unsigned char in, out;
    };
    // Shifting a whole range by 0x20 would be wrong: 0xF7 is the division sign and stays, 0xDF has
    // no capital in this code page, 0xFF goes to 0x9F, and 0x9A goes down by 0x10.
    constexpr Case cases[] = {{'a', 'A'},   {'z', 'Z'},   {'1', '1'},   {0xE9, 0xC9},
                              {0xF7, 0xF7}, {0xFF, 0x9F}, {0x9A, 0x8A}, {0xDF, 0xDF}};
    for (const Case& c : cases) {
        EXPECT_EQ(
            static_cast<unsigned char>(platform::controls::UpperCase1252(static_cast<char>(c.in))),
            c.out)
            << static_cast<int>(c.in);
    }
}

class EditTest : public ControlsTest {};

TEST_F(EditTest, TypingPastTheLimitIsLostAndReported) {
    HWND d = Open({Control(110, "EDIT", "", WS_BORDER | WS_TABSTOP | ES_UPPERCASE)});
    HWND edit = GetDlgItem(d, 110);
    SendMessage(edit, EM_LIMITTEXT, 2, 0);
    EXPECT_EQ(Describe(edit), "edit \"\" limit=2");
    // The cast keeps a character above 0x7F from being sign-extended into the WPARAM where char is
    // signed.
    for (char c : std::string("2x7")) SendMessage(edit, WM_CHAR, static_cast<unsigned char>(c), 1);
    char text[16];
    GetWindowText(edit, text, sizeof text);
    EXPECT_STREQ(text, "2X");
    int changes = 0;
    int full = 0;
    // The comparisons add 0 or 1. "2" and "x" are taken and give two EN_CHANGE; the "7" is refused
    // and gives one EN_MAXTEXT.
    for (const Received& r : Commands()) {
        changes += r.code == EN_CHANGE;
        full += r.code == EN_MAXTEXT;
    }
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(full, 1);

    SendMessage(edit, WM_CHAR, '\b', 1);
    // The backspace has left room for one character, so it is not the limit that keeps the '\r'
    // out.
    SendMessage(edit, WM_CHAR, '\r', 1);  // control characters type nothing
    GetWindowText(edit, text, sizeof text);
    EXPECT_STREQ(text, "2");
}

TEST_F(EditTest, SetTextIsNotCutAndTheDefaultLimitShows) {
    HWND d = Open({Control(110, "EDIT", "start", WS_BORDER)});
    HWND edit = GetDlgItem(d, 110);
    EXPECT_EQ(Describe(edit), "edit \"start\" limit=32767");
    SendMessage(edit, EM_LIMITTEXT, 2, 0);
    SetWindowText(edit, "12345");
    EXPECT_EQ(Describe(edit), "edit \"12345\" limit=2");
    // With the caret at the end and nothing selected, the '6' replaces nothing, and five
    // characters are already over the limit of 2.
    SendMessage(edit, WM_KEYDOWN, VK_END, 0);
    SendMessage(edit, WM_CHAR, '6', 1);
    EXPECT_EQ(Describe(edit), "edit \"12345\" limit=2");
}

TEST_F(EditTest, FocusSelectsAllSoTypingReplacesAndTheMousePutsTheCaret) {
    HWND d = Open({Control(110, "EDIT", "", WS_BORDER | WS_TABSTOP, 4, 4, 80, 12),
                   Control(1, "BUTTON", "OK", WS_TABSTOP, 4, 30)});
    HWND edit = GetDlgItem(d, 110);
    SetWindowText(edit, "25");
    // The focus goes elsewhere first, so that the field really gains it on the next line.
    SetFocus(GetDlgItem(d, 1));
    SetFocus(edit);
    // EM_GETSEL packs the start in the low word and the end in the high word: 0 to 2 is the whole
    // of "25".
    EXPECT_EQ(SendMessage(edit, EM_GETSEL, 0, 0), static_cast<LRESULT>(MAKELONG(0, 2)));
    SendMessage(edit, WM_CHAR, '3', 1);
    EXPECT_EQ(Describe(edit), "edit \"3\" limit=32767");
    SendMessage(edit, WM_LBUTTONDOWN, 0, MAKELPARAM(1, 5));  // left of the first character
    SendMessage(edit, WM_CHAR, '1', 1);
    EXPECT_EQ(Describe(edit), "edit \"13\" limit=32767");
}

// A disabled field looks it: grey text on the face colour, its selection not shown.
TEST_F(EditTest, ADisabledFieldIsGreyTextOnTheFaceWithoutASelection) {
    HWND d = Open({Control(110, "EDIT", "", WS_BORDER | WS_TABSTOP, 4, 4, 100, 12)});
    HWND edit = GetDlgItem(d, 110);
    SetWindowText(edit, "Board meeting");
    // Without a selection made beforehand, finding no highlight colour further down would prove
    // nothing.
    SetFocus(edit);  // selects it all
    EnableWindow(edit, FALSE);
    platform::core::PaintNow(d);
    platform::gdi::Surface* surface = platform::core::WindowSurface(d);
    ASSERT_NE(surface, nullptr);
    RECT r;
    GetWindowRect(edit, &r);
    // GetWindowRect answers in screen coordinates while the surface is read from the dialog's
    // client origin, so that origin is subtracted for each pixel.
    POINT origin{0, 0};
    ClientToScreen(d, &origin);
    int face = 0;
    int grey = 0;
    int highlight = 0;
    int white = 0;
    // The margin of two pixels keeps the field's border out of the counts.
    for (int y = r.top + 2; y < r.bottom - 2; ++y) {
        for (int x = r.left + 2; x < r.right - 2; ++x) {
            const COLORREF c = surface->Pixel(x - origin.x, y - origin.y);
            face += c == GetSysColor(COLOR_BTNFACE);
            grey += c == GetSysColor(COLOR_GRAYTEXT);
            highlight += c == GetSysColor(COLOR_HIGHLIGHT);
            white += c == RGB(255, 255, 255);
        }
    }
    EXPECT_GT(face, 0);
    EXPECT_GT(grey, 0) << "the text is grey";
    EXPECT_EQ(highlight, 0) << "no selection";
    EXPECT_EQ(white, 0) << "no white ground";
}

}  // namespace
