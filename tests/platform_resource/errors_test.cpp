// A broken script is refused with the line of the fault and a message that names it.
#include <gtest/gtest.h>

#include <string>

#include "platform/resource/resource.h"

using namespace platform::resource;

namespace {

// One broken script and the report it must give. `line` counts from 1 in `text`, and `what` only
// labels a failure.
struct Case {
    const char* what;
    std::string text;
    int line;
    const char* message;  // a part of the expected message
};

std::string Bitmap(int width, const std::string& rows) {
    return "BITMAP 1 " + std::to_string(width) + " 2\n" + rows + "END\n";
}

std::string IconWithRows(int rows) {
    std::string text = "ICON I\n";
    for (int i = 0; i < rows; ++i) text += std::string(32, '.') + "\n";
    return text + "END\n";
}

const Case kCases[] = {
    {"unknown style", "DIALOG D 0 0 1 1\n  STYLE WS_CAPTION WS_BOGUS\nEND\n", 2,
     "unknown style WS_BOGUS"},
    {"unknown control style", "DIALOG D 0 0 1 1\nCONTROL 1 \"CclBtn\" \"\" 0 0 1 1 BS_NONE\nEND\n",
     2, "unknown style BS_NONE"},
    {"pixel row too narrow", Bitmap(3, "000\n00\n"), 3, "2 characters wide, expected 3"},
    {"pixel row too wide", Bitmap(2, "000\n00\n"), 2, "3 characters wide, expected 2"},
    {"too few rows", Bitmap(2, "00\n"), 3, "1 pixel rows, expected 2"},
    {"too many rows", Bitmap(2, "00\n00\n00\n"), 4, "more than 2 pixel rows"},
    {"icon short of rows", IconWithRows(31), 33, "31 pixel rows, expected 32"},
    {"bad pixel", Bitmap(2, "00\n0g\n"), 3, "'g' is not a pixel"},
    {"transparent bitmap", Bitmap(2, "00\n.0\n"), 3, "icons only"},
    {"unterminated string", "\nDIALOG D 0 0 1 1\n  CAPTION \"Event\nEND\n", 3,
     "unterminated string"},
    {"string ending in a backslash", "DIALOG D 0 0 1 1\nCAPTION \"a\\\nEND\n", 2,
     "unterminated string"},
    {"unknown escape", "DIALOG D 0 0 1 1\nCAPTION \"a\\q\"\nEND\n", 2, "unknown escape \\q"},
    {"duplicate dialog", "DIALOG D 0 0 1 1\nEND\n\nDIALOG d 0 0 1 1\nEND\n", 4,
     "duplicate dialog name d"},
    {"duplicate image across kinds", IconWithRows(32) + "BITMAP I 1 1\n0\nEND\n", 35,
     "duplicate image name I"},
    {"duplicate numeric name", "BITMAP 1205 1 1\n0\nEND\nBITMAP 0x4b5 1 1\n0\nEND\n", 4,
     "duplicate image name 1205"},
    {"character outside 1252", "MENU M\n  ITEM \"\xE4\xB8\xAD\" 1\nEND\n", 2,
     "U+4E2D in a string is not in Windows-1252"},
    {"Latin Extended-A outside 1252", "MENU M\n  ITEM \"\xC4\x80\" 1\nEND\n", 2, "U+0100"},
    {"malformed UTF-8", "MENU M\n  ITEM \"\xC3(\" 1\nEND\n", 2, "not valid UTF-8"},
    {"overlong UTF-8", "MENU M\n  ITEM \"\xC0\xA2\" 1\nEND\n", 2, "not valid UTF-8"},
    {"missing END", "DIALOG D 0 0 1 1\nCAPTION \"x\"\n", 1, "DIALOG D is not closed with END"},
    {"popup without END", "MENU M\nPOPUP \"&File\"\nITEM \"a\" 1\nEND\n", 1,
     "MENU M is not closed"},
    {"statement inside a block", "DIALOG D 0 0 1 1\nMENU M\nEND\n", 2, "END missing?"},
    {"unknown statement", "\n\nWINDOW W\n", 3, "unknown statement WINDOW"},
    {"unknown dialog statement", "DIALOG D 0 0 1 1\nBUTTON 1\nEND\n", 2,
     "unknown dialog statement BUTTON"},
    {"caption twice", "DIALOG D 0 0 1 1\nCAPTION \"a\"\nCAPTION \"b\"\nEND\n", 3, "given twice"},
    {"missing field", "DIALOG D 0 0 1\nEND\n", 1, "missing height"},
    {"text where a number goes", "DIALOG D 0 0 1 x1\nEND\n", 1, "expected a number for height"},
    {"negative width", "DIALOG D 0 0 -1 1\nEND\n", 1, "width -1 is out of range"},
    {"unquoted caption", "DIALOG D 0 0 1 1\nCAPTION Event\nEND\n", 2, "quoted string"},
    {"extra field", "DIALOG D 0 0 1 1 5\nEND\n", 1, "unexpected 5"},
    {"numeric name out of range", "MENU 70000\nEND\n", 1, "out of range [1, 65535]"},
    {"bad name", "MENU A-B\nEND\n", 1, "neither an identifier nor a number"},
    {"unknown menu flag", "MENU M\nITEM \"a\" 1 BOLD\nEND\n", 2, "unknown menu flag BOLD"},
    {"command out of range", "MENU M\nITEM \"a\" 65536\nEND\n", 2, "out of range"},
    {"unknown key", "ACCELERATORS A\nF13 1\nEND\n", 2, "unknown key F13"},
    {"modifier keys are flags", "ACCELERATORS A\nSHIFT 1\nEND\n", 2, "unknown key SHIFT"},
    {"long character key", "ACCELERATORS A\n\"xy\" 1 ALT\nEND\n", 2, "one character"},
    {"shift on a character", "ACCELERATORS A\n\"x\" 1 SHIFT\nEND\n", 2, "virtual keys only"},
    {"unknown modifier", "ACCELERATORS A\nF2 1 META\nEND\n", 2, "unknown modifier META"},
    {"key given twice", "ACCELERATORS A\nF2 1\nF2 2 SHIFT\nF2 3\nEND\n", 4, "given twice"},
    {"command name not in the script", "COMMANDS C\nCM_A 1\nEND\nMENU M\nITEM \"a\" CM_B\nEND\n", 5,
     "unknown command CM_B"},
    {"control name twice",
     "DIALOG D 0 0 1 1\nCONTROL 1 X \"E\" \"\" 0 0 1 1\nCONTROL 2 x \"E\" \"\" 0 0 1 1\nEND\n", 3,
     "duplicate control name x"},
    {"control number named twice",
     "DIALOG D 0 0 1 1\nCONTROL 1 X \"E\" \"\" 0 0 1 1\nCONTROL 1 Y \"E\" \"\" 0 0 1 1\nEND\n", 3,
     "control 1 is named twice, X and Y"},
    {"bad control name", "DIALOG D 0 0 1 1\nCONTROL 1 9X \"E\" \"\" 0 0 1 1\nEND\n", 2,
     "control name 9X is not an identifier"},
};

TEST(ParseErrors, NameTheLineAndTheFault) {
    for (const Case& c : kCases) {
        // A fresh error for each case, so that no line or message is carried over from the one
        // before.
        ParseError error;
        // EXPECT rather than ASSERT, so one failing case does not hide the rest; `what` tells them
        // apart.
        EXPECT_FALSE(Parse(c.text, &error)) << c.what;
        EXPECT_EQ(error.line, c.line) << c.what << ": " << error.message;
        EXPECT_NE(error.message.find(c.message), std::string::npos)
            << c.what << ": got \"" << error.message << "\"";
    }
}

// A script registered at run time is read block by block: each fault is reported as the whole
// parse reports it, when the block is looked up (or, outside any block, when the script is
// first searched).
TEST(ParseErrors, AreTheSameWhenTheBlockIsLookedUp) {
    for (const Case& c : kCases) {
        // The cases share the file name and most block names, so the previous script has to go
        // first or its blocks would answer the lookups.
        ClearScripts();
        // Capturing starts before the script is registered, so that a report is caught whether it
        // comes then or at a lookup.
        testing::internal::CaptureStderr();
        RegisterScript("case.rc", c.text);
        // Tries each name as each kind of block, 20 lookups in all, because a case does not say
        // which block is broken. Most of them find nothing, and the results are ignored: only the
        // messages matter.
        for (const char* name : {"D", "M", "A", "I", "1"}) {
            FindDialog(name);
            FindMenu(name);
            FindAccelerators(name);
            FindImage(name);
        }
        const std::string messages = testing::internal::GetCapturedStderr();
        const std::string where = "resource script case.rc:" + std::to_string(c.line) + ": ";
        const std::size_t at = messages.find(where);
        EXPECT_NE(at, std::string::npos) << c.what << ": got \"" << messages << "\"";
        // A failed EXPECT does not leave the loop, and substr would throw if started at npos.
        if (at == std::string::npos) continue;
        // Cut at the end of the line, so the message must stand beside the expected line number
        // and not in some other report.
        const std::string line = messages.substr(at, messages.find('\n', at) - at);
        EXPECT_NE(line.find(c.message), std::string::npos) << c.what << ": got \"" << line << "\"";
    }
    // Takes out the script of the last case, which would otherwise answer lookups in later tests.
    ClearScripts();
}

// The error is an optional extra: the script is still refused when the caller passes nowhere to
// put the reason.
TEST(ParseErrors, ANullErrorPointerIsAllowed) {
    EXPECT_FALSE(Parse("JUNK\n", nullptr));
}

}  // namespace
