// Window classes and windows: creation, destruction, geometry, text, visibility, enabling.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>

#include "platform/core/handles.h"
#include "platform/core/state.h"
#include "platform/core/windows.h"
#include "platform/system/trace.h"

namespace platform::core {

namespace {

// The notify box's class: its creation parameter is its text, which the transcript shows.
constexpr std::string_view kNoteBoxKey = "ccldlg_notebox";

// The four-iterator form of std::equal also compares lengths, so "edit" does not match "edits".
// The casts keep negative chars out of tolower, where they would be undefined.
bool SameNoCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// A window stands in one list, chosen by its parent field: the parent's children or the top-level
// list. It must run while the window still exists, since the handle is made from its id.
void DetachFromParent(Window& w) {
    HWND self = HandleOf(w);
    if (w.parent) {
        if (Window* p = Find(w.parent)) {
            std::erase(p->children, self);
        }
    } else {
        std::erase(S().topLevels, self);
    }
}

// Erasing before appending keeps a handle in the order once. With A, B, C in the order, making A
// active gives B, C, A.
void NoteActive(HWND top) {
    S().active = top;
    std::erase(S().activeOrder, top);
    S().activeOrder.push_back(top);
}

bool CanBeActive(HWND hwnd) {
    const Window* w = hwnd ? Find(hwnd) : nullptr;
    return w && w->visible && w->enabled && !w->minimized;
}

// Who is active when the active window goes: its owner if it can take the keyboard, else the
// window made active last that can, else the owner as it is.
HWND ActiveAfter(HWND owner) {
    // With A, B, C in the order, C without an owner and going, and B minimized, the walk from the
    // back settles on A. The window that is going must already be out of the order, or it could be
    // chosen itself.
    if (CanBeActive(owner)) return owner;
    const auto& order = S().activeOrder;
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if (CanBeActive(*it)) return *it;
    // A hidden or disabled owner is still better than none; an owner that no longer exists gives
    // null.
    return owner && Find(owner) ? owner : nullptr;
}

}  // namespace

// The first call builds the state and sets madeCoreState, after which S() no longer comes here.
CoreState& MakeCoreState() {
    static CoreState state;
    madeCoreState = &state;
    return state;
}

std::uint32_t NewId() {
    return S().nextId++;
}

// The pointer holds until the window is erased: the map owns windows through unique_ptr, so adding
// others does not move them. A message handler may destroy the window, so code that sends a
// message has to look the handle up again before using it.
Window* Find(HWND hwnd) {
    auto it = S().windows.find(HandleId(hwnd));
    return it == S().windows.end() ? nullptr : it->second.get();
}

Window& Get(HWND hwnd) {
    return *Find(hwnd);
}

HWND HandleOf(const Window& w) {
    return ToHandle<HWND>(w.id);
}

// Climbs by parent and not by owner, so an owned dialog is its own top level. An unknown handle or
// a broken chain gives null.
HWND TopLevelOf(HWND hwnd) {
    Window* w = Find(hwnd);
    while (w && w->parent) w = Find(w->parent);
    return w ? HandleOf(*w) : nullptr;
}

int FrameWidth(const Window& w) {
    if (w.parent) return 0;  // controls draw their own borders inside
    if (w.style & (WS_THICKFRAME | WS_DLGFRAME)) return GetSystemMetrics(SM_CXBORDER) + 1;
    if (w.style & WS_BORDER) return GetSystemMetrics(SM_CXBORDER);
    return 0;
}

// WS_CAPTION is a mask of two bits, WS_BORDER and WS_DLGFRAME, hence the comparison with the whole
// mask: a window with WS_BORDER alone has no title bar.
int CaptionHeight(const Window& w) {
    if (w.parent) return 0;
    return (w.style & WS_CAPTION) == WS_CAPTION ? GetSystemMetrics(SM_CYCAPTION) : 0;
}

int MenuHeight(const Window& w) {
    return (!w.parent && w.menu) ? w.menuRows * GetSystemMetrics(SM_CYMENU) : 0;
}

// With a frame of 2, a caption of 20 and one menu row of 20, a 400 by 300 window has a client area
// of 396 by 256. A window smaller than its own frame gets 0, not a negative size.
SIZE ClientSize(const Window& w) {
    const int frame = FrameWidth(w);
    const int width = w.rect.right - w.rect.left - 2 * frame;
    const int height = w.rect.bottom - w.rect.top - 2 * frame - CaptionHeight(w) - MenuHeight(w);
    return {std::max(0, width), std::max(0, height)};
}

// The surface holds the menu bar and the client area, without frame or caption, so the top-level
// window adds just its menu height. A borderless child at (10, 20) under a menu bar of 20 starts
// at (10, 40).
POINT ClientOriginInSurface(HWND hwnd) {
    POINT p{0, 0};
    Window* w = Find(hwnd);
    while (w && w->parent) {
        p.x += w->rect.left + FrameWidth(*w);
        p.y += w->rect.top + FrameWidth(*w);
        w = Find(w->parent);
    }
    if (w) p.y += MenuHeight(*w);
    return p;
}

// At least one pixel each way, so a window shrunk to nothing still has a valid surface.
SIZE SurfaceSize(const Window& w) {
    const SIZE client = ClientSize(w);
    return {std::max<LONG>(1, client.cx), std::max<LONG>(1, client.cy + MenuHeight(w))};
}

void ResizeSurface(Window& w) {
    if (w.parent || !w.surface) return;
    const SIZE size = SurfaceSize(w);
    if (w.surface->Width() == size.cx && w.surface->Height() == size.cy) return;
    w.surface->Resize(size.cx, size.cy, GetSysColor(COLOR_BTNFACE));
    MarkSurfaceDirty(w);
    InvalidateMenuBar(w);
}

gdi::Surface* SurfaceOf(Window& w) {
    if (w.parent) return nullptr;
    if (!w.surface) {
        const SIZE size = SurfaceSize(w);
        w.surface = std::make_unique<gdi::Surface>(size.cx, size.cy, GetSysColor(COLOR_BTNFACE),
                                                   CurrentBackend().Scale());
        // The backend has not been shown these pixels and the bar is not yet drawn in them, so
        // both are marked for later.
        MarkSurfaceDirty(w);
        InvalidateMenuBar(w);
    }
    return w.surface.get();
}

// Each ancestor must be visible too: a child with its own flag set is not shown inside a hidden
// parent.
bool ShownOnScreen(HWND hwnd) {
    Window* w = Find(hwnd);
    while (w) {
        if (!w->visible) return false;
        if (!w->parent) return true;
        w = Find(w->parent);
    }
    return false;
}

void TraceMain(HWND hwnd, const char* what) {
    if (hwnd && hwnd == S().mainWindow) trace::Line(std::string("main ") + what);
}

// ---- Queries for backends and the driver ----------------------------------------------------

std::vector<HWND> TopLevelWindows() {
    return S().topLevels;
}
HWND MainWindow() {
    return S().mainWindow;
}

HWND ActiveWindow() {
    // The innermost modal dialog that still exists takes the input, whatever S().active says;
    // handles that no longer resolve are passed over.
    for (auto it = S().modalStack.rbegin(); it != S().modalStack.rend(); ++it) {
        if (Find(*it)) return *it;
    }
    // A modeless dialog that has the activation while the main window is disabled (a print
    // job's cancel box) is the one that takes the input.
    Window* main = Find(S().mainWindow);
    if (Window* active = Find(S().active); active && active->dialog && active->visible && main &&
                                           !main->enabled && S().active != S().mainWindow) {
        return S().active;
    }
    return S().mainWindow;
}

gdi::Surface* WindowSurface(HWND topLevel) {
    Window* w = Find(topLevel);
    if (!w) return nullptr;
    // SurfaceOf goes first, because making a surface asks for the menu bar to be redrawn, and the
    // next call answers that.
    gdi::Surface* surface = SurfaceOf(*w);
    PaintStaleMenuBar(*w);  // whoever asks for the pixels sees the bar as it is now
    return surface;
}

int MenuBarHeight(HWND topLevel) {
    Window* w = Find(topLevel);
    return w ? MenuHeight(*w) : 0;
}

std::string ClassNameOf(HWND hwnd) {
    Window* w = Find(hwnd);
    return w ? w->className : std::string();
}

// Looks the class up at the time of the call, unlike the procedure and background, which
// CreateWindow copies into the window. A class registered anew changes the icon; one unregistered
// since gives null.
HICON ClassIconOf(HWND hwnd) {
    const Window* w = Find(hwnd);
    if (!w) return nullptr;
    std::string key;
    for (const char c : w->className)
        key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const auto cls = S().classes.find(key);
    return cls == S().classes.end() ? nullptr : cls->second.icon;
}

std::string TemplateNameOf(HWND dialog) {
    Window* w = Find(dialog);
    return (w && w->dialog) ? w->dialog->templateName : std::string();
}

// Returns a copy, so a caller may destroy children while walking the result.
std::vector<HWND> Children(HWND parent) {
    Window* w = Find(parent);
    return w ? w->children : std::vector<HWND>{};
}

bool IsDialog(HWND hwnd) {
    Window* w = Find(hwnd);
    return w && w->dialog;
}

CursorShape CurrentCursor() {
    return S().cursor;
}

std::vector<std::string> FaceTexts(HWND hwnd) {
    std::vector<std::string> texts;
    if (Window* w = Find(hwnd)) {
        for (const auto& item : w->lastFullPaint) {
            if (item.kind == gdi::DrawnItem::Kind::Text) texts.push_back(item.text);
        }
    }
    return texts;
}

// A backend must have been set before; even creating a top-level window comes through here.
Backend& CurrentBackend() {
    return *S().backend;
}

void SetBackend(std::unique_ptr<Backend> backend) {
    // Asked once: the peeks of a counted pump then make no call for it.
    S().paintsEagerly = backend == nullptr || backend->PaintsEagerly();
    // Moved last, since the line above still reads the argument. Without a backend, paintsEagerly
    // is true.
    S().backend = std::move(backend);
}

}  // namespace platform::core

