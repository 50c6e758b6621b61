// The one header the program includes: our own stand-in for the window system, drawing, files and
// the custom-control library the program was written against. Texts are Windows-1252 bytes.
#pragma once

#include <cstddef>
#include <cstdint>

// ---- Basic types --------------------------------------------------------------------------------

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using BOOL = int;
using LONG = std::int32_t;
using ATOM = WORD;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using COLORREF = DWORD;
using LPSTR = char*;
using LPCSTR = const char*;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

// Handles are opaque; their values are numbers the platform hands out and never reuses in a run.
struct HWND__;
struct HDC__;
struct HMENU__;
struct HACCEL__;
struct HICON__;
struct HCURSOR__;
struct HGDIOBJ__;
struct HINSTANCE__;
struct HGLOBAL__;
using HWND = HWND__*;
using HDC = HDC__*;
using HMENU = HMENU__*;
using HACCEL = HACCEL__*;
using HICON = HICON__*;
using HCURSOR = HCURSOR__*;
using HGDIOBJ = HGDIOBJ__*;
using HPEN = HGDIOBJ;
using HBRUSH = HGDIOBJ;
using HFONT = HGDIOBJ;
using HBITMAP = HGDIOBJ;
using HINSTANCE = HINSTANCE__*;
using HMODULE = HINSTANCE;
using HGLOBAL = HGLOBAL__*;
using HFILE = int;

constexpr WORD LOWORD(std::uintptr_t v) {
    return static_cast<WORD>(v & 0xFFFF);
}
constexpr WORD HIWORD(std::uintptr_t v) {
    return static_cast<WORD>((v >> 16) & 0xFFFF);
}
constexpr BYTE LOBYTE(WORD v) {
    return static_cast<BYTE>(v & 0xFF);
}
constexpr BYTE HIBYTE(WORD v) {
    return static_cast<BYTE>(v >> 8);
}
constexpr DWORD MAKELONG(WORD lo, WORD hi) {
    return static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16);
}
constexpr WPARAM MAKEWPARAM(WORD lo, WORD hi) {
    return MAKELONG(lo, hi);
}
constexpr LPARAM MAKELPARAM(WORD lo, WORD hi) {
    return static_cast<LPARAM>(MAKELONG(lo, hi));
}
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) |
           (static_cast<COLORREF>(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) {
    return static_cast<BYTE>(c & 0xFF);
}
constexpr BYTE GetGValue(COLORREF c) {
    return static_cast<BYTE>((c >> 8) & 0xFF);
}
constexpr BYTE GetBValue(COLORREF c) {
    return static_cast<BYTE>((c >> 16) & 0xFF);
}

// A resource named by number travels in a name pointer whose value is below 0x10000.
inline LPCSTR MAKEINTRESOURCE(WORD id) {
    return reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(id));
}
inline bool IS_INTRESOURCE(LPCSTR name) {
    return reinterpret_cast<std::uintptr_t>(name) < 0x10000;
}

struct POINT {
    int x = 0;
    int y = 0;
};
struct SIZE {
    int cx = 0;
    int cy = 0;
};
struct RECT {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// ---- Procedures -------------------------------------------------------------------------------

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using DLGPROC = BOOL (*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROC = void (*)(HWND, UINT, UINT, DWORD);
using ABORTPROC = BOOL (*)(HDC, int);
using FARPROC = void (*)();

// A callable instance of a procedure; here the procedure itself.
FARPROC MakeProcInstance(FARPROC proc, HINSTANCE instance);
void FreeProcInstance(FARPROC proc);
template <typename Proc>
FARPROC AsFarProc(Proc proc) {
    return reinterpret_cast<FARPROC>(proc);
}
template <typename Proc>
Proc FromFarProc(FARPROC proc) {
    return reinterpret_cast<Proc>(proc);
}

// ---- Messages -----------------------------------------------------------------------------------

constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_GETTEXTLENGTH = 0x000E;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUERYENDSESSION = 0x0011;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_ENDSESSION = 0x0016;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_WININICHANGE = 0x001A;
constexpr UINT WM_TIMECHANGE = 0x001E;
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT WM_DRAWITEM = 0x002B;
constexpr UINT WM_SETFONT = 0x0030;
constexpr UINT WM_GETFONT = 0x0031;
constexpr UINT WM_NCDESTROY = 0x0082;
constexpr UINT WM_GETDLGCODE = 0x0087;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_SYSCHAR = 0x0106;
// A typed character as its Unicode code point (wParam). The backend sends it for characters
// Windows-1252 has no byte for, which WM_CHAR cannot carry; an edit field refuses them with a
// beep, every other window ignores them.
constexpr UINT WM_UNICHAR = 0x0109;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_INITMENU = 0x0116;
constexpr UINT WM_INITMENUPOPUP = 0x0117;
constexpr UINT WM_MENUSELECT = 0x011F;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
// The mouse wheel: HIWORD(wParam) is the signed distance, WHEEL_DELTA a notch, positive away
// from the user; lParam the pointer in the window's client coordinates. A window that does not
// scroll passes it to its parent.
constexpr UINT WM_MOUSEWHEEL = 0x020A;
constexpr int WHEEL_DELTA = 120;
constexpr UINT WM_USER = 0x0400;

// Platform-private messages between the window manager, the controls and the automation driver.
// They sit below WM_USER so that no program message can collide with them.
constexpr UINT WM_PLATFORM_FIRST = 0x0380;
constexpr UINT WM_PLATFORM_DESCRIBE = 0x0380;  // lParam: std::string* to append "KIND ..." to
constexpr UINT WM_PLATFORM_CLICK = 0x0381;     // act as a mouse click would; returns TRUE if done
constexpr UINT WM_PLATFORM_LINES = 0x0382;     // lParam: std::vector<std::string>* of list lines
// lParam: PlatformTextFit* to fill with the pixels the control's text needs and the room it has
// for it, measured with its font as it draws; returns TRUE when the control shows a text.
constexpr UINT WM_PLATFORM_TEXTFIT = 0x0383;
struct PlatformTextFit {
    int neededWidth = 0, neededHeight = 0;
    int roomWidth = 0, roomHeight = 0;
};

// WM_COMMAND: LOWORD(wParam) = command or control number, HIWORD(wParam) = notification code
// (0 for a menu or a click, 1 for an accelerator), lParam = the control's window or 0.
// WM_MENUSELECT: LOWORD(wParam) = item, HIWORD(wParam) = MF_ flags, lParam = the menu.

// WM_SIZE wParam
constexpr WPARAM SIZE_RESTORED = 0;
constexpr WPARAM SIZE_MINIMIZED = 1;
constexpr WPARAM SIZE_MAXIMIZED = 2;

// WM_SYSCOMMAND / system menu
constexpr UINT SC_SIZE = 0xF000;
constexpr UINT SC_MOVE = 0xF010;
constexpr UINT SC_MINIMIZE = 0xF020;
constexpr UINT SC_MAXIMIZE = 0xF030;
constexpr UINT SC_CLOSE = 0xF060;
constexpr UINT SC_RESTORE = 0xF120;

struct MSG {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;
    POINT pt;
};

constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;

inline HWND const HWND_BROADCAST = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0xFFFF));
inline HWND const HWND_DESKTOP = nullptr;

