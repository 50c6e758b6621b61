// The classic grey colour scheme.
#include <array>

#include "platform/win.h"

namespace {

struct SysColor {
    int index;
    COLORREF color;
};

// Order is free, since GetSysColor searches by index. The array size must follow the list: one
// entry too many does not compile, while one too few leaves a zeroed entry at the end.
constexpr std::array<SysColor, 19> kSysColors = {{
    {COLOR_SCROLLBAR, RGB(192, 192, 192)},
    {COLOR_BACKGROUND, RGB(0, 128, 128)},
    {COLOR_ACTIVECAPTION, RGB(0, 0, 128)},
    {COLOR_INACTIVECAPTION, RGB(255, 255, 255)},
    {COLOR_ACTIVEBORDER, RGB(192, 192, 192)},
    {COLOR_INACTIVEBORDER, RGB(192, 192, 192)},
    {COLOR_MENU, RGB(255, 255, 255)},
    {COLOR_WINDOW, RGB(255, 255, 255)},
    {COLOR_WINDOWFRAME, RGB(0, 0, 0)},
    {COLOR_WINDOWTEXT, RGB(0, 0, 0)},
    {COLOR_CAPTIONTEXT, RGB(255, 255, 255)},
    {COLOR_HIGHLIGHT, RGB(0, 0, 128)},
    {COLOR_HIGHLIGHTTEXT, RGB(255, 255, 255)},
    {COLOR_BTNFACE, RGB(192, 192, 192)},
    {COLOR_BTNSHADOW, RGB(128, 128, 128)},
    {COLOR_GRAYTEXT, RGB(128, 128, 128)},
    {COLOR_BTNTEXT, RGB(0, 0, 0)},
    {COLOR_INACTIVECAPTIONTEXT, RGB(0, 0, 0)},
    {COLOR_BTNHIGHLIGHT, RGB(255, 255, 255)},
}};

}  // namespace

// The first entry with the index wins. An index the table lacks gives black, which a caller cannot
// tell from an entry that is black, such as COLOR_WINDOWTEXT.
COLORREF GetSysColor(int index) {
    for (const SysColor& entry : kSysColors) {
        if (entry.index == index) return entry.color;
    }
    return RGB(0, 0, 0);
}
