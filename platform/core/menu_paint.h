// Drawing of our menus with our own GDI: a popup's face, and the highlight of a bar item.
#pragma once

#include "platform/core/menu_layout.h"
#include "platform/gdi/surface.h"

namespace platform::core {

// A popup: white face, black text, grey for grayed items, check marks, separators, the
// shortcuts right-aligned, an arrow for submenus; `selected` (an index, or -1) highlighted.
void PaintPopup(gdi::Surface& surface, const PopupLayout& layout, int selected);

// Draws bar entry `entry` of a window's surface highlighted (the bar's own drawing, by the window
// manager, takes the highlight away again).
void PaintBarHighlight(gdi::Surface& windowSurface, const MenuEntry& entry);

}  // namespace platform::core