BOOL GetMessage(MSG* msg, HWND hwnd, UINT first, UINT last);
BOOL PeekMessage(MSG* msg, HWND hwnd, UINT first, UINT last, UINT remove);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
void PostQuitMessage(int exitCode);
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// ---- Window classes and windows -------------------------------------------------------------

constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr UINT CS_DBLCLKS = 0x0008;

struct WNDCLASS {
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    int cbClsExtra = 0;
    int cbWndExtra = 0;
    HINSTANCE hInstance = nullptr;
    HICON hIcon = nullptr;
    HCURSOR hCursor = nullptr;
    HBRUSH hbrBackground = nullptr;  // a brush, or a system colour number + 1 as a handle value
    LPCSTR lpszMenuName = nullptr;
    LPCSTR lpszClassName = nullptr;
};

struct CREATESTRUCT {
    void* lpCreateParams = nullptr;
    HINSTANCE hInstance = nullptr;
    HMENU hMenu = nullptr;
    HWND hwndParent = nullptr;
    int cy = 0;
    int cx = 0;
    int y = 0;
    int x = 0;
    LONG style = 0;
    LPCSTR lpszName = nullptr;
    LPCSTR lpszClass = nullptr;
};

constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_MINIMIZE = 0x20000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_MAXIMIZE = 0x01000000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_DLGFRAME = 0x00400000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000);

ATOM RegisterClass(const WNDCLASS* wc);
BOOL UnregisterClass(LPCSTR className, HINSTANCE instance);
// `menu` is a menu for a top-level window and the control number for a child. A top-level window
// that is not WS_POPUP always gets a title bar. A window of the class "CclDlg_NoteBox" (the
// notify box) is given its text as `param`; the transcript shows it as `note "CAPTION" "TEXT"`
// when it appears and `note closed` when it goes.
HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU menu, HINSTANCE instance, void* param);
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);

constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_NORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWMINNOACTIVE = 7;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;

BOOL ShowWindow(HWND hwnd, int cmd);
BOOL UpdateWindow(HWND hwnd);
BOOL IsWindowVisible(HWND hwnd);
BOOL IsIconic(HWND hwnd);
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL IsWindowEnabled(HWND hwnd);

constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOREDRAW = 0x0008;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;

BOOL SetWindowPos(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL GetWindowRect(HWND hwnd,
                   RECT* rect);  // screen coordinates, frame included; the desktop: the screen
BOOL GetClientRect(HWND hwnd, RECT* rect);
BOOL ClientToScreen(HWND hwnd, POINT* pt);
BOOL ScreenToClient(HWND hwnd, POINT* pt);

HWND GetParent(HWND hwnd);
HWND ChildWindowFromPoint(HWND parent,
                          POINT pt);  // the parent itself when no child is there
HWND WindowFromPoint(POINT pt);       // pt on the screen
HWND GetDesktopWindow();
HWND FindWindow(LPCSTR className, LPCSTR windowName);
HWND GetActiveWindow();
HWND SetActiveWindow(HWND hwnd);
BOOL BringWindowToTop(HWND hwnd);
HWND SetFocus(HWND hwnd);
HWND GetFocus();

int GetWindowText(HWND hwnd, LPSTR buffer, int size);
int GetWindowTextLength(HWND hwnd);
BOOL SetWindowText(HWND hwnd, LPCSTR text);

constexpr int GWL_WNDPROC = -4;
constexpr int GWL_ID = -12;
constexpr int GWL_STYLE = -16;
constexpr int GWL_USERDATA = -21;
std::intptr_t GetWindowLong(HWND hwnd, int index);
std::intptr_t SetWindowLong(HWND hwnd, int index, std::intptr_t value);

// ---- Painting -----------------------------------------------------------------------------------

struct PAINTSTRUCT {
    HDC hdc = nullptr;
    BOOL fErase = FALSE;
    RECT rcPaint;
};

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps);
HDC GetDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC hdc);
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);  // null rect: the whole client area
BOOL ValidateRect(HWND hwnd, const RECT* rect);

// ---- Timers, clock, cursor
// ------------------------------------------------------------------------

UINT SetTimer(HWND hwnd, UINT id, UINT elapseMs, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT id);
DWORD GetTickCount();

