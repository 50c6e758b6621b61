// Buttons: what kind a button window is, its state, and how each kind is drawn.
#pragma once

#include <vector>

#include "platform/gdi/surface.h"
#include "platform/win.h"

namespace platform::controls {

// Which class a button window belongs to: the plain "BUTTON" or one of the library's.
enum class ButtonFamily { Plain, LibraryButton, LibraryRadio, LibraryCheck };
enum class ButtonKind { Push, Radio, Check, OwnerDraw };

struct ButtonState {
    bool checked = false;
    bool pressed = false;   // drawn pushed in (held with the mouse or the program's BM_SETSTATE)
    bool tracking = false;  // the mouse button went down on it and is not up yet
    bool focused = false;
    // Owner-drawn buttons: what their last drawing drew and whether it was drawn pressed.
    std::vector<gdi::DrawnItem> drawn;
    bool drewPressed = false;
};

ButtonKind KindOf(ButtonFamily family, DWORD style);
// An auto radio checks itself and an auto check box toggles itself when clicked.
bool IsAuto(ButtonFamily family, DWORD style);

struct ButtonLook {
    ButtonFamily family = ButtonFamily::Plain;
    bool pressed = false;
    bool focused = false;
    bool isDefault = false;
    bool enabled = true;
    bool checked = false;
};

// The room a button's text has and what it needs; false for a button that shows no text
// (owner-drawn, a bitmap face, an empty label).
bool MeasureButtonText(HWND hwnd, ButtonKind kind, ButtonFamily family, PlatformTextFit& fit);

void PaintPushButton(HWND hwnd, HDC hdc, const ButtonLook& look);
void PaintRadio(HWND hwnd, HDC hdc, const ButtonLook& look);
void PaintCheck(HWND hwnd, HDC hdc, const ButtonLook& look);

// The library's pictured faces: OK, Cancel and Help draw a picture beside their text.
bool HasPicture(int id);
// Draws the picture for `id` (16 pixels square) with its top-left corner at (x, y).
void DrawPicture(HDC hdc, int id, int x, int y, bool enabled);
inline constexpr int kPictureSize = 16;
// A library button other than OK, Cancel and Help shows the program's bitmaps when there are
// some; false when it has none and is drawn as a plain push button.
bool DrawBitmapFace(HDC hdc, int id, const RECT& client, bool pressed, bool focused);
bool HasBitmapFace(int id);

// Owner draw: the WM_DRAWITEM requests and what they drew.
void OwnerDrawPaint(HWND hwnd, HDC hdc, ButtonState& state);
void OwnerDrawNow(HWND hwnd, UINT action);
void DescribeOwnerDraw(const ButtonState& state, std::string& out);

}  // namespace platform::controls

namespace platform::controls {
ButtonState* FindButtonState(HWND hwnd);
}  // namespace platform::controls