using namespace platform::core;

// ---- Classes ---------------------------------------------------------------------------------

ATOM RegisterClass(const WNDCLASS* wc) {
    if (!wc || !wc->lpszClassName || !wc->lpfnWndProc) return 0;
    std::string key;
    for (const char* p = wc->lpszClassName; *p; ++p)
        key += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    auto& classes = S().classes;
    // The note box and similar registrations happen again and again; the newest wins.
    WindowClass c;
    c.name = wc->lpszClassName;
    c.style = wc->style;
    c.proc = wc->lpfnWndProc;
    c.icon = wc->hIcon;
    c.cursor = wc->hCursor;
    c.background = wc->hbrBackground;
    // Windows made earlier keep the procedure, style and background they copied; the new
    // registration serves later CreateWindow calls.
    classes[key] = c;
    return static_cast<ATOM>(std::distance(classes.begin(), classes.find(key)) + 1);
}

BOOL UnregisterClass(LPCSTR className, HINSTANCE) {
    if (!className) return FALSE;
    std::string key;
    for (const char* p = className; *p; ++p)
        key += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    return S().classes.erase(key) ? TRUE : FALSE;
}

// ---- Windows ---------------------------------------------------------------------------------

HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU menu, HINSTANCE instance, void* param) {
    if (!className) return nullptr;
    std::string key;
    for (const char* p = className; *p; ++p)
        key += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    auto cls = S().classes.find(key);
    if (cls == S().classes.end()) return nullptr;
    // WS_CHILD needs a living parent, or creation fails. Without WS_CHILD, the parent argument
    // names an owner and the window is top-level.
    const bool child = (style & WS_CHILD) && parent && Find(parent);
    if ((style & WS_CHILD) && !child) return nullptr;

    auto owned = std::make_unique<Window>();
    Window& w = *owned;
    w.id = NewId();
    w.className = cls->second.name;
    w.proc = cls->second.proc;
    w.classStyle = cls->second.style;
    w.background = cls->second.background;
    w.text = windowName ? windowName : "";
    w.style = style;
    w.enabled = !(style & WS_DISABLED);
    if (x == CW_USEDEFAULT) x = 40;
    if (y == CW_USEDEFAULT) y = 40;
    if (width == CW_USEDEFAULT) width = 400;
    if (height == CW_USEDEFAULT) height = 300;
    w.rect = {x, y, x + width, y + height};
    HWND hwnd = HandleOf(w);
    if (child) {
        w.parent = parent;
        // As in Win32, the menu argument of a child is its control id and not a menu.
        w.controlId = static_cast<int>(reinterpret_cast<std::uintptr_t>(menu));
        Get(parent).children.push_back(hwnd);
    } else {
        // The owner is raised to a top-level window, so a dialog created with a button as parent
        // belongs to the button's window.
        w.owner = parent ? TopLevelOf(parent) : nullptr;
        w.menu = menu;
        S().topLevels.push_back(hwnd);
    }
    // Entered before the first message, so handlers can find the window by its handle. The
    // reference w stays good: the pointer moves, the object does not.
    S().windows.emplace(w.id, std::move(owned));
    // The first captioned top-level window that is neither a popup nor of the dialog class becomes
    // the main one. The test reads the style as passed, so a window that gets its caption just
    // below does not qualify.
    if (!child && !S().mainWindow && key != "ccldlg" && (style & WS_CAPTION) == WS_CAPTION &&
        !(style & WS_POPUP)) {
        S().mainWindow = hwnd;
    }
    // An overlapped window always has a title bar.
    if (!child && !(style & WS_POPUP)) w.style |= WS_CAPTION;
    if (key == kNoteBoxKey && param) w.noteText = static_cast<const char*>(param);
    // Told before WM_CREATE, so a window refused by its handler has been announced too, and
    // DestroyWindow then reports its end.
    if (!child) CurrentBackend().WindowCreated(hwnd);

    // Lives on the stack, so a handler may use the pointer during WM_CREATE but must copy what it
    // wants to keep. The position and size have their defaults filled in; the style is the one
    // passed.
    CREATESTRUCT cs;
    cs.lpCreateParams = param;
    cs.hInstance = instance;
    cs.hMenu = menu;
    cs.hwndParent = parent;
    cs.x = x;
    cs.y = y;
    cs.cx = width;
    cs.cy = height;
    cs.style = static_cast<LONG>(style);
    cs.lpszName = windowName;
    cs.lpszClass = className;
    if (SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    if (!Find(hwnd)) return nullptr;  // destroyed during creation
    // Measured after WM_CREATE, whose handler may have changed the size or the menu.
    const SIZE client = ClientSize(Get(hwnd));
    SendMessage(hwnd, WM_SIZE, SIZE_RESTORED,
                MAKELPARAM(static_cast<WORD>(client.cx), static_cast<WORD>(client.cy)));
    if (!Find(hwnd)) return nullptr;
    if (style & WS_VISIBLE) {
        // Cleared in case a handler has shown the window already: ShowWindow then sees a change
        // and does its tracing, repainting and telling of the backend.
        Get(hwnd).visible = false;
        ShowWindow(hwnd, SW_SHOW);
    }
    return hwnd;
}

// The destroying flag makes a second call for the same window, say from its own WM_DESTROY
// handler, return FALSE. Messages go out while the window is still in the map; then whatever
// refers to its handle is removed, and the object itself goes last.
BOOL DestroyWindow(HWND hwnd) {
    Window* w = Find(hwnd);
    if (!w || w->destroying) return FALSE;
    w->destroying = true;
    const bool wasMain = hwnd == S().mainWindow;
    // Owned top-level windows go first, then the children, then the window itself.
    for (HWND top : std::vector<HWND>(S().topLevels)) {
        // The loop walks a copy, as the recursive calls take entries out of topLevels; Find skips
        // those that went with an earlier one.
        if (Window* t = Find(top); t && t->owner == hwnd) DestroyWindow(top);
    }
    if (w->noteTraced) platform::trace::Line("note closed");
    SendMessage(hwnd, WM_DESTROY, 0, 0);
    for (HWND c : std::vector<HWND>(Get(hwnd).children)) DestroyWindow(c);
    SendMessage(hwnd, WM_NCDESTROY, 0, 0);
    // The handlers have run by now, so the window is looked up afresh; if it is gone, nothing is
    // left to clean up.
    w = Find(hwnd);
    if (!w) return TRUE;
    if (w->dialog && w->dialog->ownsFont && w->dialog->font) DeleteObject(w->dialog->font);
    if (w->systemMenu) DestroyMenu(w->systemMenu);
    DetachFromParent(*w);
    if (!w->parent) CurrentBackend().WindowDestroyed(hwnd);
    std::erase_if(S().timers, [&](const Timer& t) { return t.hwnd == hwnd; });
    S().needsPaint.erase(w->id);
    std::erase(S().modalStack, hwnd);
    // Focus is stored per top-level window, so a handle left behind there would name a window that
    // no longer exists.
    for (auto& [id, other] : S().windows) {
        if (other->focus == hwnd) other->focus = nullptr;
    }
    // Has to come before ActiveAfter: the window is still in the map and may be visible, so it
    // could be picked as its own successor.
    std::erase(S().activeOrder, hwnd);
    const bool wasActive = S().active == hwnd;
    if (wasActive) S().active = ActiveAfter(w->owner);
    // The surface is handed over before the erase below, which frees the window and with it w.
    platform::gdi::RecycleSurface(std::move(w->surface));
    S().windows.erase(w->id);
    if (wasMain) {
        // TraceMain compares with mainWindow, so the field is cleared after the line is written.
        TraceMain(hwnd, "destroyed");
        S().mainWindow = nullptr;
    }
    // The window that had the keyboard before takes it back, on the screen too.
    if (wasActive && S().active) CurrentBackend().WindowChanged(S().active);
    return TRUE;
}

BOOL IsWindow(HWND hwnd) {
    return Find(hwnd) ? TRUE : FALSE;
}

// A minimized window counts as visible. The result tells whether the window was visible before the
// call, not whether the call succeeded.
BOOL ShowWindow(HWND hwnd, int cmd) {
    Window* w = Find(hwnd);
    if (!w) return FALSE;
    const bool wasVisible = w->visible;
    const bool wasMinimized = w->minimized;
    switch (cmd) {
        case SW_HIDE:
            w->visible = false;
            break;
        case SW_SHOWMINIMIZED:
        case SW_MINIMIZE:
        case SW_SHOWMINNOACTIVE:
            w->visible = true;
            w->minimized = true;
            break;
        // Commands not named above, such as SW_SHOWNA, also end a minimized state.
        default:
            w->visible = true;
            w->minimized = false;
            break;
    }
    if (!w->parent) {
        const bool activate = cmd == SW_SHOW || cmd == SW_SHOWNORMAL || cmd == SW_RESTORE ||
                              cmd == SW_SHOWMAXIMIZED || cmd == SW_SHOWMINIMIZED;
        // Activation does not depend on a change: SW_SHOW on a window already visible still makes
        // it the active one. SW_MINIMIZE, SW_SHOWMINNOACTIVE and SW_SHOWNA leave the activation
        // alone.
        if (w->visible && activate) NoteActive(hwnd);
        if (w->minimized != wasMinimized) {
            const SIZE client = ClientSize(*w);
            SendMessage(hwnd, WM_SIZE, w->minimized ? SIZE_MINIMIZED : SIZE_RESTORED,
                        w->minimized ? 0
                                     : MAKELPARAM(static_cast<WORD>(client.cx),
                                                  static_cast<WORD>(client.cy)));
            // The WM_SIZE handler may have destroyed the window.
            w = Find(hwnd);
            if (!w) return wasVisible;
        }
        if (w->visible != wasVisible || w->minimized != wasMinimized) {
            TraceMain(hwnd, !w->visible ? "hidden" : (w->minimized ? "minimized" : "shown"));
            CurrentBackend().WindowChanged(hwnd);
        }
    }
    if (w->visible && !wasVisible) {
        InvalidateRect(hwnd, nullptr, TRUE);
        if (w->dialog) TraceDialogOpen(*w);
        if (w->noteText && !w->noteTraced) {
            w->noteTraced = true;
            platform::trace::Line("note " + platform::trace::Quote(w->text) + " " +
                                  platform::trace::Quote(*w->noteText));
        }
    }
    // A child's rectangle is already in its parent's client coordinates, so it serves unchanged as
    // the area to repaint.
    if (!w->visible && wasVisible && w->parent) InvalidateRect(w->parent, &w->rect, TRUE);
    return wasVisible ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND hwnd) {
    return ShownOnScreen(hwnd) ? TRUE : FALSE;
}
BOOL IsIconic(HWND hwnd) {
    Window* w = Find(hwnd);
    return (w && w->minimized) ? TRUE : FALSE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    Window* w = Find(hwnd);
    if (!w) return FALSE;
    const bool wasDisabled = !w->enabled;
    // WM_ENABLE goes out on a real change; setting the same state again sends nothing. The result
    // tells whether the window was disabled before.
    if (w->enabled != (enable != 0)) {
        w->enabled = enable != 0;
        SendMessage(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
        // A control changes its look; a top-level window only stops taking input.
        if (Find(hwnd) && w->parent) InvalidateRect(hwnd, nullptr, TRUE);
    }
    return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd) {
    Window* w = Find(hwnd);
    return (w && w->enabled) ? TRUE : FALSE;
}

// The insert-after handle is ignored, so the stacking order stays as it is; BringWindowToTop
// changes it.
BOOL SetWindowPos(HWND hwnd, HWND, int x, int y, int cx, int cy, UINT flags) {
    Window* w = Find(hwnd);
    if (!w) return FALSE;
    const RECT old = w->rect;
    RECT r = w->rect;
    const SIZE oldClient = ClientSize(*w);
    if (!(flags & SWP_NOMOVE)) {
        OffsetRect(&r, x - r.left, y - r.top);
    }
    if (!(flags & SWP_NOSIZE)) {
        // A size is asked for with a one-row menu bar; the rows of a wrapped bar come on top.
        const int extraRows = MenuHeight(*w) - (w->menu ? GetSystemMetrics(SM_CYMENU) : 0);
        r.right = r.left + std::max(0, cx);
        r.bottom = r.top + std::max(0, cy) + (w->parent ? 0 : std::max(0, extraRows));
    }
    w->rect = r;
    FitMenuRows(*w);
    // Read again, because FitMenuRows may have changed the height to suit the new width.
    r = w->rect;
    const bool moved = r.left != old.left || r.top != old.top;
    const bool sized = (r.right - r.left) != (old.right - old.left) ||
                       (r.bottom - r.top) != (old.bottom - old.top);
    if (w->parent && (moved || sized)) InvalidateRect(w->parent, &old, TRUE);
    if (sized) {
        ResizeSurface(*w);
        InvalidateRect(hwnd, nullptr, TRUE);
        const SIZE client = ClientSize(*w);
        // The outer size can change while the client area does not, as when the menu bar gains a
        // row and the frame grows with it; no WM_SIZE is sent then.
        if (client.cx != oldClient.cx || client.cy != oldClient.cy) {
            SendMessage(hwnd, WM_SIZE, SIZE_RESTORED,
                        MAKELPARAM(static_cast<WORD>(client.cx), static_cast<WORD>(client.cy)));
        }
    } else if (moved && w->parent) {
        InvalidateRect(hwnd, nullptr, TRUE);
    }
    w = Find(hwnd);
    if (!w) return FALSE;
    if (flags & SWP_SHOWWINDOW) ShowWindow(hwnd, SW_SHOWNA);
    if (flags & SWP_HIDEWINDOW) ShowWindow(hwnd, SW_HIDE);
    if (!w->parent && (moved || sized)) CurrentBackend().WindowChanged(hwnd);
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL) {
    return SetWindowPos(hwnd, nullptr, x, y, width, height, SWP_NOZORDER);
}

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
    // GetDesktopWindow returns null, so a null handle asks for the whole screen here and is not an
    // error.
    if (hwnd == GetDesktopWindow() && rect) {
        *rect = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        return TRUE;
    }
    Window* w = Find(hwnd);
    if (!w || !rect) return FALSE;
    *rect = w->rect;
    // With the parent's client area at (100, 150) on the screen, a child at (10, 20) is reported
    // at (110, 170).
    if (w->parent) {
        POINT p{0, 0};
        ClientToScreen(w->parent, &p);
        OffsetRect(rect, p.x, p.y);
    }
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
    Window* w = Find(hwnd);
    if (!w || !rect) return FALSE;
    const SIZE s = ClientSize(*w);
    *rect = {0, 0, s.cx, s.cy};
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, POINT* pt) {
    Window* w = Find(hwnd);
    if (!w || !pt) return FALSE;
    // Each level's rectangle is relative to the client area above it, so the offsets add up. A
    // top-level window at (40, 40) with a frame of 2, a caption of 20 and a menu of 20 has its
    // client origin at (42, 82).
    while (w) {
        pt->x += w->rect.left + FrameWidth(*w);
        pt->y += w->rect.top + FrameWidth(*w) + CaptionHeight(*w) + MenuHeight(*w);
        w = w->parent ? Find(w->parent) : nullptr;
    }
    return TRUE;
}

// The mapping is a plain shift, so finding where (0, 0) lands and subtracting it gives the
// inverse.
BOOL ScreenToClient(HWND hwnd, POINT* pt) {
    if (!pt) return FALSE;
    POINT origin{0, 0};
    if (!ClientToScreen(hwnd, &origin)) return FALSE;
    pt->x -= origin.x;
    pt->y -= origin.y;
    return TRUE;
}

HWND GetParent(HWND hwnd) {
    Window* w = Find(hwnd);
    if (!w) return nullptr;
    return w->parent ? w->parent : w->owner;
}

HWND ChildWindowFromPoint(HWND parent, POINT pt) {
    Window* w = Find(parent);
    if (!w) return nullptr;
    // Goes from the newest child back, so where siblings overlap the later one wins. It looks at
    // direct children, disabled ones included, and gives the parent itself when none is hit.
    for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) {
        Window* c = Find(*it);
        if (c && c->visible && PtInRect(&c->rect, pt)) return *it;
    }
    return parent;
}

