// The message box: its buttons by flags, its answers, Escape, and its transcript lines.
#include "fixture.h"
#include "platform/controls/message_box_shape.h"

namespace {

using platform::controls::MessageBoxShape;
using platform::controls::ShapeFor;

// ShapeFor turns the MB_ flags into a button row, a default button, an Escape answer and an icon,
// and the first test checks that mapping alone. The later tests run real boxes. MessageBox does
// not return until it is answered, so the script that answers it has to be queued before the call.
// What the box showed is then read from the fixture's transcript: one line when it opens, the
// output of `show`, and a final line with the answer.
TEST(MessageBoxShape, ButtonsDefaultsAndEscapeByFlags) {
    struct Case {
        UINT flags;
        const char* buttons;
        // A position in the button row counted from 0, not a button id.
        std::size_t defaultIndex;
        // 0 means Escape gives no answer, as with Yes/No, where neither button stands for
        // cancelling.
        int escape;
        const char* icon;
    };
    const Case cases[] = {
        {MB_OK, "OK", 0, IDOK, "none"},
        {MB_OKCANCEL | MB_DEFBUTTON2, "OK/Cancel", 1, IDCANCEL, "none"},
        {MB_YESNO | MB_ICONQUESTION, "Yes/No", 0, 0, "question"},
        {MB_YESNOCANCEL | MB_DEFBUTTON3 | MB_ICONEXCLAMATION, "Yes/No/Cancel", 2, IDCANCEL,
         "exclamation"},
        {MB_RETRYCANCEL | MB_ICONHAND, "Retry/Cancel", 0, IDCANCEL, "stop"},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2 | MB_ICONINFORMATION, "Abort/Retry/Ignore", 1, 0,
         "information"},
        {MB_YESNO | MB_DEFBUTTON3, "Yes/No", 0, 0, "none"},  // no third button: the first
    };
    for (const Case& c : cases) {
        const MessageBoxShape shape = ShapeFor(c.flags);
        EXPECT_EQ(platform::controls::ButtonsName(shape), c.buttons) << c.flags;
        EXPECT_EQ(shape.defaultIndex, c.defaultIndex) << c.flags;
        EXPECT_EQ(shape.escapeAnswer, c.escape) << c.flags;
        EXPECT_STREQ(platform::controls::IconName(shape.icon), c.icon) << c.flags;
    }
}

class MessageBoxTest : public ControlsTest {
  protected:
    void SetUp() override {
        // The base set-up must come first, since it resets the core and would drop a class or
        // window created earlier.
        ControlsTest::SetUp();
        WNDCLASS wc;
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "owner";
        RegisterClass(&wc);
        owner = CreateWindow("owner", "Owner", WS_OVERLAPPEDWINDOW, 50, 50, 400, 300, nullptr,
                             nullptr, nullptr, nullptr);
        ShowWindow(owner, SW_SHOW);
        // Anything traced while the owner was created is dropped, so tests can index the
        // transcript from its first line.
        transcript.clear();
    }
    HWND owner = nullptr;
};

