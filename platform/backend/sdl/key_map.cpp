/*
 * Turns SDL keys and typed text into the codes that Windows messages carry. A key goes through
 * VirtualKeyOf, whose result is the kind of value ControlCharOf and IsModifierKey test, while
 * AltCharOf works on the SDL key itself. Text takes a separate path: TypedChars has CodePoints
 * decode the UTF-8, drops control characters and picks a message for each character left. The
 * functions keep no state between calls.
 */
#include "platform/backend/sdl/key_map.h"

#include <array>
#include <cctype>

#include "platform/system/codepage.h"

namespace platform::sdl {

namespace {

struct KeyEntry {
    SDL_Keycode key;
    UINT vk;
};

// Punctuation keys get the virtual keys Windows gives them on a US layout.
constexpr UINT kVkSemicolon = 0xBA;
constexpr UINT kVkEquals = 0xBB;
constexpr UINT kVkComma = 0xBC;
constexpr UINT kVkMinus = 0xBD;
constexpr UINT kVkPeriod = 0xBE;
constexpr UINT kVkSlash = 0xBF;
constexpr UINT kVkBackquote = 0xC0;
constexpr UINT kVkLeftBracket = 0xDB;
constexpr UINT kVkBackslash = 0xDC;
constexpr UINT kVkRightBracket = 0xDD;
constexpr UINT kVkQuote = 0xDE;

// Keys that VirtualKeyOf does not compute by arithmetic, searched from front to back. Left and
// right modifiers share one virtual key, as do Return and keypad Enter, so the mapping cannot be
// reversed.
constexpr std::array kKeys{
    KeyEntry{SDLK_BACKSPACE, VK_BACK},
    KeyEntry{SDLK_TAB, VK_TAB},
    KeyEntry{SDLK_RETURN, VK_RETURN},
    KeyEntry{SDLK_KP_ENTER, VK_RETURN},
    KeyEntry{SDLK_ESCAPE, VK_ESCAPE},
    KeyEntry{SDLK_SPACE, VK_SPACE},
    KeyEntry{SDLK_PAGEUP, VK_PRIOR},
    KeyEntry{SDLK_PAGEDOWN, VK_NEXT},
    KeyEntry{SDLK_END, VK_END},
    KeyEntry{SDLK_HOME, VK_HOME},
    KeyEntry{SDLK_LEFT, VK_LEFT},
    KeyEntry{SDLK_UP, VK_UP},
    KeyEntry{SDLK_RIGHT, VK_RIGHT},
    KeyEntry{SDLK_DOWN, VK_DOWN},
    KeyEntry{SDLK_DELETE, VK_DELETE},
    KeyEntry{SDLK_LSHIFT, VK_SHIFT},
    KeyEntry{SDLK_RSHIFT, VK_SHIFT},
    KeyEntry{SDLK_LCTRL, VK_CONTROL},
    KeyEntry{SDLK_RCTRL, VK_CONTROL},
    KeyEntry{SDLK_LALT, VK_MENU},
    KeyEntry{SDLK_RALT, VK_MENU},
    KeyEntry{SDLK_F1, VK_F1},
    KeyEntry{SDLK_F2, VK_F2},
    KeyEntry{SDLK_F3, VK_F3},
    KeyEntry{SDLK_F4, VK_F4},
    KeyEntry{SDLK_F5, VK_F5},
    KeyEntry{SDLK_F6, VK_F6},
    KeyEntry{SDLK_F7, VK_F7},
    KeyEntry{SDLK_F8, VK_F8},
    KeyEntry{SDLK_F9, VK_F9},
    KeyEntry{SDLK_F10, VK_F10},
    KeyEntry{SDLK_F11, VK_F11},
    KeyEntry{SDLK_F12, VK_F12},
    KeyEntry{SDLK_SEMICOLON, kVkSemicolon},
    KeyEntry{SDLK_EQUALS, kVkEquals},
    KeyEntry{SDLK_COMMA, kVkComma},
    KeyEntry{SDLK_MINUS, kVkMinus},
    KeyEntry{SDLK_PERIOD, kVkPeriod},
    KeyEntry{SDLK_SLASH, kVkSlash},
    KeyEntry{SDLK_BACKQUOTE, kVkBackquote},
    KeyEntry{SDLK_LEFTBRACKET, kVkLeftBracket},
    KeyEntry{SDLK_BACKSLASH, kVkBackslash},
    KeyEntry{SDLK_RIGHTBRACKET, kVkRightBracket},
    KeyEntry{SDLK_QUOTE, kVkQuote},
};

constexpr char32_t kFirstPrintable = 0x20;
constexpr char32_t kDelete = 0x7F;

}  // namespace

UINT VirtualKeyOf(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<UINT>('A' + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<UINT>(key);
    // SDL numbers the keypad digits 1 to 9 and then 0, so zero needs its own test below. The
    // result is the same as for the top row: keypad 3 gives '1' + 2 = '3'.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return static_cast<UINT>('1' + (key - SDLK_KP_1));
    if (key == SDLK_KP_0) return '0';
    for (const KeyEntry& e : kKeys) {
        if (e.key == key) return e.vk;
    }
    return 0;
}

unsigned char ControlCharOf(UINT virtualKey) {
    return virtualKey == VK_BACK ? '\b' : 0;
}

bool IsModifierKey(UINT virtualKey) {
    return virtualKey == VK_SHIFT || virtualKey == VK_CONTROL || virtualKey == VK_MENU;
}

// Digits ignore `shifted`, so Shift+1 still gives '1', while Q gives 'q' or 'Q'. Other keys give
// no character.
std::optional<unsigned char> AltCharOf(SDL_Keycode key, bool shifted) {
    if (key >= SDLK_a && key <= SDLK_z) {
        const auto lower = static_cast<unsigned char>('a' + (key - SDLK_a));
        return shifted ? static_cast<unsigned char>(std::toupper(lower)) : lower;
    }
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<unsigned char>(key);
    return std::nullopt;
}

std::vector<char32_t> CodePoints(std::string_view utf8) {
    std::vector<char32_t> out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        int length = 0;
        char32_t cp = 0;
        if (lead < 0x80) {
            length = 1;
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            cp = lead & 0x1Fu;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            cp = lead & 0x0Fu;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            cp = lead & 0x07u;
        } else {
            // A continuation byte (0x80 to 0xBF) or a byte from 0xF8 up cannot start a sequence,
            // so it is skipped alone.
            ++i;
            continue;
        }
        // Keeps the reads below inside the view.
        if (i + static_cast<std::size_t>(length) > utf8.size()) break;
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            // Each continuation byte adds its low six bits: for C3 A9 the lead gives 3, then 3 *
            // 64 + 0x29 = 0xE9.
            cp = (cp << 6) | (next & 0x3Fu);
        }
        if (valid) {
            out.push_back(cp);
            i += static_cast<std::size_t>(length);
        } else {
            // Steps over the lead byte alone, so the byte that broke the sequence is tried as a
            // new start: E2 41 42 still yields 'A' and 'B'.
            ++i;
        }
    }
    return out;
}

std::vector<TypedChar> TypedChars(std::string_view utf8) {
    std::vector<TypedChar> out;
    for (char32_t cp : CodePoints(utf8)) {
        if (cp < kFirstPrintable || cp == kDelete) continue;
        if (const auto ch = codepage::FromCodePoint(cp)) {
            // Going through unsigned char keeps bytes from 0x80 up from being sign-extended in the
            // WPARAM: U+00E9 is sent as 0xE9.
            out.push_back({WM_CHAR, static_cast<unsigned char>(*ch)});
        } else {
            out.push_back({WM_UNICHAR, static_cast<WPARAM>(cp)});
        }
    }
    return out;
}

}  // namespace platform::sdl