HWND WindowFromPoint(POINT pt) {
    for (auto it = S().topLevels.rbegin(); it != S().topLevels.rend(); ++it) {
        Window* w = Find(*it);
        if (!w || !w->visible || !PtInRect(&w->rect, pt)) continue;
        HWND hit = *it;
        // Goes down one level per round, translating the screen point anew, until
        // ChildWindowFromPoint answers with the window it was given.
        for (;;) {
            POINT local = pt;
            ScreenToClient(hit, &local);
            HWND next = ChildWindowFromPoint(hit, local);
            if (!next || next == hit) return hit;
            hit = next;
        }
    }
    return nullptr;
}

HWND GetDesktopWindow() {
    return nullptr;
}

// Searches from the bottom of the stack up, so of several matches the lowest is returned. The
// class ignores case, the title must match exactly, and a null argument matches anything.
HWND FindWindow(LPCSTR className, LPCSTR windowName) {
    for (HWND hwnd : S().topLevels) {
        Window& w = Get(hwnd);
        if (className && !SameNoCase(className, w.className)) continue;
        if (windowName && w.text != windowName) continue;
        return hwnd;
    }
    return nullptr;
}

HWND GetActiveWindow() {
    return S().active && Find(S().active) ? S().active : nullptr;
}

// Makes the window active without raising it in topLevels, as BringWindowToTop does. An unknown
// handle changes nothing; the previous window is returned either way.
HWND SetActiveWindow(HWND hwnd) {
    HWND previous = GetActiveWindow();
    HWND top = TopLevelOf(hwnd);
    if (top) {
        NoteActive(top);
        CurrentBackend().WindowChanged(top);
    }
    return previous;
}

