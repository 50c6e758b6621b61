/*
 * Turns a menu handle into a list of entries with texts, flags and rectangles, and searches such
 * lists by point, mnemonic or direction. Entries reads the items; LayoutBar then takes its
 * rectangles from the window manager, while LayoutPopup measures the texts and stacks the items
 * itself. The searches return an index into the list, or -1, and not a menu position.
 */
#include "platform/core/menu_layout.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/core/windows.h"

namespace platform::core {

namespace {

constexpr int kTextBuffer = 256;

// A DC on the screen with the system font, for measuring.
class MeasureDC {
  public:
    MeasureDC() : m_hdc(GetDC(nullptr)) {
        if (m_hdc) m_old = SelectObject(m_hdc, GetStockObject(SYSTEM_FONT));
    }
    ~MeasureDC() {
        if (!m_hdc) return;
        // The DC gets its own font back before it is released.
        SelectObject(m_hdc, m_old);
        ReleaseDC(nullptr, m_hdc);
    }
    MeasureDC(const MeasureDC&) = delete;
    MeasureDC& operator=(const MeasureDC&) = delete;

    int Width(const std::string& text) const {
        SIZE extent{};
        if (m_hdc) GetTextExtentPoint(m_hdc, text.c_str(), static_cast<int>(text.size()), &extent);
        return extent.cx;
    }
    int Height() const {
        TEXTMETRIC tm;
        if (m_hdc && GetTextMetrics(m_hdc, &tm)) return tm.tmHeight;
        return 16;
    }

  private:
    HDC m_hdc = nullptr;
    HGDIOBJ m_old = nullptr;
};

// Measures like DrawText shows it: prefixes gone, "&&" as one "&".
std::string Shown(const std::string& text) {
    // "E&xit" gives "Exit" and "A&&B" gives "A&B"; a lone "&" at the very end has nothing to mark
    // and stays.
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        shown += text[i];
    }
    return shown;
}

std::vector<MenuEntry> Entries(HMENU menu) {
    std::vector<MenuEntry> entries;
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        MenuEntry e;
        e.position = i;
        const auto position = static_cast<UINT>(i);
        e.flags = GetMenuState(menu, position, MF_BYPOSITION);
        std::array<char, kTextBuffer> text{};
        GetMenuString(menu, position, text.data(), static_cast<int>(text.size()), MF_BYPOSITION);
        const std::string full = text.data();
        // "Open\tCtrl+O" splits into "Open" and "Ctrl+O"; without a tab, find gives npos and the
        // label is the whole text.
        const auto tab = full.find('\t');
        e.label = full.substr(0, tab);
        if (tab != std::string::npos) e.shortcut = full.substr(tab + 1);
        e.popup = GetSubMenu(menu, i);
        const UINT id = GetMenuItemID(menu, i);
        // GetMenuItemID answers 0xFFFFFFFF for an item that opens a popup, so such an item gets 0
        // here.
        e.id = (e.popup || e.IsSeparator() || id == 0xFFFFFFFFu) ? 0 : id;
        entries.push_back(std::move(e));
    }
    return entries;
}

}  // namespace

std::vector<MenuEntry> LayoutBar(HMENU bar, int width, int barHeight) {
    std::vector<MenuEntry> all = Entries(bar);
    // The window manager lays the bar out as it draws it; clicks must land where items are drawn.
    std::vector<RECT> rects;
    for (HWND top : core::TopLevelWindows()) {
        if (GetMenu(top) == bar) {
            rects = core::MenuBarItemRects(top);
            break;
        }
    }
    int x = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (i < rects.size()) {
            all[i].rect = rects[i];
        } else {
            // An item the window manager gave no rectangle gets one pixel after its neighbour, cut
            // at the bar's width.
            all[i].rect = RECT{x, 0, std::min(width, x + 1), barHeight - 1};
        }
        x = all[i].rect.right;
    }
    // Separators go only now, because rects is matched by menu position. From here on an index can
    // differ from the entry's position.
    std::erase_if(all, [](const MenuEntry& e) { return e.IsSeparator(); });
    return all;
}

PopupLayout LayoutPopup(HMENU popup) {
    PopupLayout layout;
    layout.entries = Entries(popup);
    const MeasureDC dc;
    const int itemHeight = dc.Height() + kPopupItemPadding;
    int labelWidth = 0;
    int shortcutWidth = 0;
    for (const MenuEntry& e : layout.entries) {
        if (e.IsSeparator()) continue;
        labelWidth = std::max(labelWidth, dc.Width(Shown(e.label)));
        if (!e.shortcut.empty()) shortcutWidth = std::max(shortcutWidth, dc.Width(e.shortcut));
    }
    // With labels up to 60 pixels and shortcuts up to 40, the width is 18 + 60 + 20 + 24 + 40 =
    // 162, and the popup with both borders is 164 wide.
    int width = kPopupCheckColumn + labelWidth + kPopupArrowColumn;
    if (shortcutWidth) width += kPopupShortcutGap + shortcutWidth;
    // With a font 16 high, item, separator and item start at 1, 21 and 29; the last ends at 49 and
    // the popup is 50 high.
    int y = kPopupBorder;
    for (MenuEntry& e : layout.entries) {
        const int h = e.IsSeparator() ? kPopupSeparatorHeight : itemHeight;
        e.rect = RECT{kPopupBorder, y, kPopupBorder + width, y + h};
        y += h;
    }
    layout.size = SIZE{width + 2 * kPopupBorder, y + kPopupBorder};
    return layout;
}

std::optional<unsigned char> MnemonicOf(const std::string& text) {
    // In "Cut && &Paste" the pair is skipped and the result is 'p'. The bound keeps text[i + 1]
    // inside the text.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(text[i + 1])));
    }
    return std::nullopt;
}

int FindMnemonic(const std::vector<MenuEntry>& entries, unsigned char ch) {
    const auto wanted = static_cast<unsigned char>(std::tolower(ch));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].IsSeparator()) continue;
        // An entry without a mnemonic yields nullopt, which equals no character.
        if (MnemonicOf(entries[i].label) == wanted) return static_cast<int>(i);
    }
    return -1;
}

int EntryAt(const std::vector<MenuEntry>& entries, POINT point) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i].IsSeparator() && PtInRect(&entries[i].rect, point))
            return static_cast<int>(i);
    }
    return -1;
}

int NextSelectable(const std::vector<MenuEntry>& entries, int from, int step) {
    const auto n = static_cast<int>(entries.size());
    if (n == 0) return -1;
    int i = from;
    for (int k = 0; k < n; ++k) {
        // The second modulo keeps the index from going negative: from 0 with step -1 among 4
        // entries, -1 becomes 3. A start of -1 with step 1 gives 0. After n steps the search is
        // back at its start, so a sole selectable entry finds itself. Grayed entries count as
        // selectable.
        i = ((i + step) % n + n) % n;
        if (!entries[static_cast<std::size_t>(i)].IsSeparator()) return i;
    }
    return -1;
}

}  // namespace platform::core
