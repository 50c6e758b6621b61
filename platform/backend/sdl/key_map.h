// From SDL's keys and text to the virtual keys and Windows-1252 characters the program expects.
#pragma once

#include <SDL.h>

#include <optional>
#include <string_view>
#include <vector>

#include "platform/win.h"

namespace platform::sdl {

// The virtual key of an SDL key: letters and digits as their upper-case ASCII, VK_ constants
// for the rest; 0 for keys the program never hears of.
UINT VirtualKeyOf(SDL_Keycode key);
// Keys whose press types a control character (Backspace types '\b'); 0 for the others.
unsigned char ControlCharOf(UINT virtualKey);
bool IsModifierKey(UINT virtualKey);  // Shift, Control, Alt
// What an Alt+key press types when SDL gave no text for it: the letter or digit itself.
std::optional<unsigned char> AltCharOf(SDL_Keycode key, bool shifted);

// The code points of a UTF-8 text; a malformed sequence is dropped.
std::vector<char32_t> CodePoints(std::string_view utf8);
// A typed character as the message that carries it: WM_CHAR with its Windows-1252 byte, or
// WM_UNICHAR with its code point when 1252 cannot hold it (the edit field refuses it audibly).
struct TypedChar {
    UINT message = WM_CHAR;
    WPARAM code = 0;
    bool operator==(const TypedChar&) const = default;
};
// The characters of a typed text; control characters are left out.
std::vector<TypedChar> TypedChars(std::string_view utf8);

}  // namespace platform::sdl