BOOL BringWindowToTop(HWND hwnd) {
    HWND top = TopLevelOf(hwnd);
    if (!top) return FALSE;
    auto& list = S().topLevels;
    std::erase(list, top);
    list.push_back(top);
    NoteActive(top);
    TraceMain(top, "raised");
    CurrentBackend().WindowChanged(top);
    return TRUE;
}

HWND SetFocus(HWND hwnd) {
    HWND top = TopLevelOf(hwnd);
    if (!top) return nullptr;
    Window& t = Get(top);
    HWND previous = t.focus;
    if (previous == hwnd) return previous;
    // Stored before the messages go out, so a handler that asks already sees the new focus. Either
    // handler may destroy windows, hence the fresh lookups below.
    t.focus = hwnd;
    if (previous && Find(previous))
        SendMessage(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    if (Find(hwnd)) SendMessage(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    if (Find(top) && Get(top).dialog) ShowDefaultFrame(top);
    return previous;
}

HWND GetFocus() {
    // With no modal dialog running, the active window counts even where ActiveWindow would name
    // the main one. A window without a focused child holds the focus itself.
    HWND active =
        S().modalStack.empty() && S().active && Find(S().active) ? S().active : ActiveWindow();
    Window* w = Find(active);
    if (!w) return nullptr;
    return (w->focus && Find(w->focus)) ? w->focus : active;
}

// Goes through the window procedure and not straight to the stored text, so a class can answer for
// its own text.
int GetWindowText(HWND hwnd, LPSTR buffer, int size) {
    return static_cast<int>(
        SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd) {
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

BOOL SetWindowText(HWND hwnd, LPCSTR text) {
    return static_cast<BOOL>(
        SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")));
}

std::intptr_t GetWindowLong(HWND hwnd, int index) {
    Window* w = Find(hwnd);
    if (!w) return 0;
    switch (index) {
        case GWL_ID:
            return w->controlId;
        case GWL_STYLE:
            return static_cast<std::intptr_t>(w->style);
        case GWL_USERDATA:
            return w->userData;
        case GWL_WNDPROC:
            return reinterpret_cast<std::intptr_t>(w->proc);
        default:
            return 0;
    }
}

// Stores the value and does nothing more: a new GWL_STYLE leaves the separate visible and enabled
// flags alone and repaints nothing. The old value comes back, which lets a replaced procedure be
// called on from the new one; 0 may also mean an unknown window or index.
std::intptr_t SetWindowLong(HWND hwnd, int index, std::intptr_t value) {
    Window* w = Find(hwnd);
    if (!w) return 0;
    std::intptr_t old = GetWindowLong(hwnd, index);
    switch (index) {
        case GWL_ID:
            w->controlId = static_cast<int>(value);
            break;
        case GWL_STYLE:
            w->style = static_cast<DWORD>(value);
            break;
        case GWL_USERDATA:
            w->userData = value;
            break;
        case GWL_WNDPROC:
            w->proc = reinterpret_cast<WNDPROC>(value);
            break;
        default:
            break;
    }
    return old;
}
