// The `show` lines and screenshots of a window.
#include <algorithm>

#include "platform/automation/driver.h"
#include "platform/core/dialog.h"
#include "platform/core/windows.h"
#include "platform/gdi/surface.h"
#include "platform/system/trace.h"

namespace platform::automation {

namespace {

// The buffer has one character more than the reported length because GetWindowText also writes a
// closing zero; resizing to the copied count then drops it. A title of 5 characters gets a buffer
// of 6 and comes back as 5.
std::string TextOf(HWND hwnd) {
    const int length = GetWindowTextLength(hwnd);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const int n = GetWindowText(hwnd, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(std::max(0, n)));
    return text;
}

// The first match wins: the main window, then a message box, then the dialog's template name, and
// the class name only when the template name is empty.
std::string WindowName(HWND hwnd, bool asMain) {
    if (asMain || hwnd == core::MainWindow()) return "main";
    if (core::IsDialog(hwnd) && core::KindOf(hwnd) == core::DialogKind::MessageBox) return "msgbox";
    const std::string name = core::TemplateNameOf(hwnd);
    return name.empty() ? core::ClassNameOf(hwnd) : name;
}

// `barRects`: where a bar's items sit, so that items on a wrapped row say which row.
void DescribeMenu(HMENU menu, std::vector<std::string>& out,
                  const std::vector<RECT>& barRects = {}) {
    const int count = GetMenuItemCount(menu);
    const int rowHeight = GetSystemMetrics(SM_CYMENU);
    for (int i = 0; i < count; ++i) {
        const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
        // Skipped separators still advance i, so i remains the item's position and keeps matching
        // its entry in barRects.
        if (state & MF_SEPARATOR) continue;
        char text[256];
        GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        std::string line = "menu ";
        HMENU popup = GetSubMenu(menu, i);
        // An item that opens a popup has no command id to print, so the word "popup" takes the
        // id's place.
        line += popup ? std::string("popup") : std::to_string(GetMenuItemID(menu, i));
        line += ' ';
        line += trace::Quote(text);
        if (state & MF_CHECKED) line += " checked";
        if (state & (MF_GRAYED | MF_DISABLED)) line += " grayed";
        if (const auto at = static_cast<std::size_t>(i);
            at < barRects.size() && barRects[at].top >= rowHeight) {
            // Rows count from 1 and the first is left unsaid: with a row height of 20, a top of 0
            // adds nothing and a top of 40 gives row=3.
            line += " row=" + std::to_string(barRects[at].top / rowHeight + 1);
        }
        out.push_back(line);
        // The popup's items follow their parent directly, and without rectangles they get no row.
        if (popup) DescribeMenu(popup, out);
    }
}

}  // namespace

std::vector<std::string> DescribeWindow(HWND hwnd, bool asMain) {
    // Owner-drawn controls tell what their last drawing put into them: draw what is pending.
    core::PaintNow(hwnd);
    std::vector<std::string> out;
    out.push_back("window " + WindowName(hwnd, asMain) + " " + trace::Quote(TextOf(hwnd)));
    if (asMain || hwnd == core::MainWindow()) {
        if (HMENU bar = GetMenu(hwnd)) DescribeMenu(bar, out, core::MenuBarItemRects(hwnd));
        InvalidateRect(hwnd, nullptr, TRUE);
        core::PaintNow(core::MainWindow() == hwnd ? hwnd : core::MainWindow());
        for (const auto& item : core::FaceTexts(hwnd)) out.push_back("face " + trace::Quote(item));
    }
    for (HWND c : core::Children(hwnd)) {
        std::string description;
        // The child fills the string through the pointer in lParam. A child that answers 0 is left
        // out altogether, its lines included.
        if (!SendMessage(c, WM_PLATFORM_DESCRIBE, 0, reinterpret_cast<LPARAM>(&description)))
            continue;
        std::string line = "  " + std::to_string(GetDlgCtrlID(c)) + " " + description;
        if (!IsWindowEnabled(c)) line += " disabled";
        out.push_back(line);
        std::vector<std::string> lines;
        // Rows are optional: a child that answers 0 here keeps its one description line.
        if (SendMessage(c, WM_PLATFORM_LINES, 0, reinterpret_cast<LPARAM>(&lines))) {
            for (std::size_t i = 0; i < lines.size(); ++i) {
                out.push_back("    [" + std::to_string(i) + "] " + trace::Quote(lines[i]));
            }
        }
    }
    return out;
}

// Composes the picture in a surface of its own: black ground, caption bar, title, then the
// window's content. The result is false when the window has no surface or the PNG cannot be
// written.
bool Screenshot(HWND hwnd, const std::string& path) {
    core::PaintNow(hwnd);
    gdi::Surface* content = core::WindowSurface(hwnd);
    if (!content) return false;
    const int frame = 1;
    // A window without a caption (a splash, an about box) is shown without a caption bar.
    const bool hasCaption = (GetWindowLong(hwnd, GWL_STYLE) & WS_CAPTION) == WS_CAPTION;
    const int caption = hasCaption ? GetSystemMetrics(SM_CYCAPTION) : 0;
    // Content of 200 by 100 with a caption of 20 gives a picture of 202 by 122; the outermost
    // pixel on each side stays black as the frame.
    const int width = content->Width() + 2 * frame;
    const int height = content->Height() + caption + 2 * frame;
    gdi::Surface shot(width, height);
    shot.Fill(RGB(0, 0, 0));
    HDC hdc = gdi::CreateSurfaceDC(shot, POINT{0, 0}, RECT{0, 0, width, height});
    RECT bar{frame, frame, width - frame, frame + caption};
    // An empty rectangle leaves the fill below nothing to cover.
    if (!hasCaption) bar = RECT{};
    HBRUSH brush =
        CreateSolidBrush(GetSysColor(IsWindowEnabled(hwnd) ? COLOR_ACTIVECAPTION : COLOR_GRAYTEXT));
    FillRect(hdc, &bar, brush);
    DeleteObject(brush);
    SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(COLOR_CAPTIONTEXT));
    const std::string text = TextOf(hwnd);
    // DT_NOPREFIX draws an ampersand in the title as it is instead of underlining the next letter.
    DrawText(hdc, text.c_str(), -1, &bar, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
    gdi::DestroySurfaceDC(hdc);
    shot.Blit(*content, frame, frame + caption);
    return shot.WritePng(path);
}

}  // namespace platform::automation
