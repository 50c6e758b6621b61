// Measuring and drawing runs of Windows-1252 text in a DC's selected font.
#pragma once

#include <string>
#include <string_view>

#include "platform/gdi/state.h"

namespace platform::gdi {

int RunWidth(const RealFont& font, std::string_view text);
// Draws `text` with the top of its cell at (x, y), filling the cell first in OPAQUE mode;
// `underlined` is the index of a character to underline (a mnemonic), or npos.
void DrawRun(Dc& dc, int x, int y, std::string_view text,
             std::size_t underlined = std::string_view::npos);
void Record(Dc& dc, DrawnItem::Kind kind, std::string text, COLORREF color);

}  // namespace platform::gdi