struct SYSTEMTIME {
    WORD wYear = 0;
    WORD wMonth = 0;
    WORD wDayOfWeek = 0;
    WORD wDay = 0;
    WORD wHour = 0;
    WORD wMinute = 0;
    WORD wSecond = 0;
    WORD wMilliseconds = 0;
};
void GetLocalTime(SYSTEMTIME* st);
// Sets the local date and time; FALSE when the system refuses (the caller reports it).
BOOL SetLocalTime(const SYSTEMTIME* st);

inline LPCSTR const IDC_ARROW = MAKEINTRESOURCE(32512);
inline LPCSTR const IDC_WAIT = MAKEINTRESOURCE(32514);
inline LPCSTR const IDI_APPLICATION = MAKEINTRESOURCE(32512);
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name);
HCURSOR SetCursor(HCURSOR cursor);

// ---- System metrics and colours -------------------------------------------------------------

constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CXBORDER = 5;
constexpr int SM_CYBORDER = 6;
constexpr int SM_CXDLGFRAME = 7;
constexpr int SM_CYDLGFRAME = 8;
constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;
constexpr int SM_CYMENU = 15;
constexpr int SM_CXFRAME = 32;
constexpr int SM_CYFRAME = 33;
int GetSystemMetrics(int index);

constexpr int COLOR_SCROLLBAR = 0;
constexpr int COLOR_BACKGROUND = 1;
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWFRAME = 6;
constexpr int COLOR_MENU = 4;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_CAPTIONTEXT = 9;
constexpr int COLOR_ACTIVECAPTION = 2;
constexpr int COLOR_INACTIVECAPTION = 3;
constexpr int COLOR_ACTIVEBORDER = 10;
constexpr int COLOR_INACTIVEBORDER = 11;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_GRAYTEXT = 17;
constexpr int COLOR_BTNTEXT = 18;
constexpr int COLOR_INACTIVECAPTIONTEXT = 19;
constexpr int COLOR_BTNHIGHLIGHT = 20;
COLORREF GetSysColor(int index);

// ---- Dialogs
// --------------------------------------------------------------------------------------

// A modal dialog disables its owner, runs its own message loop (which keeps dispatching the
// owner's timer and paint messages) and returns the value given to EndDialog, or -1 when the
// template is missing.
int DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc);
int DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param);
HWND CreateDialog(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc);
HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc,
                       LPARAM param);
BOOL EndDialog(HWND dialog, int result);
BOOL IsDialogMessage(HWND dialog, MSG* msg);
LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND hwnd);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text);
UINT GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
constexpr int IDHELP = 998;  // the custom-control library's Help button

constexpr UINT DM_GETDEFID = WM_USER + 0;
constexpr UINT DM_SETDEFID = WM_USER + 1;
constexpr UINT DC_HASDEFID = 0x534B;

constexpr UINT DLGC_WANTARROWS = 0x0001;
constexpr UINT DLGC_WANTTAB = 0x0002;
constexpr UINT DLGC_WANTALLKEYS = 0x0004;
constexpr UINT DLGC_HASSETSEL = 0x0008;
constexpr UINT DLGC_DEFPUSHBUTTON = 0x0010;
constexpr UINT DLGC_UNDEFPUSHBUTTON = 0x0020;
constexpr UINT DLGC_RADIOBUTTON = 0x0040;
constexpr UINT DLGC_WANTCHARS = 0x0080;
constexpr UINT DLGC_STATIC = 0x0100;
constexpr UINT DLGC_BUTTON = 0x2000;

// ---- Controls
// -------------------------------------------------------------------------------------

// Buttons: "BUTTON", and the custom-control library's "CclBtn", "CclRadio", "CclCheck".
constexpr DWORD BS_PUSHBUTTON = 0x0000;
constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;
constexpr DWORD BS_CHECKBOX = 0x0002;
constexpr DWORD BS_AUTOCHECKBOX = 0x0003;
constexpr DWORD BS_RADIOBUTTON = 0x0004;
constexpr DWORD BS_AUTORADIOBUTTON = 0x0009;
constexpr DWORD BS_OWNERDRAW = 0x000B;
constexpr DWORD BS_TYPEMASK = 0x000F;

constexpr UINT BM_GETCHECK = WM_USER + 0;
constexpr UINT BM_SETCHECK = WM_USER + 1;
constexpr UINT BM_GETSTATE = WM_USER + 2;
constexpr UINT BM_SETSTATE = WM_USER + 3;
constexpr UINT BM_SETSTYLE = WM_USER + 4;
constexpr UINT BST_UNCHECKED = 0;
constexpr UINT BST_CHECKED = 1;
constexpr WORD BN_CLICKED = 0;

// Owner-drawn items.
constexpr UINT ODT_BUTTON = 4;
constexpr UINT ODA_DRAWENTIRE = 1;
constexpr UINT ODA_SELECT = 2;
constexpr UINT ODA_FOCUS = 4;
constexpr UINT ODS_SELECTED = 1;
constexpr UINT ODS_GRAYED = 2;
constexpr UINT ODS_DISABLED = 4;
constexpr UINT ODS_CHECKED = 8;
constexpr UINT ODS_FOCUS = 16;

struct DRAWITEMSTRUCT {
    UINT CtlType = 0;
    UINT CtlID = 0;
    UINT itemID = 0;
    UINT itemAction = 0;
    UINT itemState = 0;
    HWND hwndItem = nullptr;
    HDC hDC = nullptr;
    RECT rcItem;
    DWORD itemData = 0;
};

// Statics: "STATIC" and "CclStatic".
constexpr DWORD SS_LEFT = 0x0000;
constexpr DWORD SS_CENTER = 0x0001;
constexpr DWORD SS_RIGHT = 0x0002;
constexpr DWORD SS_ICON = 0x0003;
constexpr DWORD SS_NOPREFIX = 0x0080;

