// Drawing the push buttons, radio buttons and check boxes: grey faces with white and dark grey
// edges for the library's look, black outlines on white for the plain one.
#include <algorithm>
#include <string>

#include "platform/controls/button.h"
#include "platform/controls/gdi_tools.h"

namespace platform::controls {

namespace {

constexpr int kBoxSize = 13;    // the radio's diamond or circle and the check box's square
constexpr int kTextGap = 5;     // between the box and the text
constexpr int kPictureGap = 6;  // between a picture and the button's text
constexpr int kFocusInset = 4;  // the focus mark inside a push button's edges

COLORREF TextColorFor(const ButtonLook& look) {
    return GetSysColor(look.enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
}

// Draws `text` (with its '&' mnemonics) in `r` and returns where it went.
RECT DrawLabel(HDC hdc, HWND hwnd, const std::string& text, RECT r, UINT format,
               const ButtonLook& look) {
    Selection font(hdc, ControlFont(hwnd));
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, TextColorFor(look));
    // DT_CALCRECT draws nothing; it resizes this copy to the text, so `r` keeps the full area for
    // the real drawing.
    RECT measured = r;
    DrawText(hdc, text.c_str(), -1, &measured, format | DT_CALCRECT);
    const int width = measured.right - measured.left;
    const int height = measured.bottom - measured.top;
    if (!text.empty()) DrawText(hdc, text.c_str(), -1, &r, format);
    RECT placed;
    // The placement is worked out again by hand because DrawText does not report it. Text 40 wide,
    // centred in 0 to 100, gives 30 to 70. The vertical position is always centred, so callers
    // must pass DT_VCENTER for the result to match what was drawn.
    placed.left = (format & DT_CENTER) ? r.left + (r.right - r.left - width) / 2 : r.left;
    placed.top = r.top + (r.bottom - r.top - height) / 2;
    placed.right = placed.left + width;
    placed.bottom = placed.top + height;
    return placed;
}

// The rectangle is just a starting size, since DT_CALCRECT on a single line sets the right side to
// the text's end. Without DT_NOPREFIX the '&' of a mnemonic adds no width, which matches how
// DrawLabel draws it.
int TextWidth(HDC hdc, HWND hwnd, const std::string& text) {
    Selection font(hdc, ControlFont(hwnd));
    RECT r{0, 0, 1000, 100};
    DrawText(hdc, text.c_str(), -1, &r, DT_SINGLELINE | DT_CALCRECT);
    return r.right - r.left;
}

void Diamond(HDC hdc, int left, int top, bool sunken, bool checked) {
    const int half = kBoxSize / 2;
    const COLORREF upper = sunken ? kShadow : kLight;
    const COLORREF lower = sunken ? kLight : kShadow;
    for (int row = 0; row < kBoxSize; ++row) {
        // `w` is how far the row reaches to each side of the centre column. With a box of 13, row
        // 0 is one pixel wide, row 6 is all 13, and row 12 is one pixel again.
        const int w = row <= half ? row : kBoxSize - 1 - row;
        const int from = left + half - w;
        const int to = left + half + w + 1;
        const int y = top + row;
        Fill(hdc, from, y, to, y + 1, kFace);
        // The middle row takes the lower colour. The edges are two pixels wide, and min and max
        // keep them inside rows narrower than that, such as the single pixel of row 0.
        const COLORREF edge = row < half ? upper : lower;
        Fill(hdc, from, y, std::min(to, from + 2), y + 1, edge);
        Fill(hdc, std::max(from, to - 2), y, to, y + 1, edge);
    }
    if (checked) {
        // The checked mark: a dark diamond pressed into the middle.
        constexpr int inner = 3;
        // The mark is the same diamond shrunk by 3: rows 3 to 9, one pixel wide at the ends and 7
        // pixels wide in row 6.
        for (int row = inner; row < kBoxSize - inner; ++row) {
            const int w = (row <= half ? row : kBoxSize - 1 - row) - inner;
            if (w < 0) continue;
            Fill(hdc, left + half - w, top + row, left + half + w + 1, top + row + 1, kBlack);
        }
    }
}

// `left` and `top` are the corner inside the box's outer line, not the box itself: PaintCheck
// passes the box corner plus 1.
void CheckMark(HDC hdc, int left, int top, COLORREF color) {
    const POINT points[] = {{left + 2, top + 5}, {left + 4, top + 7}, {left + 8, top + 3}};
    ThickPolyline(hdc, points, 3, 2, color);
}

int BoxTop(const RECT& client) {
    return client.top + (client.bottom - client.top - kBoxSize) / 2;
}

// The text of a radio or check box, right of its box, with the focus mark around it.
void BoxLabel(HWND hwnd, HDC hdc, const RECT& client, const ButtonLook& look) {
    RECT textRect{client.left + kBoxSize + kTextGap, client.top, client.right, client.bottom};
    const RECT placed = DrawLabel(hdc, hwnd, WindowTextOf(hwnd), textRect,
                                  DT_SINGLELINE | DT_VCENTER | DT_LEFT, look);
    if (look.focused) {
        // The mark reaches 2 pixels into the 5 pixel gap, so it stays clear of the box. Its right
        // and bottom sides are held to the client area when the text is too long or too tall.
        RECT mark{placed.left - 2, placed.top - 1, std::min(client.right, placed.right + 2),
                  std::min(client.bottom, placed.bottom + 1)};
        FocusMark(hdc, mark);
    }
}

// The size `text` takes on one line in the button's font.
SIZE LineExtent(HDC hdc, HWND hwnd, const std::string& text) {
    Selection font(hdc, ControlFont(hwnd));
    RECT r{0, 0, 1000, 100};
    DrawText(hdc, text.c_str(), -1, &r, DT_SINGLELINE | DT_CALCRECT);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

// Where a push button's label may go: inside the focus mark of a default button (its frame and
// default frame, then kFocusInset - 1 further in), and a pixel clear of the mark's own line, so
// that no label touches the mark or the edges whichever button has the focus.
constexpr int kMostFrames = 2;
constexpr int kPushLabelInset = kMostFrames + (kFocusInset - 1) + 2;

}  // namespace

bool MeasureButtonText(HWND hwnd, ButtonKind kind, ButtonFamily family, PlatformTextFit& fit) {
    const std::string text = WindowTextOf(hwnd);
    if (text.empty() || kind == ButtonKind::OwnerDraw) return false;
    const int id = GetDlgCtrlID(hwnd);
    RECT client;
    GetClientRect(hwnd, &client);
    WindowDC dc(hwnd);
    if (!dc.get()) return false;
    // A face drawn from the program's bitmaps shows no text of ours.
    if (kind == ButtonKind::Push && family == ButtonFamily::LibraryButton && !HasPicture(id) &&
        HasBitmapFace(id))
        return false;
    const SIZE needed = LineExtent(dc.get(), hwnd, text);
    fit.neededWidth = needed.cx;
    fit.neededHeight = needed.cy;
    if (kind == ButtonKind::Push) {
        RECT content = client;
        InflateRect(&content, -kPushLabelInset, -kPushLabelInset);
        fit.roomWidth = content.right - content.left;
        fit.roomHeight = content.bottom - content.top;
        if (family == ButtonFamily::LibraryButton && HasPicture(id))
            fit.roomWidth -= kPictureSize + kPictureGap;
    } else {
        fit.roomWidth = client.right - client.left - kBoxSize - kTextGap;
        fit.roomHeight = client.bottom - client.top;
    }
    return true;
}

void PaintPushButton(HWND hwnd, HDC hdc, const ButtonLook& look) {
    RECT client;
    GetClientRect(hwnd, &client);
    const int id = GetDlgCtrlID(hwnd);
    // The face is filled first because a program bitmap smaller than the button does not cover all
    // of it.
    Fill(hdc, client, kFace);
    // The order of the tests matters, since DrawBitmapFace draws as it answers. OK, Cancel and
    // Help stop before it and keep their pictures; a true result ends the painting, so a bitmap
    // face gets no frame, label or focus mark.
    if (look.family == ButtonFamily::LibraryButton && !HasPicture(id) &&
        DrawBitmapFace(hdc, id, client, look.pressed, look.focused)) {
        return;
    }
    RECT r = client;
    Frame(hdc, r, kBlack);
    InflateRect(&r, -1, -1);
    // The second frame shrinks `r`, so the edge, content and focus mark of a default button all
    // move in by one more pixel.
    if (look.isDefault) {
        Frame(hdc, r, kBlack);
        InflateRect(&r, -1, -1);
    }
    if (look.pressed) {
        Edge(hdc, r, 1, kShadow, kFace);
    } else {
        Raised(hdc, r, 2);
    }
    RECT content = r;
    InflateRect(&content, -2, -2);
    // The content moves with the press, in step with the focus mark below.
    if (look.pressed) OffsetRect(&content, 1, 1);

    const std::string text = WindowTextOf(hwnd);
    RECT textRect = content;
    if (look.family == ButtonFamily::LibraryButton && HasPicture(id)) {
        // Picture and text are centred as one group. With 74 pixels of content and a 30 pixel text
        // the group is 52 wide, so the picture starts at 11 and the text at 33. When the group is
        // wider than the content, the picture stays at the left edge and the text runs out of room
        // on the right.
        const int width = kPictureSize + kPictureGap + TextWidth(hdc, hwnd, text);
        const int x = content.left + std::max(0, (content.right - content.left - width) / 2);
        const int y = content.top + (content.bottom - content.top - kPictureSize) / 2;
        DrawPicture(hdc, id, x, y, look.enabled);
        textRect.left = x + kPictureSize + kPictureGap;
        // Keeps the rectangle from turning inside out when the picture alone fills the content.
        textRect.right = std::max(textRect.left, content.right);
        // Left aligned because the group is already centred; centring here would pull the text
        // away from its picture.
        DrawLabel(hdc, hwnd, text, textRect, DT_SINGLELINE | DT_VCENTER | DT_LEFT, look);
    } else {
        DrawLabel(hdc, hwnd, text, textRect, DT_SINGLELINE | DT_VCENTER | DT_CENTER, look);
    }
    if (look.focused) {
        RECT mark = r;
        // The inset comes to 3 pixels from `r`, one more than the content's 2.
        InflateRect(&mark, -kFocusInset + 1, -kFocusInset + 1);
        if (look.pressed) OffsetRect(&mark, 1, 1);
        FocusMark(hdc, mark);
    }
}

void PaintRadio(HWND hwnd, HDC hdc, const ButtonLook& look) {
    RECT client;
    GetClientRect(hwnd, &client);
    Fill(hdc, client, kFace);
    const int top = BoxTop(client);
    if (look.family == ButtonFamily::LibraryRadio) {
        // A held but unchecked radio looks sunken without the dark mark, which follows `checked`
        // alone.
        Diamond(hdc, client.left, top, look.checked || look.pressed, look.checked);
    } else {
        // The discs share one centre: 13 pixels of black, 11 of inside colour that leave a one
        // pixel outline, and a 5 pixel dot offset by 4.
        Disc(hdc, client.left, top, kBoxSize, kBlack);
        Disc(hdc, client.left + 1, top + 1, kBoxSize - 2, look.pressed ? kFace : kWhite);
        if (look.checked) Disc(hdc, client.left + 4, top + 4, kBoxSize - 8, kBlack);
    }
    BoxLabel(hwnd, hdc, client, look);
}

void PaintCheck(HWND hwnd, HDC hdc, const ButtonLook& look) {
    RECT client;
    GetClientRect(hwnd, &client);
    Fill(hdc, client, kFace);
    const int top = BoxTop(client);
    const RECT box{client.left, top, client.left + kBoxSize, top + kBoxSize};
    // The inside turns grey while the box is held, which shows the press before `checked` changes.
    const COLORREF inside = look.pressed ? kFace : kWhite;
    if (look.family == ButtonFamily::LibraryCheck) {
        // The two pixel edge leaves a 9 by 9 inside; the plain box's one pixel frame leaves 11 by
        // 11. The check mark has the same place and size in both.
        Sunken(hdc, box, 2);
        Fill(hdc, box.left + 2, box.top + 2, box.right - 2, box.bottom - 2, inside);
        if (look.checked)
            CheckMark(hdc, box.left + 1, box.top + 1, look.enabled ? kBlack : kShadow);
    } else {
        Frame(hdc, box, kBlack);
        Fill(hdc, box.left + 1, box.top + 1, box.right - 1, box.bottom - 1, inside);
        if (look.checked)
            CheckMark(hdc, box.left + 1, box.top + 1, look.enabled ? kBlack : kShadow);
    }
    BoxLabel(hwnd, hdc, client, look);
}

}  // namespace platform::controls
