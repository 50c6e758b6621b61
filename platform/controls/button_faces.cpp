// The library buttons' faces: the OK, Cancel and Help pictures, and the program's bitmaps for
// every other library button (control number + 1000 normal, + 3000 pressed, + 5000 focused).
#include <string>

#include "platform/controls/button.h"
#include "platform/controls/gdi_tools.h"
#include "platform/resource/resource.h"

namespace platform::controls {

namespace {

// The sum is used as a decimal resource name: control 5 looks for "1005", "3005" and "5005".
constexpr int kNormalBitmap = 1000;
constexpr int kPressedBitmap = 3000;
constexpr int kFocusedBitmap = 5000;

constexpr COLORREF kCheckGreen = RGB(0, 128, 0);
constexpr COLORREF kCrossRed = RGB(192, 0, 0);
constexpr COLORREF kHelpBlue = RGB(0, 0, 192);
constexpr int kStroke = 3;
constexpr int kHelpFontHeight = -18;

// The points are offsets inside a 16 pixel square whose corner is (x, y). They stay a pixel or
// more from its sides, because the 3 pixel stroke spreads to both sides of the line.
void OkPicture(HDC hdc, int x, int y, COLORREF color) {
    const POINT points[] = {{x + 1, y + 8}, {x + 5, y + 12}, {x + 13, y + 2}};
    ThickPolyline(hdc, points, 3, kStroke, color);
}

void CancelPicture(HDC hdc, int x, int y, COLORREF color) {
    const POINT down[] = {{x + 1, y + 1}, {x + 12, y + 12}};
    const POINT up[] = {{x + 12, y + 1}, {x + 1, y + 12}};
    ThickPolyline(hdc, down, 2, kStroke, color);
    ThickPolyline(hdc, up, 2, kStroke, color);
}

void HelpPicture(HDC hdc, int x, int y, COLORREF color) {
    LOGFONT lf;
    // A negative height asks GDI for the height of the characters themselves, not of the line
    // cell.
    lf.lfHeight = kHelpFontHeight;
    lf.lfWeight = FW_BOLD;
    // The font is declared before the selection, so it is destroyed after it. GDI cannot delete a
    // font that is still selected into a device context.
    GdiObject font(CreateFontIndirect(&lf));
    Selection select(hdc, font.get());
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, color);
    // The rectangle is 20 by 24 pixels, larger than the picture on each side, so the 18 pixel
    // glyph is centred on the square without being squeezed by it.
    RECT r{x - 2, y - 4, x + kPictureSize + 2, y + kPictureSize + 4};
    DrawText(hdc, "?", 1, &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX | DT_NOCLIP);
}

bool Exists(const std::string& name) {
    return resource::FindImage(name) != nullptr;
}

// Centres the bitmap in `client` and then moves it by `shift` both ways. A 32 pixel wide bitmap in
// a 40 pixel client starts at 4, or at 5 with a shift of 1. A bitmap larger than the client gets a
// negative offset and overhangs both sides equally.
void Blit(HDC hdc, const std::string& name, const RECT& client, int shift) {
    GdiObject bitmap(LoadBitmap(nullptr, name.c_str()));
    if (!bitmap.get()) return;
    BITMAP info;
    GetObject(bitmap.get(), sizeof info, &info);
    HDC memory = CreateCompatibleDC(hdc);
    if (!memory) return;
    {
        // The inner block ends the selection before the memory DC is deleted and before `bitmap`
        // goes out of scope.
        Selection select(memory, bitmap.get());
        const int x = client.left + (client.right - client.left - info.bmWidth) / 2 + shift;
        const int y = client.top + (client.bottom - client.top - info.bmHeight) / 2 + shift;
        BitBlt(hdc, x, y, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
    }
    DeleteDC(memory);
}

}  // namespace

bool HasPicture(int id) {
    return id == IDOK || id == IDCANCEL || id == IDHELP;
}

void DrawPicture(HDC hdc, int id, int x, int y, bool enabled) {
    switch (id) {
        case IDOK:
            OkPicture(hdc, x, y, enabled ? kCheckGreen : kShadow);
            break;
        case IDCANCEL:
            CancelPicture(hdc, x, y, enabled ? kCrossRed : kShadow);
            break;
        case IDHELP:
            HelpPicture(hdc, x, y, enabled ? kHelpBlue : kShadow);
            break;
        default:
            break;
    }
}

// The normal bitmap alone decides. A control with just a pressed or focused bitmap counts as
// having no face, and DrawBitmapFace applies the same test.
bool HasBitmapFace(int id) {
    return Exists(std::to_string(id + kNormalBitmap));
}

bool DrawBitmapFace(HDC hdc, int id, const RECT& client, bool pressed, bool focused) {
    const std::string normal = std::to_string(id + kNormalBitmap);
    if (!Exists(normal)) return false;
    const std::string pressedName = std::to_string(id + kPressedBitmap);
    const std::string focusedName = std::to_string(id + kFocusedBitmap);
    // Pressed wins over focused, so a focused button that is held down never shows its focused
    // bitmap.
    if (pressed) {
        // Without a pressed picture the normal one moves down and right.
        if (Exists(pressedName)) {
            Blit(hdc, pressedName, client, 0);
        } else {
            Blit(hdc, normal, client, 1);
        }
    } else if (focused && Exists(focusedName)) {
        Blit(hdc, focusedName, client, 0);
    } else {
        Blit(hdc, normal, client, 0);
    }
    return true;
}

}  // namespace platform::controls