// Shades: "CclShade" draws a recessed group, a raised panel or a dividing line.
constexpr DWORD BSS_GROUP = 0x0001;
constexpr DWORD BSS_HDIP = 0x0002;
constexpr DWORD BSS_VDIP = 0x0003;
constexpr DWORD BSS_HBUMP = 0x0004;
constexpr DWORD BSS_VBUMP = 0x0005;
constexpr DWORD BSS_RGROUP = 0x0006;

// Edit fields: "EDIT".
constexpr DWORD ES_LEFT = 0x0000;
constexpr DWORD ES_CENTER = 0x0001;
constexpr DWORD ES_RIGHT = 0x0002;
constexpr DWORD ES_UPPERCASE = 0x0008;
constexpr DWORD ES_AUTOHSCROLL = 0x0080;
constexpr UINT EM_GETSEL = WM_USER + 0;
constexpr UINT EM_SETSEL = WM_USER + 1;
constexpr UINT EM_LIMITTEXT = WM_USER + 21;
constexpr WORD EN_CHANGE = 0x0300;
constexpr WORD EN_MAXTEXT = 0x0501;

// List boxes: "LISTBOX".
constexpr DWORD LBS_NOTIFY = 0x0001;
constexpr DWORD LBS_SORT = 0x0002;
constexpr DWORD LBS_NOINTEGRALHEIGHT = 0x0100;
constexpr DWORD LBS_HASSTRINGS = 0x0040;
constexpr DWORD LBS_STANDARD = 0x00A00003;
constexpr UINT LB_ADDSTRING = WM_USER + 1;
constexpr UINT LB_INSERTSTRING = WM_USER + 2;
constexpr UINT LB_DELETESTRING = WM_USER + 3;
constexpr UINT LB_RESETCONTENT = WM_USER + 5;
constexpr UINT LB_SETCURSEL = WM_USER + 7;
constexpr UINT LB_GETCURSEL = WM_USER + 9;
constexpr UINT LB_GETTEXT = WM_USER + 10;
constexpr UINT LB_GETTEXTLEN = WM_USER + 11;
constexpr UINT LB_GETCOUNT = WM_USER + 12;
constexpr UINT LB_GETTOPINDEX = WM_USER + 15;
constexpr UINT LB_SETTOPINDEX = WM_USER + 24;
constexpr UINT LB_GETITEMRECT = WM_USER + 25;  // lParam: RECT* of line wParam, client coordinates
constexpr UINT LB_GETITEMDATA = WM_USER + 26;
constexpr UINT LB_SETITEMDATA = WM_USER + 27;
constexpr LRESULT LB_OKAY = 0;
constexpr LRESULT LB_ERR = -1;
constexpr LRESULT LB_ERRSPACE = -2;
constexpr WORD LBN_ERRSPACE = static_cast<WORD>(-2);
constexpr WORD LBN_SELCHANGE = 1;
constexpr WORD LBN_DBLCLK = 2;

// ---- Message box and beep -----------------------------------------------------------------------

constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_ABORTRETRYIGNORE = 0x0002;
constexpr UINT MB_YESNOCANCEL = 0x0003;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_RETRYCANCEL = 0x0005;
constexpr UINT MB_TYPEMASK = 0x000F;
constexpr UINT MB_ICONHAND = 0x0010;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONASTERISK = 0x0040;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_ICONMASK = 0x00F0;
constexpr UINT MB_DEFBUTTON1 = 0x0000;
constexpr UINT MB_DEFBUTTON2 = 0x0100;
constexpr UINT MB_DEFBUTTON3 = 0x0200;
constexpr UINT MB_DEFMASK = 0x0F00;
constexpr UINT MB_APPLMODAL = 0x0000;
constexpr UINT MB_SYSTEMMODAL = 0x1000;
constexpr UINT MB_TASKMODAL = 0x2000;

// Modal; returns the answer (IDOK ...), or 0 when the box could not be made.
int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT flags);
void MessageBeep(UINT type);

// ---- Menus and accelerators ---------------------------------------------------------------------

constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT MF_HELP = 0x4000;  // pushed to the right end of the bar
constexpr UINT MF_SYSMENU = 0x2000;
constexpr UINT MF_HILITE = 0x0080;
constexpr UINT MF_MOUSESELECT = 0x8000;

HMENU LoadMenu(HINSTANCE instance, LPCSTR name);
HMENU CreateMenu();
HMENU CreatePopupMenu();
BOOL AppendMenu(HMENU handle, UINT flags, std::uintptr_t idOrPopup, LPCSTR text);
BOOL DestroyMenu(HMENU handle);
BOOL SetMenu(HWND hwnd, HMENU menu);
HMENU GetMenu(HWND hwnd);
BOOL DrawMenuBar(HWND hwnd);
HMENU GetSystemMenu(HWND hwnd, BOOL revert);
HMENU GetSubMenu(HMENU handle, int position);
int GetMenuItemCount(HMENU handle);
UINT GetMenuItemID(HMENU handle, int position);          // 0xFFFFFFFF for a popup
UINT GetMenuState(HMENU handle, UINT item, UINT flags);  // 0xFFFFFFFF when missing
int GetMenuString(HMENU handle, UINT item, LPSTR buffer, int size, UINT flags);
// The three return the item's previous state, or 0xFFFFFFFF when there is no such item.
DWORD CheckMenuItem(HMENU handle, UINT item, UINT flags);
UINT EnableMenuItem(HMENU handle, UINT item, UINT flags);
BOOL DeleteMenu(HMENU handle, UINT item, UINT flags);

constexpr BYTE FVIRTKEY = 0x01;
constexpr BYTE FNOINVERT = 0x02;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;

