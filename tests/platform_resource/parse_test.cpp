// Reading each kind of resource from a script.
#include <gtest/gtest.h>

#include "platform/resource/names.h"
#include "platform/resource/resource.h"
#include "platform/win.h"

using namespace platform::resource;

namespace {

// Parses literal scripts and compares the resulting Script field by field, one test for each kind
// of resource and one for text encoding. The tests get their Script through this helper, which
// reports a parse error with its line and then returns an empty Script, because a gtest ASSERT
// cannot be used in a function that returns a value. A test therefore goes on after a failed
// parse, and must assert the size of a vector before indexing into it. Entries are expected in the
// order in which the script gives them.
Script MustParse(std::string_view text) {
    ParseError error;
    auto script = Parse(text, &error);
    EXPECT_TRUE(script) << "line " << error.line << ": " << error.message;
    return script ? std::move(*script) : Script{};
}

TEST(ParseDialog, ReadsEveryField) {
    const Script script = MustParse(R"(# a comment line

DIALOG DLG_SHOWDATE 20 -4 200 120   # trailing comment
  CAPTION "Café \"#1\"\t\\"
  FONT 9 "Terminal"
  STYLE DS_MODALFRAME WS_CAPTION WS_SYSMENU 0x100
  CLASS "MyDlg"
  CONTROL 204 "CclStatic" "" 10 10 150 12 SS_LEFT SS_NOPREFIX
  CONTROL -1 "CclShade" "" 0 80 200 2 BSS_HDIP
  CONTROL 1 "CclBtn" "OK" 10 90 40 20 BS_DEFPUSHBUTTON WS_TABSTOP
  CONTROL 302 "LISTBOX" "" 5 20 190 60 LBS_NOTIFY LBS_HASSTRINGS LBS_NOINTEGRALHEIGHT WS_VSCROLL
END
DIALOG 7 0 0 10 10
END
)");
    // The script is a raw string, so the backslashes in the caption reach the parser as written
    // and the parser has to decode them. The # inside the quotes must not start a comment, while
    // the one after the dialog's size does.
    ASSERT_EQ(script.dialogs.size(), 2u);
    const DialogTemplate& d = script.dialogs[0];
    EXPECT_EQ(d.name, "DLG_SHOWDATE");
    // The two UTF-8 bytes of é have become the single byte E9.
    EXPECT_EQ(d.caption, "Caf\xE9 \"#1\"\t\\");
    EXPECT_EQ(d.fontPoints, 9);
    EXPECT_EQ(d.fontFace, "Terminal");
    // A STYLE line may mix names and plain numbers; all of them are combined into one value.
    EXPECT_EQ(d.style, DS_MODALFRAME | WS_CAPTION | WS_SYSMENU | 0x100u);
    EXPECT_EQ(d.className, "MyDlg");
    EXPECT_EQ(d.x, 20);
    EXPECT_EQ(d.y, -4);
    EXPECT_EQ(d.cx, 200);
    EXPECT_EQ(d.cy, 120);
    ASSERT_EQ(d.controls.size(), 4u);
    const ControlTemplate& button = d.controls[2];
    EXPECT_EQ(button.id, 1);
    EXPECT_EQ(button.className, "CclBtn");
    EXPECT_EQ(button.text, "OK");
    EXPECT_EQ(button.x, 10);
    EXPECT_EQ(button.y, 90);
    EXPECT_EQ(button.cx, 40);
    EXPECT_EQ(button.cy, 20);
    EXPECT_EQ(button.style, BS_DEFPUSHBUTTON | WS_TABSTOP);
    // SS_LEFT is zero, so SS_NOPREFIX is all that remains of the two styles.
    EXPECT_EQ(d.controls[0].style, SS_NOPREFIX);
    // Control ids are signed: -1 must come back as -1, not as 65535.
    EXPECT_EQ(d.controls[1].id, -1);
    EXPECT_EQ(d.controls[1].style, BSS_HDIP);
    EXPECT_EQ(d.controls[3].style, LBS_NOTIFY | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT | WS_VSCROLL);

    // What is left out keeps its default: the library's dialog class, no style, the system font.
    const DialogTemplate& plain = script.dialogs[1];
    // A dialog named by a number is stored under the text of that number.
    EXPECT_EQ(plain.name, "7");
    EXPECT_EQ(plain.className, "CclDlg");
    EXPECT_EQ(plain.style, 0u);
    EXPECT_EQ(plain.fontPoints, 0);
    EXPECT_TRUE(plain.caption.empty());
    EXPECT_TRUE(plain.controls.empty());
}

TEST(ParseText, ConvertsUtf8ToWindows1252AndReadsAnyLineEnding) {
    // The euro sign and curly quotes sit in 1252's 0x80-0x9F block; CRLF and a BOM are accepted.
    const Script script = MustParse(
        "\xEF\xBB\xBF"
        "DIALOG D 0 0 1 1\r\n"
        "  CAPTION \"\xE2\x82\xAC \xE2\x80\x9Cq\xE2\x80\x9D \xC3\xBF\"\r\n"
        "END\r\n");
    // Were the byte order mark not skipped, it would stick to the word DIALOG and the script would
    // not parse.
    ASSERT_EQ(script.dialogs.size(), 1u);
    // Each character becomes one byte: E2 82 AC turns into 80, the two quotes into 93 and 94, and
    // C3 BF into FF, the top of the range.
    EXPECT_EQ(script.dialogs[0].caption, "\x80 \x93q\x94 \xFF");
}

TEST(ParseMenu, ReadsNestedPopupsSeparatorsAndFlags) {
    const Script script = MustParse(R"(
MENU AMENU
  POPUP "&File"
    POPUP "&Events"
      ITEM "&Add Event...\tF2" 1
      ITEM "&Edit Event..." 4 GRAYED
    END
    SEPARATOR
    ITEM "E&xit" 99 CHECKED GRAYED
  END
  POPUP "&Options" DISABLED
  END
  ITEM "&Help!" 98 HELP
  ITEM "&Job!" 39
END
)");
    ASSERT_EQ(script.menus.size(), 1u);
    const MenuTemplate& menu = script.menus[0];
    EXPECT_EQ(menu.name, "AMENU");
    // Only the outermost level is counted here: File, Options, Help and Job. What stands between a
    // POPUP and its own END lies in that popup's items.
    ASSERT_EQ(menu.items.size(), 4u);

    const MenuItemTemplate& file = menu.items[0];
    EXPECT_EQ(file.text, "&File");
    EXPECT_EQ(file.flags, MF_POPUP);
    // A popup has no command of its own, so its id stays 0.
    EXPECT_EQ(file.id, 0u);
    ASSERT_EQ(file.items.size(), 3u);
    const MenuItemTemplate& events = file.items[0];
    EXPECT_EQ(events.flags, MF_POPUP);
    ASSERT_EQ(events.items.size(), 2u);
    // The script spells the tab as a backslash and a t; the parsed text holds a real tab, which
    // parts the label from its shortcut.
    EXPECT_EQ(events.items[0].text, "&Add Event...\tF2");
    EXPECT_EQ(events.items[0].id, 1u);
    EXPECT_EQ(events.items[0].flags, 0u);
    EXPECT_EQ(events.items[1].flags, MF_GRAYED);
    EXPECT_EQ(file.items[1].flags, MF_SEPARATOR);
    EXPECT_TRUE(file.items[1].text.empty());
    EXPECT_EQ(file.items[1].id, 0u);
    EXPECT_EQ(file.items[2].id, 99u);
    EXPECT_EQ(file.items[2].flags, MF_CHECKED | MF_GRAYED);

    EXPECT_EQ(menu.items[1].flags, MF_POPUP | MF_DISABLED);
    // An empty popup is accepted. MF_POPUP still tells it from a command, although it has no
    // items.
    EXPECT_TRUE(menu.items[1].items.empty());
    EXPECT_EQ(menu.items[2].flags, MF_HELP);
    EXPECT_EQ(menu.items[2].id, 98u);
    EXPECT_EQ(menu.items[3].text, "&Job!");
}

TEST(ParseAccelerators, ReadsVirtualKeysModifiersAndCharacters) {
    const Script script = MustParse(R"(
ACCELERATORS VOGACC
  F1 98
  F2 46 SHIFT
  VK_F10 39
  RETURN 5 CONTROL ALT
  "x" 99 ALT
  "+" 7
END
)");
    ASSERT_EQ(script.accelerators.size(), 1u);
    const auto& e = script.accelerators[0].entries;
    EXPECT_EQ(script.accelerators[0].name, "VOGACC");
    // The loop below indexes expected by the size of e, so the two must have the same six rows.
    ASSERT_EQ(e.size(), 6u);
    struct Expected {
        unsigned key, command, flags;
    };
    // A key given by name, with or without the VK_ prefix, sets FVIRTKEY. A quoted character is
    // stored as its own code without that flag, and gets no modifier that the script does not
    // state: "+" has flags 0.
    const Expected expected[] = {
        {VK_F1, 98, FVIRTKEY},  {VK_F2, 46, FVIRTKEY | FSHIFT},
        {VK_F10, 39, FVIRTKEY}, {VK_RETURN, 5, FVIRTKEY | FCONTROL | FALT},
        {'x', 99, FALT},        {'+', 7, 0},
    };
    for (std::size_t i = 0; i < e.size(); ++i) {
        EXPECT_EQ(e[i].key, expected[i].key) << i;
        EXPECT_EQ(e[i].command, expected[i].command) << i;
        EXPECT_EQ(e[i].flags, expected[i].flags) << i;
    }
}

TEST(ParseImage, ReadsThePaletteAndTransparency) {
    std::string icon = "ICON BIRTHDAY\n";
    icon += "  0123456789abcdefABCDEF..........   # the palette, upper case too\n";
    // These 31 rows and the palette row above make the 32 that an icon has; its header line gives
    // no size, unlike that of a bitmap.
    for (int row = 1; row < 32; ++row) icon += std::string(32, row % 2 ? '.' : 'f') + "\n";
    icon += "END\nBITMAP 0x4B5 3 2\n  c00\n  09e\nEND\n";
    const Script script = MustParse(icon);
    ASSERT_EQ(script.images.size(), 2u);

    const ImageTemplate& i = script.images[0];
    EXPECT_EQ(i.name, "BIRTHDAY");
    EXPECT_TRUE(i.isIcon);
    EXPECT_EQ(i.width, 32);
    EXPECT_EQ(i.height, 32);
    ASSERT_EQ(i.pixels.size(), 32u * 32u);
    // A digit in a row is an index into this table. The top byte is FF in all sixteen entries,
    // whereas a dot gives a pixel that is zero throughout.
    constexpr std::uint32_t kPalette[16] = {
        0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080,
        0xFF008080, 0xFFC0C0C0, 0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00,
        0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF,
    };
    for (std::size_t c = 0; c < 16; ++c) EXPECT_EQ(i.pixels[c], kPalette[c]) << c;
    // Columns 16 to 21 hold the capitals A to F, which must select entries 10 to 15 just as the
    // small letters do.
    for (std::size_t c = 0; c < 6; ++c) EXPECT_EQ(i.pixels[16 + c], kPalette[10 + c]) << c;
    // Column 22 is the first dot after the 22 digits.
    EXPECT_EQ(i.pixels[22], 0x00000000u);
    EXPECT_EQ(i.pixels[32], 0x00000000u);      // row 1 is transparent
    EXPECT_EQ(i.pixels[64 + 5], 0xFFFFFFFFu);  // row 2 is white

    // A numeric name is kept as its decimal text, however it was written.
    const ImageTemplate& b = script.images[1];
    // 0x4B5 is 4 * 256 + 11 * 16 + 5 = 1205.
    EXPECT_EQ(b.name, "1205");
    EXPECT_FALSE(b.isIcon);
    EXPECT_EQ(b.width, 3);
    EXPECT_EQ(b.height, 2);
    // Pixels are stored row by row from the top: c, 0, 0 and then 0, 9, e.
    const std::vector<std::uint32_t> pixels = {0xFF0000FF, 0xFF000000, 0xFF000000,
                                               0xFF000000, 0xFFFF0000, 0xFF00FFFF};
    EXPECT_EQ(b.pixels, pixels);
}

TEST(ParseScript, KeepsTheKindsApartAndInOrder) {
    const Script script = MustParse(R"(
DIALOG SAME 0 0 1 1
END
MENU SAME
END
ACCELERATORS SAME
END
BITMAP 01205 1 1
  0
END
BITMAP 2205 1 1
  0
END
)");
    // The name SAME is used by three kinds at once without a clash, since each kind has its own
    // list.
    EXPECT_EQ(script.dialogs.size(), 1u);
    EXPECT_EQ(script.menus.size(), 1u);
    EXPECT_EQ(script.accelerators.size(), 1u);
    ASSERT_EQ(script.images.size(), 2u);
    // The leading zero is dropped and does not mean octal, which would have given 645.
    EXPECT_EQ(script.images[0].name, "1205");
    EXPECT_EQ(script.images[1].name, "2205");
}

}  // namespace
