/*
 * Turns character columns into pixel positions by measuring the system fixed font, so that
 * blank-padded lines stand under their headings. SetUpFixedList needs the dialog's controls to
 * exist already; AddListLine then fills the list, and SelectedData gets back the value stored with
 * a line. The list is reached by the control id kReminderList, so a dialog using these helpers
 * must give its list box that id.
 */
#include "recurring/list_columns.h"

#include <string>

namespace recurring {
namespace {

// The list box draws its lines inside its two-pixel border and two pixels further in.
constexpr int kListTextInset = 4;

HGDIOBJ FixedFont() {
    return GetStockObject(SYSTEM_FIXED_FONT);
}

// A device context starts with its own default font, so the fixed font has to be selected before
// measuring. The old object goes back in before the context is released.
int FixedCharWidth(HWND dialog) {
    HDC dc = GetDC(dialog);
    HGDIOBJ old = SelectObject(dc, FixedFont());
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(dialog, dc);
    return tm.tmAveCharWidth;
}

}  // namespace

LRESULT ToList(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return SendDlgItemMessage(dialog, kReminderList, message, wParam, lParam);
}

void SetUpFixedList(HWND dialog, std::initializer_list<ColumnHeading> headings) {
    const auto font = reinterpret_cast<WPARAM>(FixedFont());
    ToList(dialog, WM_SETFONT, font, FALSE);
    HWND list = GetDlgItem(dialog, kReminderList);
    // MoveWindow wants coordinates of the dialog's client area, so the list's inner corner is
    // converted by way of the screen.
    POINT origin{0, 0};
    ClientToScreen(list, &origin);
    ScreenToClient(dialog, &origin);
    const int charWidth = FixedCharWidth(dialog);
    for (const ColumnHeading& heading : headings) {
        HWND word = GetDlgItem(dialog, heading.staticId);
        if (!word) continue;
        SendMessage(word, WM_SETFONT, font, FALSE);
        RECT own{};
        GetWindowRect(word, &own);
        POINT top{own.left, own.top};
        ScreenToClient(dialog, &top);
        const int length = GetWindowTextLength(word);
        // With the list at x 20 and characters 8 pixels wide, column 10 gives 20 + 4 + 80 = 104.
        const int x = origin.x + kListTextInset + static_cast<int>(heading.column) * charWidth;
        MoveWindow(word, x, top.y, (length + 1) * charWidth, own.bottom - own.top, TRUE);
    }
}

bool AddListLine(HWND dialog, const char* line, LPARAM data) {
    const LRESULT index = ToList(dialog, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
    // The data can only be attached once the line has an index, and both error codes are negative,
    // so they must be caught before the index is used.
    if (index == LB_ERR || index == LB_ERRSPACE) return false;
    ToList(dialog, LB_SETITEMDATA, static_cast<WPARAM>(index), data);
    return true;
}

LRESULT SelectedData(HWND dialog, LRESULT* index) {
    const LRESULT selected = ToList(dialog, LB_GETCURSEL);
    if (index) *index = selected;
    // LB_GETCURSEL answers LB_ERR, which is -1, with nothing selected, and `index` receives that
    // too. Stored data of -1 would look the same as no selection.
    if (selected < 0) return -1;
    return ToList(dialog, LB_GETITEMDATA, static_cast<WPARAM>(selected));
}

}  // namespace recurring