HACCEL LoadAccelerators(HINSTANCE instance, LPCSTR name);
// Turns a key message matching the table `handle` into WM_COMMAND for `hwnd`; TRUE when it did.
int TranslateAccelerator(HWND hwnd, HACCEL handle, MSG* msg);

constexpr UINT VK_BACK = 0x08;
constexpr UINT VK_TAB = 0x09;
constexpr UINT VK_RETURN = 0x0D;
constexpr UINT VK_SHIFT = 0x10;
constexpr UINT VK_CONTROL = 0x11;
constexpr UINT VK_MENU = 0x12;
constexpr UINT VK_ESCAPE = 0x1B;
constexpr UINT VK_SPACE = 0x20;
constexpr UINT VK_PRIOR = 0x21;
constexpr UINT VK_NEXT = 0x22;
constexpr UINT VK_END = 0x23;
constexpr UINT VK_HOME = 0x24;
constexpr UINT VK_LEFT = 0x25;
constexpr UINT VK_UP = 0x26;
constexpr UINT VK_RIGHT = 0x27;
constexpr UINT VK_DOWN = 0x28;
constexpr UINT VK_DELETE = 0x2E;
constexpr UINT VK_F1 = 0x70;
constexpr UINT VK_F2 = 0x71;
constexpr UINT VK_F3 = 0x72;
constexpr UINT VK_F4 = 0x73;
constexpr UINT VK_F5 = 0x74;
constexpr UINT VK_F6 = 0x75;
constexpr UINT VK_F7 = 0x76;
constexpr UINT VK_F8 = 0x77;
constexpr UINT VK_F9 = 0x78;
constexpr UINT VK_F10 = 0x79;
constexpr UINT VK_F11 = 0x7A;
constexpr UINT VK_F12 = 0x7B;
// Key messages carry in lParam bit 29 the Alt state (as the system does); Shift and Control
// state is asked with GetKeyState.
constexpr LPARAM KF_ALTDOWN = 0x20000000;
short GetKeyState(int virtualKey);

// ---- Resources
// ------------------------------------------------------------------------------------

HICON LoadIcon(HINSTANCE instance, LPCSTR name);
BOOL DestroyIcon(HICON icon);
HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name);

// ---- Drawing
// ----------------------------------------------------------------------------------------

constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_NULL = 5;

constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int OEM_FIXED_FONT = 10;
constexpr int ANSI_FIXED_FONT = 11;
constexpr int ANSI_VAR_FONT = 12;
constexpr int SYSTEM_FONT = 13;
constexpr int DEVICE_DEFAULT_FONT = 14;
constexpr int SYSTEM_FIXED_FONT = 16;

HGDIOBJ GetStockObject(int index);
HPEN CreatePen(int style, int width, COLORREF color);
HBRUSH CreateSolidBrush(COLORREF color);
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);
BOOL DeleteObject(HGDIOBJ object);

constexpr int LF_FACESIZE = 32;
constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;
struct LOGFONT {
    int lfHeight = 0;  // > 0: cell height (ascent + descent); < 0: character height
    int lfWidth = 0;
    int lfEscapement = 0;
    int lfOrientation = 0;
    int lfWeight = 0;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    BYTE lfCharSet = 0;
    BYTE lfOutPrecision = 0;
    BYTE lfClipPrecision = 0;
    BYTE lfQuality = 0;
    BYTE lfPitchAndFamily = 0;
    char lfFaceName[LF_FACESIZE] = {};
};
HFONT CreateFontIndirect(const LOGFONT* lf);

struct TEXTMETRIC {
    int tmHeight = 0;  // ascent + descent
    int tmAscent = 0;
    int tmDescent = 0;
    int tmInternalLeading = 0;
    int tmExternalLeading = 0;
    int tmAveCharWidth = 0;
    int tmMaxCharWidth = 0;
    int tmWeight = 0;
    BYTE tmPitchAndFamily = 0;
};
// In tmPitchAndFamily: set for a font of variable pitch (GDI's name means the opposite).
constexpr BYTE TMPF_FIXED_PITCH = 0x01;
BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* tm);
BOOL GetTextExtentPoint(HDC hdc, LPCSTR text, int length, SIZE* size);

constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;
COLORREF SetTextColor(HDC hdc, COLORREF color);
COLORREF GetTextColor(HDC hdc);
COLORREF SetBkColor(HDC hdc, COLORREF color);
int SetBkMode(HDC hdc, int mode);

BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int length);
constexpr UINT DT_TOP = 0x0000;
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
constexpr UINT DT_VCENTER = 0x0004;
constexpr UINT DT_BOTTOM = 0x0008;
constexpr UINT DT_WORDBREAK = 0x0010;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_EXPANDTABS = 0x0040;
constexpr UINT DT_NOCLIP = 0x0100;
constexpr UINT DT_CALCRECT = 0x0400;
constexpr UINT DT_NOPREFIX = 0x0800;
// `length` -1 means up to the terminating zero; returns the height of the text drawn.
int DrawText(HDC hdc, LPCSTR text, int length, RECT* rect, UINT format);

DWORD MoveTo(HDC hdc, int x, int y);  // the previous position as MAKELONG(x, y)
BOOL LineTo(HDC hdc, int x, int y);   // leaves out the end point, as GDI does
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
BOOL Polyline(HDC hdc, const POINT* points, int count);
int FillRect(HDC hdc, const RECT* rect, HBRUSH brush);
int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush);
// The dotted frame of the keyboard focus, every other pixel of the edges inverted: drawing it
// twice takes it away again.
BOOL DrawFocusRect(HDC hdc, const RECT* rect);
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color);
COLORREF GetPixel(HDC hdc, int x, int y);
BOOL DrawIcon(HDC hdc, int x, int y, HICON icon);

