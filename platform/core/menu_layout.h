// Where the items of the menu bar and of a popup menu sit, and their mnemonics. The bar's layout
// follows the window manager's drawing of it exactly, so that a click lands on what it shows.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/win.h"

namespace platform::core {

struct MenuEntry {
    int position = 0;
    std::string label;     // the text before any "\t"
    std::string shortcut;  // the text after it
    UINT flags = 0;
    UINT id = 0;            // the command; 0 for popups and separators
    HMENU popup = nullptr;  // the popup this item opens
    RECT rect;              // bar: in the window's surface; popup: in the popup's pixels

    bool IsSeparator() const { return (flags & MF_SEPARATOR) != 0; }
    bool IsGrayed() const { return (flags & (MF_GRAYED | MF_DISABLED)) != 0; }
};

// The entries of a top-level window's menu bar, laid out in its top `barHeight` pixels across
// `width`. Separators take no room on the bar and are left out.
std::vector<MenuEntry> LayoutBar(HMENU bar, int width, int barHeight);

struct PopupLayout {
    std::vector<MenuEntry> entries;
    SIZE size;
};
PopupLayout LayoutPopup(HMENU popup);

// The lower-case character after the single "&" of a text, if it has one.
std::optional<unsigned char> MnemonicOf(const std::string& text);
// The index in `entries` of the first entry whose mnemonic is `ch` (either case); -1 for none.
int FindMnemonic(const std::vector<MenuEntry>& entries, unsigned char ch);
// The index of the entry at `point`, or -1; separators are never hit.
int EntryAt(const std::vector<MenuEntry>& entries, POINT point);
// The next entry from `from` in direction `step` (+1, -1) that is not a separator, wrapping.
int NextSelectable(const std::vector<MenuEntry>& entries, int from, int step);

// Popup metrics, shared with the painter.
inline constexpr int kPopupBorder = 1;
inline constexpr int kPopupCheckColumn = 18;  // room for the check mark, left of the text
// Right of the text: room for a submenu's arrow, at least kPopupArrowGap from the longest label.
inline constexpr int kPopupArrowGap = 10;
inline constexpr int kPopupArrowWidth = 4;
inline constexpr int kPopupArrowMargin = 6;  // between the arrow and the popup's edge
inline constexpr int kPopupArrowColumn = kPopupArrowGap + kPopupArrowWidth + kPopupArrowMargin;
inline constexpr int kPopupShortcutGap = 24;  // between the longest label and the shortcuts
inline constexpr int kPopupItemPadding = 4;   // added to the font's height for each item
inline constexpr int kPopupSeparatorHeight = 8;

}  // namespace platform::core
