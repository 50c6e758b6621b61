// Dialogs: built from templates, modal (with their own message loop) or modeless, with the
// keyboard interface of a dialog (Tab, Enter, Escape) and the item helpers.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/core/dialog_mnemonic.h"
#include "platform/core/handles.h"
#include "platform/core/state.h"
#include "platform/core/windows.h"
#include "platform/system/trace.h"

using namespace platform::core;

namespace platform::core {

namespace {

constexpr int kDialogPointsToPixels = 96;  // screen dots per inch
constexpr int kPointsPerInch = 72;

// A numeric resource id becomes its decimal text, so id 101 is looked up under "101"; a null name
// gives an empty string.
std::string NameOf(LPCSTR name) {
    if (!name) return {};
    if (IS_INTRESOURCE(name)) return std::to_string(reinterpret_cast<std::uintptr_t>(name));
    return name;
}

// `owned` tells the caller whether the font was created here and has to be deleted, or is the
// stock font, which must not be.
HFONT DialogFont(const resource::DialogTemplate& tmpl, bool* owned) {
    *owned = false;
    if (tmpl.fontPoints <= 0) return GetStockObject(SYSTEM_FONT);
    LOGFONT lf;
    // Points become pixels, rounded to the nearest by adding half the divisor: 8 points give (768
    // + 36) / 72 = 11. The minus sign asks for a character height instead of a cell height.
    lf.lfHeight =
        -((tmpl.fontPoints * kDialogPointsToPixels + kPointsPerInch / 2) / kPointsPerInch);
    std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", tmpl.fontFace.c_str());
    HFONT font = CreateFontIndirect(&lf);
    if (!font) return GetStockObject(SYSTEM_FONT);
    *owned = true;
    return font;
}

// The pixel size of the dialog font's average character, from which dialog units are scaled. The
// defaults stand when the font cannot be measured.
struct BaseUnits {
    int x = 8;
    int y = 16;
    bool fixedPitch = false;  // the font is of fixed pitch
};

BaseUnits MeasureBaseUnits(HFONT font) {
    BaseUnits units;
    HDC hdc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(hdc, font);
    TEXTMETRIC tm;
    if (GetTextMetrics(hdc, &tm) && tm.tmAveCharWidth > 0 && tm.tmHeight > 0) {
        units.x = tm.tmAveCharWidth;
        units.y = tm.tmHeight;
        // The flag's name says the reverse of its meaning: TMPF_FIXED_PITCH is set for a font of
        // variable pitch.
        units.fixedPitch = (tm.tmPitchAndFamily & TMPF_FIXED_PITCH) == 0;
    }
    SelectObject(hdc, old);
    ReleaseDC(nullptr, hdc);
    return units;
}

// A template's fixed-pitch font is for the columns of its lists and the data shown in them; its
// buttons and its labels (statics that may carry a mnemonic) keep the system font of every other
// dialog, so that a button looks the same wherever it is.
HFONT ControlFont(HWND control, DWORD style, HFONT dialogFont, bool fixedPitch) {
    if (!fixedPitch) return dialogFont;
    // The control is asked what it is, so this works for classes this code does not know; it must
    // therefore already exist. A static with SS_NOPREFIX can carry no mnemonic and counts as data,
    // so it keeps the dialog's font.
    const auto code = static_cast<UINT>(SendMessage(control, WM_GETDLGCODE, 0, 0));
    const bool label = (code & DLGC_STATIC) && !(style & SS_NOPREFIX);
    if ((code & DLGC_BUTTON) || label) return GetStockObject(SYSTEM_FONT);
    return dialogFont;
}

int DefaultIdOfButtons(HWND dialog);

// A push button answers with one of two codes, depending on whether it now shows the default
// frame; both count.
bool IsPushButton(HWND hwnd) {
    const auto code = static_cast<UINT>(SendMessage(hwnd, WM_GETDLGCODE, 0, 0));
    return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

bool Focusable(HWND hwnd) {
    Window* w = Find(hwnd);
    return w && w->visible && w->enabled && (w->style & WS_TABSTOP);
}

bool IsRadio(HWND hwnd) {
    const auto code = static_cast<UINT>(SendMessage(hwnd, WM_GETDLGCODE, 0, 0));
    return (code & DLGC_RADIOBUTTON) != 0;
}

// The keyboard enters a group of radio buttons at its checked button, as a user expects; a
// group with none checked is entered at its tab stop.
HWND GroupEntry(HWND stop) {
    if (!stop || !IsRadio(stop)) return stop;
    const std::vector<HWND> siblings = Children(GetParent(stop));
    // The group runs from the nearest WS_GROUP at or before the stop up to the next WS_GROUP. With
    // A (group), B, C, D (group) and the stop at B, the buttons looked at are A, B and C.
    auto it = std::find(siblings.begin(), siblings.end(), stop);
    while (it != siblings.begin() && !(Get(*it).style & WS_GROUP)) --it;
    for (auto c = it; c != siblings.end(); ++c) {
        if (c != it && (Get(*c).style & WS_GROUP)) break;
        const Window& w = Get(*c);
        if (w.visible && w.enabled && IsRadio(*c) && SendMessage(*c, BM_GETCHECK, 0, 0) != 0)
            return *c;
    }
    return stop;
}

HWND FirstTabStop(HWND dialog) {
    for (HWND c : Children(dialog)) {
        if (Focusable(c)) return c;
    }
    return nullptr;
}

// An id that was set explicitly wins; 0 means none was, and the buttons are then searched for one
// with the default style.
int DefaultIdOf(HWND dialog) {
    Window* w = Find(dialog);
    if (!w || !w->dialog) return 0;
    if (w->dialog->defaultId) return w->dialog->defaultId;
    return DefaultIdOfButtons(dialog);
}

int DefaultIdOfButtons(HWND dialog) {
    Window* w = Find(dialog);
    if (!w) return 0;
    for (HWND c : w->children) {
        Window* cw = Find(c);
        if (!cw) continue;
        const auto code = static_cast<UINT>(SendMessage(c, WM_GETDLGCODE, 0, 0));
        if (code & DLGC_DEFPUSHBUTTON) return cw->controlId;
    }
    return 0;
}

// A disabled control swallows its command, but a missing one does not: Escape in a dialog without
// a Cancel button still sends IDCANCEL, with a null control in lParam.
void SendCommand(HWND dialog, int id) {
    HWND control = GetDlgItem(dialog, id);
    if (control && !IsWindowEnabled(control)) return;
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
                reinterpret_cast<LPARAM>(control));
}

// Builds the dialog hidden and in a fixed order: window, dialog state, controls, default id,
// WM_INITDIALOG, focus. The callers show it. Returns null when a window could not be made or the
// dialog was destroyed while it was being initialised.
HWND CreateDialogWindow(const resource::DialogTemplate& tmpl, HWND owner, DLGPROC proc,
                        LPARAM param, const DialogOptions& options, bool modal) {
    bool ownsFont = false;
    HFONT font = DialogFont(tmpl, &ownsFont);
    const BaseUnits units = MeasureBaseUnits(font);
    const int baseX = units.x;
    const int baseY = units.y;
    const int clientW = tmpl.cx * baseX / 4;
    const int clientH = tmpl.cy * baseY / 8;
    DWORD style = tmpl.style ? tmpl.style : (WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_DLGFRAME);
    // The dialog is made a hidden top-level window whatever the template says, so the user does
    // not see it being filled.
    style &= ~(WS_CHILD | WS_VISIBLE);
    if (!(style & (WS_CAPTION | WS_BORDER | WS_DLGFRAME | WS_THICKFRAME))) style |= WS_DLGFRAME;
    // This window is not a real one: it only carries the style to the functions that work out the
    // frame and caption sizes.
    Window probe;
    probe.style = style;
    const int frame = FrameWidth(probe);
    const int caption = CaptionHeight(probe);
    // Horizontal units are quarters of the base width, vertical ones eighths of the base height.
    // With a base of 8 by 16, the position (10, 20) becomes (20, 40), counted from the client area
    // of the owner's top-level window.
    POINT pos{tmpl.x * baseX / 4, tmpl.y * baseY / 8};
    if (HWND ownerTop = TopLevelOf(owner)) ClientToScreen(ownerTop, &pos);
    const int width = clientW + 2 * frame;
    const int height = clientH + 2 * frame + caption;
    // The dialog is moved to lie wholly on the screen. If it is larger than the screen, the inner
    // max makes the bound 0, so it starts at the left or top edge and the clamp keeps a valid
    // range.
    pos.x = std::clamp(pos.x, 0, std::max(0, GetSystemMetrics(SM_CXSCREEN) - width));
    pos.y = std::clamp(pos.y, 0, std::max(0, GetSystemMetrics(SM_CYSCREEN) - height));

    const std::string cls = tmpl.className.empty() ? "CclDlg" : tmpl.className;
    HWND dialog = CreateWindow(cls.c_str(), tmpl.caption.c_str(), style, pos.x, pos.y, width,
                               height, owner, nullptr, nullptr, nullptr);
    // If the template's own class yields no window, the standard dialog class is tried.
    if (!dialog)
        dialog = CreateWindow("CclDlg", tmpl.caption.c_str(), style, pos.x, pos.y, width, height,
                              owner, nullptr, nullptr, nullptr);
    if (!dialog) {
        // No dialog state exists yet to hold the font, so it is deleted here.
        if (ownsFont) DeleteObject(font);
        return nullptr;
    }
    Window& w = Get(dialog);
    // The procedure and the state are put in after CreateWindow, so the messages sent during
    // creation do not reach the caller's dialog procedure.
    w.proc = DialogWndProc;
    w.dialog = std::make_unique<DialogState>();
    w.dialog->proc = proc;
    w.dialog->kind = options.kind;
    w.dialog->templateName = tmpl.name;
    w.dialog->traceName = options.traceName;
    w.dialog->modal = modal;
    w.dialog->font = font;
    w.dialog->ownsFont = ownsFont;
    // The base units must be stored before the controls are made, because DialogUnitsToPixels
    // reads them from here.
    w.dialog->baseX = baseX;
    w.dialog->baseY = baseY;
    w.font = font;

    for (const auto& c : tmpl.controls) {
        const RECT r = DialogUnitsToPixels(dialog, c.x, c.y, c.cx, c.cy);
        HWND control = CreateWindow(
            c.className.c_str(), c.text.c_str(), c.style | WS_CHILD | WS_VISIBLE, r.left, r.top,
            r.right - r.left, r.bottom - r.top, dialog,
            reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(c.id)), nullptr, nullptr);
        // One control that cannot be made fails the whole dialog; a partly filled one is not
        // returned.
        if (!control) {
            std::fprintf(stderr, "vog: dialog %s: control %d of unknown class \"%s\"\n",
                         tmpl.name.c_str(), c.id, c.className.c_str());
            DestroyWindow(dialog);
            return nullptr;
        }
        SendMessage(control, WM_SETFONT,
                    reinterpret_cast<WPARAM>(ControlFont(control, c.style, font, units.fixedPitch)),
                    FALSE);
    }
    // Found before WM_INITDIALOG, so the dialog procedure can already ask for the default id, and
    // a DM_SETDEFID it sends replaces this one.
    w.dialog->defaultId = DefaultIdOfButtons(dialog);
    HWND first = FirstTabStop(dialog);
    // The procedure gets the plain first tab stop. A nonzero answer lets the focus go there;
    // GroupEntry is applied only now, after the procedure has had its chance to check a radio
    // button. Both windows are looked up again, since the procedure may have destroyed them.
    if (proc && proc(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param)) {
        if (Find(dialog) && first && Find(first)) SetFocus(GroupEntry(first));
    }
    if (!Find(dialog)) return nullptr;
    // Even a procedure that answered zero gets the first stop focused if it set no focus itself.
    if (!Get(dialog).focus && first) SetFocus(GroupEntry(first));
    return dialog;
}

}  // namespace