struct BITMAP {
    int bmType = 0;
    int bmWidth = 0;
    int bmHeight = 0;
    int bmWidthBytes = 0;
    BYTE bmPlanes = 1;
    BYTE bmBitsPixel = 0;
};
int GetObject(HGDIOBJ object, int size, void* out);
HDC CreateCompatibleDC(HDC hdc);
constexpr DWORD SRCCOPY = 0x00CC0020;
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int sx, int sy, DWORD rop);
BOOL DeleteDC(HDC hdc);

// Printer device contexts: CreateDC(driver, device, output, nullptr), with the driver "pdf" (the
// PDF goes to the output path once the job is whole) or "cups" (the output names the CUPS
// destination). The page is the destination's default media, or the locale's paper for a PDF file.
// The printer's DEVICE_DEFAULT_FONT is fixed pitch, 66 lines to a US Letter page.
HDC CreateDC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* initData);
constexpr int NEWFRAME = 1;
constexpr int ABORTDOC = 2;
constexpr int SETABORTPROC = 9;
constexpr int STARTDOC = 10;
constexpr int ENDDOC = 11;
// Escape failures: a general error, the job stopped by the program's abort procedure, by the user
// in the spooler, out of disk space, out of memory.
constexpr int SP_ERROR = -1;
constexpr int SP_APPABORT = -2;
constexpr int SP_USERABORT = -3;
constexpr int SP_OUTOFDISK = -4;
constexpr int SP_OUTOFMEMORY = -5;
// STARTDOC: input is the document name; SETABORTPROC: input is the ABORTPROC as a pointer.
int Escape(HDC hdc, int escape, int count, LPCSTR input, void* output);

constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;
int GetDeviceCaps(HDC hdc, int index);

BOOL SetRect(RECT* rect, int left, int top, int right, int bottom);
BOOL SetRectEmpty(RECT* rect);
BOOL CopyRect(RECT* dest, const RECT* src);
BOOL InflateRect(RECT* rect, int dx, int dy);
BOOL OffsetRect(RECT* rect, int dx, int dy);
BOOL IntersectRect(RECT* dest, const RECT* a, const RECT* b);
BOOL UnionRect(RECT* dest, const RECT* a, const RECT* b);
BOOL IsRectEmpty(const RECT* rect);
BOOL PtInRect(const RECT* rect, POINT pt);

// ---- Files, profiles, memory, modules ---------------------------------------------------------

// Files. Offsets are 64-bit, so files of 2 GiB and more are read and written like any other. Only
// regular files open: a directory, a named pipe or a device is refused at once (never waited on),
// with the reason in GetLastError.
using LONG64 = std::int64_t;
constexpr HFILE HFILE_ERROR = -1;
constexpr int OF_READ = 0x0000;
constexpr int OF_WRITE = 0x0001;
constexpr int OF_READWRITE = 0x0002;
constexpr int OF_SHARE_DENY_NONE = 0x0040;
HFILE _lopen(LPCSTR path, int mode);
HFILE _lcreat(LPCSTR path, int attribute);  // creates or empties; opened for reading and writing
LONG64 _llseek(HFILE file, LONG64 offset, int origin);  // origin 0 start, 1 current, 2 end
UINT _lread(HFILE file, void* buffer, UINT count);      // bytes read, or 0xFFFF... on error
UINT _lwrite(HFILE file, const void* buffer, UINT count);
HFILE _lclose(HFILE file);
constexpr UINT HFILE_IO_ERROR = 0xFFFFFFFFu;
// Waits until everything written through the handle is on the disk; FALSE when it is not.
BOOL FlushFileBuffers(HFILE file);
BOOL DeleteFile(LPCSTR path);
BOOL MoveFile(LPCSTR from, LPCSTR to);  // renames; fails when `to` exists
BOOL FileExists(LPCSTR path);           // a regular file (through links)

// What a path is, without following a link: INVALID_FILE_ATTRIBUTES when nothing is there.
constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFFu;
constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x0001;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x0010;
constexpr DWORD FILE_ATTRIBUTE_DEVICE = 0x0040;  // a named pipe, a socket or a device
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x0080;
constexpr DWORD FILE_ATTRIBUTE_REPARSE_POINT = 0x0400;  // a symbolic link
DWORD GetFileAttributes(LPCSTR path);

// Replacing a whole file so that a crash or a failure at any moment leaves either the old file
// whole or the new one whole. BeginReplaceFile creates the work file exclusively (an existing file
// or link of that name is never followed, emptied or removed: the call fails) in the directory of
// the file that `path` names (through its links, so a linked file is replaced and the link kept)
// and returns a handle to write the new content through. `workPath` gives the work file's name
// (its directory part is ignored); without it a unique name is made. CommitReplaceFile writes the
// work file to the disk, renames it over the target in one step and writes the directory to the
// disk; AbortReplaceFile removes it. Both close the handle, and so does a failed commit, which
// also removes the work file and leaves the target exactly as it was. _lclose on the handle
// aborts.
HFILE BeginReplaceFile(LPCSTR path, LPCSTR workPath);
BOOL CommitReplaceFile(HFILE work);
void AbortReplaceFile(HFILE work);

// The reason the last file call of this thread failed.
constexpr DWORD ERROR_SUCCESS = 0;
constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
constexpr DWORD ERROR_PATH_NOT_FOUND = 3;
constexpr DWORD ERROR_ACCESS_DENIED = 5;
constexpr DWORD ERROR_INVALID_HANDLE = 6;
constexpr DWORD ERROR_WRITE_FAULT = 29;
constexpr DWORD ERROR_READ_FAULT = 30;
constexpr DWORD ERROR_LOCK_VIOLATION = 33;
constexpr DWORD ERROR_FILE_EXISTS = 80;
constexpr DWORD ERROR_INVALID_PARAMETER = 87;
constexpr DWORD ERROR_DISK_FULL = 112;
constexpr DWORD ERROR_FILENAME_EXCED_RANGE = 206;
constexpr DWORD ERROR_BAD_FILE_TYPE = 222;  // not a regular file: a named pipe, socket, device
constexpr DWORD ERROR_FILE_TOO_LARGE = 223;
constexpr DWORD ERROR_DIRECTORY = 267;               // a directory where a file was expected
constexpr DWORD ERROR_CANT_RESOLVE_FILENAME = 1921;  // a loop of links
DWORD GetLastError();
void SetLastError(DWORD error);
// A short description of an error for a message ("is a directory", "is not a regular file", ...),
// written to follow a file's name.
LPCSTR FileErrorText(DWORD error);

