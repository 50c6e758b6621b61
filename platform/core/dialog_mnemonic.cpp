// The mnemonics of a dialog: Alt and the underlined letter of a label moves the focus to the
// control after the label; on a button it presses the button. The plain letter does the same
// while the focused control takes no characters.
#include <algorithm>
#include <cctype>

#include "platform/core/dialog_mnemonic.h"
#include "platform/core/menu_layout.h"
#include "platform/core/state.h"
#include "platform/core/windows.h"

namespace platform::core {

namespace {

UINT CodeOf(HWND hwnd) {
    return static_cast<UINT>(SendMessage(hwnd, WM_GETDLGCODE, 0, 0));
}

bool Shown(const Window& w) {
    return w.visible && w.enabled;
}

// A label names what follows it; a static drawn without prefixes has no mnemonic.
bool HasMnemonic(HWND hwnd, unsigned char wanted) {
    const Window& w = Get(hwnd);
    if (!Shown(w)) return false;
    if ((CodeOf(hwnd) & DLGC_STATIC) && (w.style & SS_NOPREFIX)) return false;
    return MnemonicOf(w.text) == wanted;
}

// The first control after `label` that can hold the focus: statics and frames are passed over.
HWND ControlAfter(const std::vector<HWND>& siblings, std::size_t label) {
    for (std::size_t k = label + 1; k < siblings.size(); ++k) {
        const HWND c = siblings[k];
        if (!Shown(Get(c)) || (CodeOf(c) & DLGC_STATIC)) continue;
        return c;
    }
    return nullptr;
}

// The entry of a radio group is its checked button, as Tab enters it.
HWND CheckedInGroup(const std::vector<HWND>& siblings, std::size_t at) {
    if (!(CodeOf(siblings[at]) & DLGC_RADIOBUTTON)) return siblings[at];
    std::size_t first = at;
    while (first > 0 && !(Get(siblings[first]).style & WS_GROUP)) --first;
    for (std::size_t k = first; k < siblings.size(); ++k) {
        if (k != first && (Get(siblings[k]).style & WS_GROUP)) break;
        if ((CodeOf(siblings[k]) & DLGC_RADIOBUTTON) && Shown(Get(siblings[k])) &&
            SendMessage(siblings[k], BM_GETCHECK, 0, 0) != 0)
            return siblings[k];
    }
    return siblings[at];
}

void Focus(HWND control) {
    SetFocus(control);
    if (CodeOf(control) & DLGC_HASSETSEL) SendMessage(control, EM_SETSEL, 0, -1);
}

}  // namespace

bool DialogMnemonic(HWND dialog, HWND focus, unsigned char ch) {
    if (!ch || !std::isgraph(ch)) return false;
    const auto wanted = static_cast<unsigned char>(std::tolower(ch));
    const std::vector<HWND> siblings = Children(dialog);
    if (siblings.empty()) return false;
    // From the control after the focus, so that labels sharing a letter are reached in turn.
    HWND from = focus;
    while (from && GetParent(from) != dialog) from = GetParent(from);
    const auto at = std::find(siblings.begin(), siblings.end(), from);
    const std::size_t start =
        at == siblings.end() ? 0 : static_cast<std::size_t>(at - siblings.begin()) + 1;
    for (std::size_t step = 0; step < siblings.size(); ++step) {
        const std::size_t k = (start + step) % siblings.size();
        const HWND c = siblings[k];
        if (!HasMnemonic(c, wanted)) continue;
        const UINT code = CodeOf(c);
        if (code & DLGC_STATIC) {
            const HWND next = ControlAfter(siblings, k);
            if (!next) continue;
            const auto n = static_cast<std::size_t>(
                std::find(siblings.begin(), siblings.end(), next) - siblings.begin());
            Focus(CheckedInGroup(siblings, n));
            return true;
        }
        if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
            // A pressed push button leaves the focus where it was, so typing goes on there.
            SendMessage(c, WM_PLATFORM_CLICK, 0, 0);
            if (focus && IsWindow(focus) && IsWindowEnabled(focus) && IsWindow(dialog) &&
                GetParent(focus) == dialog)
                SetFocus(focus);
            return true;
        }
        if (code & DLGC_BUTTON) {
            SendMessage(c, WM_PLATFORM_CLICK, 0, 0);
            return true;
        }
        Focus(c);
        return true;
    }
    return false;
}

}  // namespace platform::core