// A focused push button takes the default frame, since Enter will press it; otherwise the button
// with the default id has it. With OK as default and the focus on Cancel, Cancel gets the frame
// while `defaultId` stays OK, so the frame returns when the focus moves to an edit field.
void ShowDefaultFrame(HWND dialog) {
    Window* w = Find(dialog);
    if (!w || !w->dialog) return;
    HWND focus = (w->focus && Find(w->focus)) ? w->focus : nullptr;
    const bool onButton = focus && GetParent(focus) == dialog && IsPushButton(focus);
    const int defaultId = w->dialog->defaultId;
    for (HWND c : Children(dialog)) {
        if (!IsPushButton(c)) continue;
        const bool wanted = onButton ? c == focus : Get(c).controlId == defaultId;
        const auto code = static_cast<UINT>(SendMessage(c, WM_GETDLGCODE, 0, 0));
        // Only buttons whose frame is wrong get the message, which spares the others a repaint.
        if (wanted != ((code & DLGC_DEFPUSHBUTTON) != 0))
            SendMessage(c, BM_SETSTYLE, wanted ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
    }
}

// Writes the opening line at most once per dialog. The flag is set even for a dialog without a
// trace name, and the closing lines are written only where it is set.
void TraceDialogOpen(Window& w) {
    if (!w.dialog || w.dialog->shownInTranscript) return;
    w.dialog->shownInTranscript = true;
    if (!w.dialog->traceName.empty()) {
        trace::Line("open " + w.dialog->traceName + " " + trace::Quote(w.text));
    }
}

// The size is scaled apart from the position, so equal controls stay equal wherever they stand.
// With a base width of 7, x = 1 and cx = 1 give left 1 and right 2, while scaling the sum would
// give 3. A window that is no dialog uses a base of 8 by 16.
RECT DialogUnitsToPixels(HWND dialog, int x, int y, int cx, int cy) {
    Window* w = Find(dialog);
    const int bx = (w && w->dialog) ? w->dialog->baseX : 8;
    const int by = (w && w->dialog) ? w->dialog->baseY : 16;
    const int left = x * bx / 4;
    const int top = y * by / 8;
    return RECT{left, top, left + cx * bx / 4, top + cy * by / 8};
}

DialogKind KindOf(HWND dialog) {
    Window* w = Find(dialog);
    return (w && w->dialog) ? w->dialog->kind : DialogKind::Dialog;
}

void SetOwnKeys(HWND dialog, bool on) {
    if (Window* w = Find(dialog); w && w->dialog) w->dialog->ownKeys = on;
}

// This is false for a modal dialog even when the flag is set, as RunModalDialog handles its keys
// itself.
bool HasOwnKeys(HWND dialog) {
    const Window* w = Find(dialog);
    return w && w->dialog && !w->dialog->modal && w->dialog->ownKeys;
}

// Gives a modeless dialog its keyboard interface from a message loop that knows nothing of it: the
// dialog is found from the message's window and must have asked for this with SetOwnKeys.
bool ModelessDialogKey(const MSG& msg) {
    if (msg.message != WM_KEYDOWN && msg.message != WM_CHAR && msg.message != WM_SYSCHAR)
        return false;
    HWND top = TopLevelOf(msg.hwnd);
    Window* w = top ? Find(top) : nullptr;
    if (!w || !w->dialog || w->dialog->modal || !w->dialog->ownKeys) return false;
    return DialogKeyHandled(top, msg);
}

int DefaultButtonId(HWND dialog) {
    return DefaultIdOf(dialog);
}

// True means the message is used up and must be neither translated nor dispatched. False leaves
// both to the caller, and translating a key press is what later brings its WM_CHAR here.
bool DialogKeyHandled(HWND dialog, const MSG& msg) {
    if (msg.message != WM_KEYDOWN && msg.message != WM_CHAR && msg.message != WM_SYSCHAR)
        return false;
    if (!msg.hwnd || (msg.hwnd != dialog && TopLevelOf(msg.hwnd) != dialog)) return false;
    HWND focus = Get(dialog).focus;
    // The focused control says which keys it wants for itself; with no focus nothing is claimed.
    const UINT code = (focus && Find(focus))
                          ? static_cast<UINT>(SendMessage(focus, WM_GETDLGCODE, msg.wParam, 0))
                          : 0;
    const auto ch = static_cast<unsigned char>(msg.wParam);
    // This comes before the control's wishes are looked at, so Alt with a letter works even from a
    // control that wants all keys.
    if (msg.message == WM_SYSCHAR) return DialogMnemonic(dialog, focus, ch);
    if (msg.message == WM_CHAR) {
        // The characters of Enter, Tab and Escape were acted on as keys.
        if (code & DLGC_WANTALLKEYS) return false;
        if (ch == '\r' || ch == '\t' || ch == 0x1B) return true;
        // A letter the focused control does not take is a mnemonic.
        return !(code & DLGC_WANTCHARS) && DialogMnemonic(dialog, focus, ch);
    }
    if (code & DLGC_WANTALLKEYS) return false;
    switch (msg.wParam) {
        case VK_TAB: {
            if (code & DLGC_WANTTAB) return false;
            const bool back = GetKeyState(static_cast<int>(VK_SHIFT)) < 0;
            // Tab is used up even when there is no stop to go to.
            if (HWND next = GetNextDlgTabItem(dialog, focus, back ? TRUE : FALSE)) SetFocus(next);
            return true;
        }
        case VK_RETURN: {
            // Enter on a focused push button presses that button, not the default one.
            if (focus && focus != dialog && IsPushButton(focus)) {
                SendMessage(focus, WM_PLATFORM_CLICK, 0, 0);
                return true;
            }
            const int id = DefaultIdOf(dialog);
            // With no default button Enter sends IDOK, and SendCommand passes it on even if no
            // control has that id.
            SendCommand(dialog, id ? id : IDOK);
            return true;
        }
        case VK_ESCAPE:
            SendCommand(dialog, IDCANCEL);
            return true;
        case VK_F1: {
            // F1 is the dialog's Help button; a dialog without one has no help to give.
            HWND help = GetDlgItem(dialog, IDHELP);
            if (help && IsWindowVisible(help) && IsWindowEnabled(help)) SendCommand(dialog, IDHELP);
            return true;
        }
        default:
            return false;
    }
}

// Disables the owner, runs a message loop until EndDialog marks the dialog, the window goes or
// WM_QUIT comes, then gives the owner back. Returns -1 if the dialog could not be made or was
// destroyed without being ended.
int RunModalDialog(const resource::DialogTemplate& tmpl, HWND owner, DLGPROC proc, LPARAM param,
                   const DialogOptions& options) {
    HWND ownerTop = TopLevelOf(owner);
    // Remembered so that an owner which was already disabled, say by an outer dialog, is not
    // enabled when this one closes.
    const bool reenable = ownerTop && IsWindowEnabled(ownerTop);
    if (ownerTop) EnableWindow(ownerTop, FALSE);
    HWND dialog = CreateDialogWindow(tmpl, owner, proc, param, options, true);
    auto restoreOwner = [&] {
        if (ownerTop && Find(ownerTop)) {
            if (reenable) EnableWindow(ownerTop, TRUE);
            SetActiveWindow(ownerTop);
        }
    };
    if (!dialog) {
        restoreOwner();
        return -1;
    }
    S().modalStack.push_back(dialog);
    // The procedure may have called EndDialog during WM_INITDIALOG; such a dialog is not shown and
    // the loop below does not run.
    if (!Get(dialog).dialog->ended) {
        ShowWindow(dialog, SW_SHOW);
    }
    bool quit = false;
    int quitCode = 0;
    // The dialog is looked up anew on each round, since any dispatched message may have destroyed
    // it.
    while (Find(dialog) && !Get(dialog).dialog->ended) {
        MSG msg;
        // WM_QUIT ends this loop but is meant for the program's main loop, so its code is kept and
        // posted again at the end.
        if (!GetMessage(&msg, nullptr, 0, 0)) {
            quit = true;
            quitCode = static_cast<int>(msg.wParam);
            break;
        }
        if (!DialogKeyHandled(dialog, msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    std::erase(S().modalStack, dialog);
    int result = -1;
    if (Window* w = Find(dialog)) {
        // What is needed from the state is copied out first, because restoring the owner and
        // destroying the dialog both run other code.
        result = w->dialog->result;
        const bool shown = w->dialog->shownInTranscript;
        const std::string name = w->dialog->traceName;
        // The owner is enabled and active again while the dialog still exists, so the activation
        // is not left to whatever DestroyWindow would choose.
        restoreOwner();
        if (shown && !name.empty()) trace::Line("close " + name + " " + std::to_string(result));
        DestroyWindow(dialog);
    } else {
        restoreOwner();
    }
    if (quit) PostQuitMessage(quitCode);
    return result;
}

HWND CreateModelessDialog(const resource::DialogTemplate& tmpl, HWND owner, DLGPROC proc,
                          LPARAM param, const DialogOptions& options) {
    HWND dialog = CreateDialogWindow(tmpl, owner, proc, param, options, false);
    // CreateDialogWindow strips WS_VISIBLE, so the template's wish is honoured here; without it
    // the caller has to show the dialog.
    if (dialog && (tmpl.style & WS_VISIBLE)) ShowWindow(dialog, SW_SHOW);
    return dialog;
}

// A nonzero answer from the dialog procedure is the result; zero passes the message to DefDlgProc.
// That looks the window up again, as the procedure may have destroyed it.
LRESULT DialogWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = Find(hwnd);
    if (w && w->dialog && w->dialog->proc) {
        DLGPROC proc = w->dialog->proc;
        const BOOL handled = proc(hwnd, message, wParam, lParam);
        if (handled) return handled;
    }
    return DefDlgProc(hwnd, message, wParam, lParam);
}

// Must run before the first dialog is made: CclDlg is both the class of templates that name none
// and the fallback for the others.
void RegisterCoreClasses() {
    WNDCLASS wc;
    wc.lpfnWndProc = DialogWndProc;
    // A class background given as a colour is the colour's index plus one, which keeps index 0
    // apart from a null brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_BTNFACE + 1));
    wc.lpszClassName = "CclDlg";
    RegisterClass(&wc);
}

}  // namespace platform::core

int DialogBoxParam(HINSTANCE, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param) {
    const std::string name = NameOf(templateName);
    const auto* tmpl = platform::resource::FindDialog(name);
    if (!tmpl) return -1;
    return RunModalDialog(*tmpl, owner, proc, param, DialogOptions{DialogKind::Dialog, name});
}

int DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc) {
    return DialogBoxParam(instance, templateName, owner, proc, 0);
}

HWND CreateDialogParam(HINSTANCE, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param) {
    const std::string name = NameOf(templateName);
    const auto* tmpl = platform::resource::FindDialog(name);
    if (!tmpl) return nullptr;
    return CreateModelessDialog(*tmpl, owner, proc, param, DialogOptions{DialogKind::Dialog, name});
}

HWND CreateDialog(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc) {
    return CreateDialogParam(instance, templateName, owner, proc, 0);
}

// Destroys nothing, so a procedure can call it and go on using its window. RunModalDialog sees
// `ended` on its next round, takes the result and destroys the window.
BOOL EndDialog(HWND dialog, int result) {
    Window* w = Find(dialog);
    if (!w || !w->dialog) return FALSE;
    w->dialog->ended = true;
    w->dialog->result = result;
    if (w->dialog->modal) {
        // A modal dialog leaves the screen at once, before its loop gets to destroy it. A modeless
        // one is only marked and stays until someone destroys it.
        w->visible = false;
        CurrentBackend().WindowChanged(dialog);
    }
    return TRUE;
}

// TRUE also covers messages that were merely dispatched here, so the caller must not dispatch them
// again.
BOOL IsDialogMessage(HWND dialog, MSG* msg) {
    if (!msg || !Find(dialog)) return FALSE;
    if (msg->hwnd != dialog && TopLevelOf(msg->hwnd) != dialog) return FALSE;
    if (!DialogKeyHandled(dialog, *msg)) {
        TranslateMessage(msg);
        DispatchMessage(msg);
    }
    return TRUE;
}

LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = Find(dialog);
    if (!w) return 0;
    switch (message) {
        case WM_CLOSE:
            // Closing the window is the same as pressing Cancel: the dialog procedure decides what
            // follows, and a disabled Cancel button blocks it.
            SendCommand(dialog, IDCANCEL);
            return 0;
        case WM_ERASEBKGND: {
            RECT r;
            GetClientRect(dialog, &r);
            HBRUSH brush = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
            FillRect(reinterpret_cast<HDC>(wParam), &r, brush);
            DeleteObject(brush);
            return 1;
        }
        case DM_GETDEFID: {
            const int id = DefaultIdOf(dialog);
            // The id is in the low word and the mark DC_HASDEFID in the high one; a plain 0 says
            // there is no default.
            return id ? static_cast<LRESULT>(
                            MAKELONG(static_cast<WORD>(id), static_cast<WORD>(DC_HASDEFID)))
                      : 0;
        }
        case DM_SETDEFID:
            if (w->dialog) {
                w->dialog->defaultId = static_cast<int>(wParam);
                ShowDefaultFrame(dialog);
            }
            return TRUE;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(w->dialog ? w->dialog->font : w->font);
        case WM_DESTROY:
            // A modal dialog's closing line is written by RunModalDialog with its result; a
            // modeless one is traced here, with 0 in that place.
            if (w->dialog && !w->dialog->modal && w->dialog->shownInTranscript &&
                !w->dialog->traceName.empty()) {
                platform::trace::Line("close " + w->dialog->traceName + " 0");
            }
            return 0;
        default:
            return DefWindowProc(dialog, message, wParam, lParam);
    }
}