// Private profiles: a bare file name lives in the settings directory. The WIN.INI calls read the
// win.ini there; a key of [intl] that win.ini lacks comes from the POSIX locale when it has one.
DWORD GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR def, LPSTR buffer, DWORD size,
                              LPCSTR file);
UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int def, LPCSTR file);
BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file);
DWORD GetProfileString(LPCSTR section, LPCSTR key, LPCSTR def, LPSTR buffer, DWORD size);
UINT GetProfileInt(LPCSTR section, LPCSTR key, int def);
BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value);

// The program file's full name: the program's data directory followed by the module's name.
int GetModuleFileName(HINSTANCE instance, LPSTR buffer, int size);

constexpr DWORD WF_PMODE = 0x0001;
constexpr DWORD WF_CPU386 = 0x0004;
constexpr DWORD WF_STANDARD = 0x0010;
constexpr DWORD WF_ENHANCED = 0x0020;
DWORD GetWinFlags();

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
HGLOBAL GlobalAlloc(UINT flags, DWORD size);
void* GlobalLock(HGLOBAL mem);
BOOL GlobalUnlock(HGLOBAL mem);
HGLOBAL GlobalFree(HGLOBAL mem);  // null on success
DWORD GlobalSize(HGLOBAL mem);

// Libraries: the custom-control library is built in and loads by its name; entry points are
// reached by ordinal (GetProcAddress with MAKEINTRESOURCE(n)).
HINSTANCE LoadLibrary(LPCSTR name);  // a handle value below 32 is an error
void FreeLibrary(HINSTANCE library);
FARPROC GetProcAddress(HINSTANCE library, LPCSTR name);

// ---- Help
// ---------------------------------------------------------------------------------------------

constexpr UINT HELP_CONTEXT = 0x0001;
constexpr UINT HELP_QUIT = 0x0002;
constexpr UINT HELP_INDEX = 0x0003;
constexpr UINT HELP_KEY = 0x0101;
BOOL WinHelp(HWND hwnd, LPCSTR helpFile, UINT command, std::uintptr_t data);

// ---- Programs
// -------------------------------------------------------------------------------------

// Results of StartProgram below 32, as the system's program loader gives them.
constexpr UINT START_OUTOFMEMORY = 0;
constexpr UINT START_BADDIRECTORY = 1;  // the working directory cannot be entered
constexpr UINT START_FILENOTFOUND = 2;
constexpr UINT START_PATHNOTFOUND = 3;
constexpr UINT START_NOTEXECUTABLE = 11;
constexpr UINT START_UNMATCHEDQUOTE = 30;  // the arguments leave a quote open
constexpr UINT START_UNKNOWNERROR = 31;
// Starts `program` (searched in PATH when it holds no '/') with the words of `arguments` as its
// arguments, split as a POSIX shell splits words (blanks, quotes, backslashes) but never run by a
// shell and with nothing expanded; the child starts in `directory` when it is not empty, and the
// caller's own directory never changes. Returns the new program's task handle (32 or more), or
// one of the results above. The program is not ended when the caller ends.
UINT StartProgram(LPCSTR program, LPCSTR arguments, LPCSTR directory);
// The end of every program started later is posted to `hwnd` as `message`, with the program's
// task handle as wParam and its exit status as lParam (128 + the signal when a signal ended it).
void NotifyProgramEnd(HWND hwnd, UINT message);
// Waits at most `timeoutMs` (real time) for the end of the program `task` that StartProgram
// started, and takes that end (it is then never posted): its exit status (128 + the signal), or
// -1 when it has not ended by then.
int WaitForProgram(UINT task, DWORD timeoutMs);
// The full name of the program `name` in the directory of the running program's own file (the
// tools installed beside it), into `buffer`; its length, or 0 when it does not fit or is unknown.
int ProgramBeside(LPCSTR name, LPSTR buffer, int size);

// ---- Session
// -------------------------------------------------------------------------------------

// What the login session tells, as wParam of the message NotifySessionChange names.
constexpr WPARAM SESSION_SLEEP = 1;   // the computer is about to sleep
constexpr WPARAM SESSION_WAKE = 2;    // it has woken again
constexpr WPARAM SESSION_LOCK = 3;    // the session's screen was locked
constexpr WPARAM SESSION_UNLOCK = 4;  // and unlocked
// From now on each change of the login session is posted to `hwnd` as `message`, with the change
// as wParam and as lParam a `const SYSTEMTIME*`, the local time at which it came, valid while the
// message is handled. The computer does not go to sleep (for as long as the system lets it wait)
// before the sleep's message has been handled. With no system bus or no login manager nothing is
// ever posted. `who` and `why` name the caller and its reason to the login manager, which shows
// them with the wait (the first call's are kept). Called again, it changes only where the changes
// go.
void NotifySessionChange(HWND hwnd, UINT message, LPCSTR who, LPCSTR why);

// ---- File-open dialog
// ----------------------------------------------------------------------------

constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
struct OPENFILENAME {
    HWND hwndOwner = nullptr;
    LPCSTR lpstrFilter = nullptr;  // pairs of texts, each ended by a zero, the list by another
    DWORD nFilterIndex = 1;        // the pair chosen, from 1; set to the last one chosen
    LPSTR lpstrFile = nullptr;     // the initial name in, the full path chosen out
    DWORD nMaxFile = 0;
    LPSTR lpstrFileTitle = nullptr;  // the chosen file's name without its directory
    DWORD nMaxFileTitle = 0;
    LPCSTR lpstrInitialDir = nullptr;  // the caller's directory when none
    LPCSTR lpstrTitle = nullptr;
    DWORD Flags = 0;
};
// The platform's file-open dialog: TRUE with the chosen file, FALSE when it was cancelled.
BOOL GetOpenFileName(OPENFILENAME* ofn);

// ---- Platform extensions ------------------------------------------------------------------------

// Whether windows appear on a screen (FALSE when the program runs headless).
BOOL PlatformHasScreen();
// A desktop notification beside the windows (the desktop may refuse to raise a window that does
// not have the focus). Sent without waiting for an answer; where no notification service
// exists it is dropped silently. `tag` is the program's number for what it tells of: shown
// again under the tag of one still on screen, it replaces that one; CloseDesktopNotification
// takes it off the screen.
void ShowDesktopNotification(UINT tag, LPCSTR summary, LPCSTR body);
void CloseDesktopNotification(UINT tag);
// An action a desktop notification offers: the key the program knows it by (one word, no comma)
// and the label the desktop shows. The key NOTIFY_DEFAULT_ACTION is the click on the
// notification itself; desktops show no button for it.
struct NOTIFYACTION {
    LPCSTR key;
    LPCSTR label;
};
inline constexpr char NOTIFY_DEFAULT_ACTION[] = "default";
// The same as ShowDesktopNotification, with `count` actions.
void ShowDesktopNotificationWithActions(UINT tag, LPCSTR summary, LPCSTR body,
                                        const NOTIFYACTION* actions, UINT count);
// The answers to the program's notifications are posted to `hwnd` as `message`, with the
// notification's tag as wParam and as lParam the index of the action invoked in the list it
// was shown with, or NOTIFY_CLOSED when the user or the desktop closed it without one.
constexpr LPARAM NOTIFY_CLOSED = -1;
void NotifyDesktopNotificationAnswers(HWND hwnd, UINT message);
// The program's name that its desktop notifications carry; set once at start-up (none: empty).
void SetNotificationProgramName(LPCSTR name);
// The program's desktop entry (its .desktop file's name without the suffix, also its icon's
// name) that its notifications carry; set once at start-up (none: empty).
void SetNotificationDesktopEntry(LPCSTR entry);

// ---- One writer per data directory --------------------------------------------------------------

// Takes the advisory lock of the data directory `directory` (its file "vog.lck", made 0600 when
// missing) without waiting. The lock is held until UnlockDataDirectory or the end of the process,
// however it ends (a holder that died leaves no lock behind), and a started program never
// inherits it. DATA_LOCK_HELD when another process holds it (GetLastError ERROR_LOCK_VIOLATION);
// DATA_LOCK_FAILED when the file cannot be made or locked (the reason in GetLastError).
constexpr UINT DATA_LOCK_TAKEN = 0;
constexpr UINT DATA_LOCK_HELD = 1;
constexpr UINT DATA_LOCK_FAILED = 2;
UINT LockDataDirectory(LPCSTR directory);
void UnlockDataDirectory();
// With the lock held: puts who holds it (a short name, such as "vog" or "vog-ical import") in
// the lock file, so that a later start that finds the directory held can name the holder.
BOOL NameDataDirectoryHolder(LPCSTR holder);
// The name the holder of `directory`'s lock put there, into `buffer` (`size` bytes with the
// NUL); an empty string when there is none. Returns its length.
int GetDataDirectoryHolder(LPCSTR directory, LPSTR buffer, int size);
// FALSE when group or others may write the directory `directory` (a missing one is left for the
// file calls to report).
BOOL DataDirectoryIsPrivate(LPCSTR directory);
// With the lock held: listens on the socket "vog.sock" of `directory` (0600, heard only from our
// own user) until the lock is let go. TakeRaiseRequest tells, without waiting, whether a later
// start asked since the last call for the program to come to the front; SendRaiseRequest asks the
// holder of `directory`'s lock (FALSE when nobody listens).
BOOL ListenForRaise(LPCSTR directory);
BOOL TakeRaiseRequest();
BOOL SendRaiseRequest(LPCSTR directory);
// From now on each raise request posts `message` to `hwnd` as soon as it arrives (the message
// loop's wait watches the socket), one already waiting too. FALSE when nothing listens.
BOOL PostRaiseRequests(HWND hwnd, UINT message);

// Removes the work files that replacing the file `path` left when a kill cut it short:
// "NAME.XXXXXX" (a replaced file's, a profile's) beside it, each only when it is a regular file of
// our own user; call it only while no replacement of `path` can be under way (the data
// directory's lock held). With `printed`, `path` is a printer file (or a folder, ending in "/")
// and every print job's work file ".NAME.XXXXXX.part" in its folder goes, whatever NAME, when it
// is a regular file of our own user holding nothing or the start of a PDF that no job is writing
// (each job holds a lock on its work file): safe at any time. A bare name is in the settings
// directory. Returns how many were removed.
UINT DeleteLeftoverWorkFiles(LPCSTR path, BOOL printed);

// ---- Entry
// -------------------------------------------------------------------------------------------

// The program supplies WinMain; the platform's main() sets up the backend and calls it.
int WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show);
// A program may supply ProgramCommandLine too: main() calls it first, before the platform starts
// anything (no window, no transcript, no file), and ends the run with the code it returns unless
// that is negative. Without it every command line goes to WinMain.
int ProgramCommandLine(LPCSTR commandLine);