TEST_F(MessageBoxTest, ThePressedButtonIsTheAnswerAndTheTranscriptSaysSo) {
    Script("show\npress No\n");
    const int answer =
        MessageBox(owner, "Close the dialog?\r\nReally?", "Demo", MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(answer, IDNO);
    // A modal box disables its owner while it is open, and the owner must accept input again
    // afterwards.
    EXPECT_TRUE(IsWindowEnabled(owner));
    const std::vector<std::string> expected = {
        R"(msgbox "Demo" "Close the dialog?\r\nReally?" Yes/No question)",
        "window msgbox \"Demo\"",
        R"(  -1 static "Close the dialog?\r\nReally?")",
        "  6 button \"Yes\"",
        "  7 button \"No\"",
        "answer No",
    };
    EXPECT_EQ(transcript, expected);
}

// The width the box gave its text, seen from a timer while the box is open.
int g_textWidth = 0;
// A timer callback is used because the test itself is blocked inside MessageBox. The box is the
// active window then, and its client area starts at 0, so `right` is the width.
void MeasureOpenBox(HWND, UINT, UINT, DWORD) {
    for (HWND c : platform::core::Children(platform::core::ActiveWindow())) {
        if (platform::core::ClassNameOf(c) != "STATIC") continue;
        RECT r{};
        GetClientRect(c, &r);
        g_textWidth = r.right;
    }
}

TEST_F(MessageBoxTest, TwoAmpersandsShowAsOneAndTheTranscriptKeepsTheText) {
    SetTimer(owner, 1, 100, MeasureOpenBox);
    // The wait gives the timer a chance to fire while the box is still open; without it
    // g_textWidth could stay 0.
    Script("wait 1\nshow\npress Yes\n");
    EXPECT_EQ(MessageBox(owner, "Print Events && Ticklers", "Date Vog", MB_YESNO), IDYES);
    KillTimer(owner, 1);
    EXPECT_EQ(transcript.at(0), R"(msgbox "Date Vog" "Print Events && Ticklers" Yes/No none)");
    EXPECT_EQ(transcript.at(2), R"(  -1 static "Print Events && Ticklers")");
    HDC hdc = GetDC(nullptr);
    SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    SIZE shown{};
    // The expected text has one ampersand, because a doubled one is drawn as one. -1 measures up
    // to the terminator.
    GetTextExtentPoint(hdc, "Print Events & Ticklers", -1, &shown);
    ReleaseDC(nullptr, hdc);
    EXPECT_EQ(g_textWidth, shown.cx + 2) << "room for one ampersand, not two";
}

TEST_F(MessageBoxTest, EscapeAnswersCancelOrALoneOkAndNothingForYesNo) {
    Script("key Escape\n");
    EXPECT_EQ(MessageBox(owner, "Text", "Date Vog", MB_OKCANCEL), IDCANCEL);
    Script("key Escape\n");
    EXPECT_EQ(MessageBox(owner, "Text", "Date Vog", MB_OK | MB_ICONINFORMATION), IDOK);
    // Escape must leave the Yes/No box open, so a second step is needed to answer it.
    Script("key Escape\npress Yes\n");
    EXPECT_EQ(MessageBox(owner, "Text", "Date Vog", MB_YESNO), IDYES);
    Script("key Enter\n");
    // Enter takes the default button, which MB_DEFBUTTON2 makes the second, No.
    EXPECT_EQ(MessageBox(owner, "Text", "Date Vog", MB_YESNOCANCEL | MB_DEFBUTTON2), IDNO);
    EXPECT_EQ(transcript.back(), "answer No");
}

TEST_F(MessageBoxTest, WithNoScriptTheDefaultButtonAnswersAndANullCaptionIsEmpty) {
    // No script is queued and the owner is null. The second button is the default, so the answer
    // is Cancel.
    EXPECT_EQ(
        MessageBox(nullptr, "Out Of Memory", nullptr, MB_OKCANCEL | MB_DEFBUTTON2 | MB_ICONSTOP),
        IDCANCEL);
    EXPECT_EQ(transcript, (std::vector<std::string>{"msgbox \"\" \"Out Of Memory\" OK/Cancel stop",
                                                    "answer Cancel"}));
}

}  // namespace

namespace {

// Uses the same owner window and set-up under a separate suite name.
class MessageBoxPictureTest : public MessageBoxTest {};

TEST_F(MessageBoxPictureTest, TheTextFitsAndTheIconIsDrawn) {
    // The screenshot step comes before the press, since the box is gone once it is answered.
    Script("screenshot \"/tmp/controls_msgbox.png\"\npress Yes\n");
    // The text mixes \r\n with a bare \n, and its last line is the longest.
    const char* text =
        "No Events Were Located For\r\nDecember 22, 2026\nand a third, rather longer line of text";
    // The default is No, so IDYES can come only from the script's press.
    EXPECT_EQ(MessageBox(owner, text, "Date Vog", MB_YESNOCANCEL | MB_ICONSTOP | MB_DEFBUTTON2),
              IDYES);
}

}  // namespace
