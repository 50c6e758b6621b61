// The window manager's state: windows, classes, the queue, timers, menus. One instance, with a
// reset, so that a test process can start over.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/backend.h"
#include "platform/core/dialog.h"
#include "platform/gdi/surface.h"
#include "platform/win.h"

namespace platform::core {

struct WindowClass {
    std::string name;  // as registered; looked up case-insensitively
    UINT style = 0;
    WNDPROC proc = nullptr;
    HICON icon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
};

struct DialogState {
    DLGPROC proc = nullptr;
    DialogKind kind = DialogKind::Dialog;
    std::string templateName;
    std::string traceName;
    bool modal = false;
    bool ended = false;
    bool shownInTranscript = false;
    int result = 0;
    int defaultId = 0;  // from DM_SETDEFID; 0 means "ask the buttons"
    HFONT font = nullptr;
    bool ownsFont = false;
    int baseX = 8;   // average character width of the dialog font
    int baseY = 16;  // character height of the dialog font
    // A modeless dialog that acts on Tab, Enter and Escape itself, in whatever loop runs.
    bool ownKeys = false;
};

struct Window {
    std::uint32_t id = 0;
    std::string className;
    WNDPROC proc = nullptr;
    UINT classStyle = 0;
    HBRUSH background = nullptr;
    std::string text;
    DWORD style = 0;
    std::optional<std::string> noteText;  // a notify box: the text it was created with
    bool noteTraced = false;
    HWND parent = nullptr;  // children only
    HWND owner = nullptr;   // top-level windows only
    int controlId = 0;
    RECT rect;  // top-level: screen rectangle with the frame; child: in the parent's client area
    std::vector<HWND> children;
    HMENU menu = nullptr;
    int menuRows = 1;  // the rows the menu bar needs at the window's width
    HMENU systemMenu = nullptr;
    bool visible = false;
    bool enabled = true;
    bool minimized = false;
    bool destroying = false;
    std::intptr_t userData = 0;
    HFONT font = nullptr;
    std::optional<RECT> update;  // client coordinates
    bool updateErase = false;
    HWND focus = nullptr;  // top-level: the child (or itself) that has the keyboard focus
    std::unique_ptr<DialogState> dialog;
    std::unique_ptr<gdi::Surface> surface;      // top-level only
    bool surfaceDirty = false;                  // drawn on since the backend was last shown it
    bool menuBarStale = false;                  // the bar is drawn into the surface when looked at
    std::vector<gdi::DrawnItem> lastFullPaint;  // what the last whole-window paint drew
};

struct MenuItem {
    std::string text;
    UINT id = 0;
    UINT flags = 0;
    HMENU popup = nullptr;
};

struct Menu {
    std::vector<MenuItem> items;
    bool popup = false;
};

struct AccelTable {
    std::vector<resource::AccelTemplate> entries;
};

struct Timer {
    HWND hwnd = nullptr;
    UINT id = 0;
    std::int64_t period = 0;
    std::int64_t due = 0;
    TIMERPROC proc = nullptr;
};

struct CoreState {
    std::uint32_t nextId = 1;
    std::map<std::string, WindowClass> classes;  // key: lower-case name
    std::unordered_map<std::uint32_t, std::unique_ptr<Window>> windows;
    std::vector<HWND> topLevels;  // bottom to top
    HWND mainWindow = nullptr;
    std::vector<HWND> modalStack;  // running modal dialogs, innermost last
    HWND active = nullptr;
    std::vector<HWND> activeOrder;  // top-level windows as they were made active, latest last
    std::deque<MSG> queue;
    std::set<std::uint32_t> needsPaint;
    std::vector<Timer> timers;
    bool anySurfaceDirty = false;  // some top-level window has surfaceDirty set
    bool quitPosted = false;
    int quitCode = 0;
    std::unordered_map<std::uint32_t, std::unique_ptr<Menu>> menus;
    std::unordered_map<std::uint32_t, std::unique_ptr<AccelTable>> accels;
    std::unordered_map<int, bool> keyDown;
    CursorShape cursor = CursorShape::Arrow;
    std::unique_ptr<Backend> backend;
    bool paintsEagerly = true;  // the backend's PaintsEagerly, fixed for the backend's life
};

// The state, made at the first call; S() is inline so the message loop's every look reaches it
// without a call or a guard.
CoreState& MakeCoreState();
inline CoreState* madeCoreState = nullptr;
inline CoreState& S() {
    if (madeCoreState) [[likely]]
        return *madeCoreState;
    return MakeCoreState();
}

Window* Find(HWND hwnd);
Window& Get(HWND hwnd);  // for handles already known to be valid
HWND HandleOf(const Window& w);
HWND TopLevelOf(HWND hwnd);
Menu* FindMenu(HMENU menu);
std::uint32_t NewId();

// Geometry helpers.
int FrameWidth(const Window& w);     // pixels of frame on each side
int CaptionHeight(const Window& w);  // 0 without WS_CAPTION
int MenuHeight(const Window& w);     // 0 without a menu bar
SIZE ClientSize(const Window& w);
POINT ClientOriginInSurface(HWND hwnd);  // where the client area's (0,0) sits in the surface
// A top-level window's pixels are made the first time someone draws on them or looks at them,
// at the window's size then, so a window created and destroyed unseen (a dialog that ends while
// it starts) never fills any. SurfaceOf makes them (null for a child); ResizeSurface follows a
// change of size once they exist.
gdi::Surface* SurfaceOf(Window& w);
void ResizeSurface(Window& w);
SIZE SurfaceSize(const Window& w);  // the size SurfaceOf makes them at
// The menu bar changed: it is drawn into the surface the next time someone looks at the pixels
// (WindowSurface, a present to the backend, PaintNow), so a window nobody looks at never draws it.
void InvalidateMenuBar(Window& w);
void PaintStaleMenuBar(Window& w);
// Marks a top-level window's surface as drawn on, for the next present.
void MarkSurfaceDirty(Window& top);
// Sets the rows of the menu bar for the window's width, growing or shrinking the window's
// frame so the client area keeps its size; true when the rows changed.
bool FitMenuRows(Window& w);

// Painting bookkeeping.
void AddUpdate(Window& w, const RECT& clientRect, bool erase);
bool ShownOnScreen(HWND hwnd);

// Dialog internals shared between files.
LRESULT DialogWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
bool DialogKeyHandled(HWND dialog, const MSG& msg);
void TraceDialogOpen(Window& w);

// Main-window transcript lines ("main shown" ...).
void TraceMain(HWND hwnd, const char* what);

// Menus.
MenuItem* FindMenuItem(HMENU handle, UINT item, UINT flags, HMENU* owner = nullptr);
HMENU MakeSystemMenu();

// Registers the dialog class; called by platform start.
void RegisterCoreClasses();

}  // namespace platform::core
