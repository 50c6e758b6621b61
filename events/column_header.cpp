/*
 * Gives a header control its list's font, then moves its left edge to where the list's lines begin
 * while its right edge stays put. The list's font must be set beforehand.
 */
#include "events/column_header.h"

#include <algorithm>

namespace events {
namespace {

// A child's rectangle in its dialog's client coordinates.
RECT InDialog(HWND dialog, HWND child) {
    RECT r{};
    GetWindowRect(child, &r);
    POINT topLeft{r.left, r.top};
    POINT bottomRight{r.right, r.bottom};
    ScreenToClient(dialog, &topLeft);
    ScreenToClient(dialog, &bottomRight);
    return RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

}  // namespace

void AlignColumnHeader(HWND dialog, int headerId, int listId) {
    HWND header = GetDlgItem(dialog, headerId);
    HWND list = GetDlgItem(dialog, listId);
    if (!header || !list) return;
    SendMessage(header, WM_SETFONT, SendMessage(list, WM_GETFONT, 0, 0), TRUE);
    RECT line{};
    // Without a line rectangle the header keeps its place, though it already has the new font.
    if (SendMessage(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&line)) == LB_ERR) return;
    const RECT at = InDialog(dialog, header);
    // The line's left is relative to the list: a list at 10 with lines at 2 puts the header at 12,
    // and a right edge at 200 leaves it 188 wide.
    const int left = InDialog(dialog, list).left + line.left;
    MoveWindow(header, left, at.top, std::max(0, static_cast<int>(at.right) - left),
               at.bottom - at.top, TRUE);
}

}  // namespace events
