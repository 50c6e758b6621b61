/*
 * Opens, paints and closes one message window whose size comes from font metrics and the wrapped
 * line count. NoteBoxOpenClose is the switch: it destroys the box held in State(), or has
 * NoteBoxCreate register the class, measure, place and show a new one. Painting wraps the text
 * again from the pointer kept in State(), so the caller's string has to outlive the box. Messages
 * end in CCLDefDlgProc, so the control library has to be loaded first.
 */
#include "support/notify_box.h"

#include <cstdint>
#include <string_view>

#include "support/custom_controls.h"
#include "support/note_wrap.h"

namespace {

constexpr char kNoInstance[] = "Invalid parent instance handle.\nUnable To Create NotifyBox.";
constexpr int kBoxColumns = 42;  // the text's 40 columns and one on either side
constexpr int kTextLeftColumns = 2;
constexpr int kFrameLines = 2;  // a line above the text and a line below it
// A system colour index plus one, cast to a brush handle, is a form a window class accepts as its
// background; there is no brush object to delete.
const auto kFrameBrush =
    reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_WINDOWFRAME + 1));

// NoteBoxCreate fills `text`, while `box` is filled by NoteBoxOpenClose, so NoteBoxClose does not
// know a box that was created directly.
struct NoteBoxState {
    HWND box = nullptr;
    LPCSTR text = nullptr;
};

NoteBoxState& State() {
    static NoteBoxState state;
    return state;
}

struct Metrics {
    int average = 0;
    int lineHeight = 0;
};

Metrics MeasureOn(HWND window) {
    Metrics m;
    HDC dc = GetDC(window);
    TEXTMETRIC tm;
    if (dc && GetTextMetrics(dc, &tm)) {
        m.average = tm.tmAveCharWidth;
        m.lineHeight = tm.tmHeight + tm.tmExternalLeading;
    }
    if (dc) ReleaseDC(window, dc);
    return m;
}

void Paint(HWND box) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(box, &ps);
    const Metrics m = MeasureOn(box);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    const std::string_view text = State().text ? State().text : "";
    if (text.size() < static_cast<std::size_t>(support::kNoteLineWidth)) {
        const int length = static_cast<int>(text.size());
        // Centres by average width: 10 characters of 8 pixels start at 168 - 40 = 128, which is
        // approximate in a proportional font.
        const int x = (kBoxColumns * m.average) / 2 - (length * m.average) / 2;
        TextOut(dc, x, m.lineHeight, text.data(), length);
    } else {
        const support::NoteLines wrapped = support::WrapNoteText(text);
        int y = m.lineHeight;
        for (std::string_view line : wrapped.lines) {
            TextOut(dc, kTextLeftColumns * m.average, y, line.data(),
                    static_cast<int>(line.size()));
            y += m.lineHeight;
        }
    }
    EndPaint(box, &ps);
}

LRESULT NOTEBOXPROC(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) Paint(box);
    return CCLDefDlgProc(box, message, wParam, lParam);
}

bool RegisterNoteBoxClass(HWND owner, HINSTANCE instance) {
    WNDCLASS wc;
    wc.style = owner ? CS_VREDRAW : 0;
    wc.lpfnWndProc = NOTEBOXPROC;
    wc.hInstance = instance;
    wc.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = kFrameBrush;
    wc.lpszClassName = kNoteBoxClass;
    // Registered again for every box: a class left from an earlier box is replaced.
    UnregisterClass(kNoteBoxClass, instance);
    return RegisterClass(&wc) != 0;
}

}  // namespace

HWND NoteBoxCreate(HWND owner, LPCSTR text, LPCSTR caption, HINSTANCE instance) {
    if (!owner && !instance) {
        CCLMessageBox(nullptr, kNoInstance, nullptr, MB_OK | MB_ICONEXCLAMATION);
        return nullptr;
    }
    HWND measured = owner ? owner : GetDesktopWindow();
    RegisterNoteBoxClass(owner, instance);
    const Metrics m = MeasureOn(measured);
    const int lines = support::NoteLineCount(text ? text : "");
    const int width = kBoxColumns * m.average + 2 * GetSystemMetrics(SM_CXBORDER);
    // Three lines of 16 pixels need (3 + 2) * 16 = 80 pixels, plus caption and borders.
    const int height = (lines + kFrameLines) * m.lineHeight + GetSystemMetrics(SM_CYCAPTION) +
                       2 * GetSystemMetrics(SM_CYBORDER);
    RECT area;
    GetWindowRect(measured, &area);
    int x = area.left + (area.right - area.left) / 2 - width / 2;
    int y = area.top + (area.bottom - area.top) / 2 - height / 2;
    // A box larger than its owner, or an owner partly off the screen, could otherwise start at a
    // negative corner.
    if (x < 0) x = 0;
    if (y < 0) y = 0;
    // The creation parameter carries the text for the platform to show; it is only read.
    HWND box = CreateWindow(
        kNoteBoxClass, caption, WS_BORDER, x, y, width, height, owner, nullptr, instance,
        const_cast<char*>(text));  // NOLINT(cppcoreguidelines-pro-type-const-cast)
    if (!box) return nullptr;
    // Has to come before UpdateWindow, which sends WM_PAINT at once: Paint reads the text from
    // here.
    State().text = text;
    // The box takes no input, so it does not take the keyboard from the window under it.
    ShowWindow(box, SW_SHOWNOACTIVATE);
    UpdateWindow(box);
    return box;
}

int NoteBoxOpenClose(HWND owner, LPCSTR text, LPCSTR caption, HINSTANCE instance) {
    NoteBoxState& state = State();
    if (state.box) {
        const BOOL destroyed = DestroyWindow(state.box);
        // A failed destroy keeps the handle, so the next call tries to close the same box again.
        if (destroyed) state = NoteBoxState{};
        return destroyed ? 1 : 0;
    }
    state.box = NoteBoxCreate(owner, text, caption, instance);
    return state.box ? 1 : 0;
}

void NoteBoxClose() {
    // The check keeps the null arguments from reaching NoteBoxCreate, which would show its
    // missing-instance message.
    if (State().box) NoteBoxOpenClose(nullptr, nullptr, nullptr, nullptr);
}

void ResetNoteBox() {
    State() = NoteBoxState{};
}