// If several controls share an id, the first in child order is found.
HWND GetDlgItem(HWND dialog, int id) {
    for (HWND c : Children(dialog)) {
        if (Window* w = Find(c); w && w->controlId == id) return c;
    }
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
    Window* w = Find(hwnd);
    return w ? w->controlId : 0;
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND control = GetDlgItem(dialog, id);
    return control ? SendMessage(control, message, wParam, lParam) : 0;
}

BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text) {
    HWND control = GetDlgItem(dialog, id);
    return control ? SetWindowText(control, text) : FALSE;
}

UINT GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size) {
    HWND control = GetDlgItem(dialog, id);
    if (!control) {
        // A missing control reads as empty text, so the buffer is valid even when the caller
        // ignores the count.
        if (buffer && size > 0) buffer[0] = '\0';
        return 0;
    }
    return static_cast<UINT>(GetWindowText(control, buffer, size));
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
    // The longest text, "-2147483648", takes 12 bytes with its end mark.
    char text[16];
    if (isSigned) {
        std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    } else {
        std::snprintf(text, sizeof text, "%u", value);
    }
    return SetDlgItemText(dialog, id, text);
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
    char text[64];
    GetDlgItemText(dialog, id, text, sizeof text);
    const char* p = text;
    while (*p == ' ') ++p;
    char* end = nullptr;
    const long value = std::strtol(p, &end, 10);
    while (end && *end == ' ') ++end;
    // The whole text must be a number, with spaces allowed around it: " 42 " gives 42, while "42x"
    // and an empty text fail. Unsigned reading also refuses a minus value. Failure returns 0, so
    // only `translated` tells it from a real 0.
    const bool ok =
        end != p && end && *end == '\0' && (isSigned || value >= 0) && value <= 0xFFFFFFFFL;
    if (translated) *translated = ok ? TRUE : FALSE;
    return ok ? static_cast<UINT>(value) : 0;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
    HWND control = GetDlgItem(dialog, id);
    if (!control) return FALSE;
    SendMessage(control, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    HWND control = GetDlgItem(dialog, id);
    return control ? static_cast<UINT>(SendMessage(control, BM_GETCHECK, 0, 0)) : 0;
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    std::vector<HWND> stops;
    for (HWND c : Children(dialog)) {
        // The current control is listed even if it cannot take the focus, for instance just
        // disabled, so the search has a place to start from.
        if (Focusable(c) || c == control) stops.push_back(c);
    }
    if (stops.empty()) return nullptr;
    auto it = std::find(stops.begin(), stops.end(), control);
    // A control that is not in the dialog, or none, enters at the first stop, or at the last when
    // going back.
    if (it == stops.end()) return GroupEntry(previous ? stops.back() : stops.front());
    const auto n = static_cast<std::ptrdiff_t>(stops.size());
    std::ptrdiff_t index = it - stops.begin();
    for (std::ptrdiff_t step = 1; step <= n; ++step) {
        // The index wraps round both ends. With 3 stops, going back from index 0 gives (-1 % 3 +
        // 3) % 3 = 2; the added n is needed because % keeps the minus sign.
        const std::ptrdiff_t k = ((index + (previous ? -step : step)) % n + n) % n;
        const HWND stop = stops[static_cast<std::size_t>(k)];
        if (!Focusable(stop)) continue;
        // A radio group is one stop: leaving it never lands back inside it.
        const HWND entry = GroupEntry(stop);
        if (entry != control) return entry;
    }
    // No other stop was found, so the focus stays where it is.
    return control;
}
