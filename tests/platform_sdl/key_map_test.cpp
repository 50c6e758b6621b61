// Keys and typed text: virtual keys, and Windows-1252 characters with the others refused.
#include <gtest/gtest.h>

#include "platform/backend/sdl/key_map.h"

using namespace platform::sdl;

// SDL's letter keycodes are lower-case ASCII while virtual keys are the capitals, so SDLK_a must
// become 'A'. Left and right modifiers and both Enter keys fold into one code, and 0 stands for a
// key with no mapping.
TEST(KeyMap, VirtualKeys) {
    struct Case {
        SDL_Keycode key;
        UINT vk;
    };
    const Case cases[] = {
        {SDLK_a, 'A'},
        {SDLK_z, 'Z'},
        {SDLK_0, '0'},
        {SDLK_KP_7, '7'},
        {SDLK_F1, VK_F1},
        {SDLK_F10, VK_F10},
        {SDLK_RETURN, VK_RETURN},
        {SDLK_KP_ENTER, VK_RETURN},
        {SDLK_ESCAPE, VK_ESCAPE},
        {SDLK_TAB, VK_TAB},
        {SDLK_PAGEUP, VK_PRIOR},
        {SDLK_PAGEDOWN, VK_NEXT},
        {SDLK_UP, VK_UP},
        {SDLK_SPACE, VK_SPACE},
        {SDLK_LSHIFT, VK_SHIFT},
        {SDLK_RCTRL, VK_CONTROL},
        {SDLK_LALT, VK_MENU},
        {SDLK_BACKSPACE, VK_BACK},
        // A period is not VK_DELETE, although its ASCII code is.
        {SDLK_PERIOD, 0xBE},
        {SDLK_CAPSLOCK, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(VirtualKeyOf(c.key), c.vk) << SDL_GetKeyName(c.key);
}

TEST(KeyMap, TypedTextIsWindows1252WhereItCanBeAndCodePointsElsewhere) {
    using Chars = std::vector<TypedChar>;
    EXPECT_EQ(TypedChars("a"), (Chars{{WM_CHAR, 'a'}}));
    EXPECT_EQ(TypedChars("\xC3\xA9"), (Chars{{WM_CHAR, 0xE9}}));                // é
    // The euro sign is U+20AC but sits at 0x80 in Windows-1252, so the code point can't simply be
    // cut to a byte.
    EXPECT_EQ(TypedChars("\xE2\x82\xAC"), (Chars{{WM_CHAR, 0x80}}));            // €
    EXPECT_EQ(TypedChars("\xD0\xB6"), (Chars{{WM_UNICHAR, 0x436}}));            // Cyrillic
    EXPECT_EQ(TypedChars("\xF0\x9F\x98\x80"), (Chars{{WM_UNICHAR, 0x1F600}}));  // emoji
    // A hex escape swallows every hex digit after it. The 'y' ends \x83 here; a letter from a to f
    // would have joined it.
    EXPECT_EQ(TypedChars("x\xE2\x98\x83y"),
              (Chars{{WM_CHAR, 'x'}, {WM_UNICHAR, 0x2603}, {WM_CHAR, 'y'}}));  // a snowman
    EXPECT_TRUE(TypedChars("\x7F\x01").empty());                               // controls
    EXPECT_TRUE(TypedChars("\xC3").empty());                                   // cut short
}

// The second argument picks the capital. A key without a character gives nullopt, whereas
// ControlCharOf answers 0 for a key it has no character for.
TEST(KeyMap, AltCharacters) {
    EXPECT_EQ(AltCharOf(SDLK_x, false), 'x');
    EXPECT_EQ(AltCharOf(SDLK_x, true), 'X');
    EXPECT_EQ(AltCharOf(SDLK_F4, false), std::nullopt);
    EXPECT_EQ(ControlCharOf(VK_BACK), '\b');
    EXPECT_EQ(ControlCharOf(VK_RETURN), 0);
}
