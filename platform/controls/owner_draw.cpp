// Owner-drawn buttons: WM_DRAWITEM requests to the parent, recorded so that `show` can tell what
// the last drawing put on the button.
#include <string>
#include <string_view>

#include "platform/controls/button.h"
#include "platform/controls/gdi_tools.h"
#include "platform/system/trace.h"

namespace platform::controls {

namespace {

std::string Hex(BYTE value) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    return {kDigits[value >> 4], kDigits[value & 0xF]};
}

UINT ItemState(HWND hwnd, const ButtonState& state) {
    UINT s = 0;
    if (state.pressed) s |= ODS_SELECTED;
    if (state.focused) s |= ODS_FOCUS;
    if (!IsWindowEnabled(hwnd)) s |= ODS_DISABLED;
    return s;
}

// Sends one request and keeps what it drew. A focus change that drew nothing keeps the
// drawing that is still on the button.
void Request(HWND hwnd, HDC hdc, UINT action) {
    ButtonState* state = FindButtonState(hwnd);
    HWND parent = GetParent(hwnd);
    if (!state || !parent || !hdc) return;
    DRAWITEMSTRUCT item;
    item.CtlType = ODT_BUTTON;
    item.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
    item.itemID = 0;
    item.itemAction = action;
    item.itemState = ItemState(hwnd, *state);
    item.hwndItem = hwnd;
    item.hDC = hdc;
    GetClientRect(hwnd, &item.rcItem);
    const bool pressed = state->pressed;
    gdi::StartRecording(hdc);
    SendMessage(parent, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
    std::vector<gdi::DrawnItem> drawn = gdi::StopRecording(hdc);
    state = FindButtonState(hwnd);  // the parent may have destroyed the button
    if (!state) return;
    if (action == ODA_FOCUS && drawn.empty()) return;
    state->drawn = std::move(drawn);
    state->drewPressed = pressed;
}

}  // namespace

void OwnerDrawPaint(HWND hwnd, HDC hdc, ButtonState&) {
    Request(hwnd, hdc, ODA_DRAWENTIRE);
}

void OwnerDrawNow(HWND hwnd, UINT action) {
    WindowDC dc(hwnd);
    Request(hwnd, dc.get(), action);
}

void DescribeOwnerDraw(const ButtonState& state, std::string& out) {
    out += "ownerdraw";
    for (const gdi::DrawnItem& item : state.drawn) {
        if (item.kind == gdi::DrawnItem::Kind::Icon) {
            out += " icon " + item.text;
            continue;
        }
        out += " drew " + trace::Quote(item.text);
        const COLORREF color = item.color & 0xFFFFFF;
        if (color != kBlack) {
            out +=
                " color " + Hex(GetRValue(color)) + Hex(GetGValue(color)) + Hex(GetBValue(color));
        }
    }
    if (state.drewPressed) out += " pressed";
}

}  // namespace platform::controls
