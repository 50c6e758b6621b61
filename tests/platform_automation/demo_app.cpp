// A small program for the driver's end-to-end tests: a main window with a menu, a dialog holding
// every kind of control, a message box, a timer and a beep.
#include "platform/win.h"

namespace {

// WinMain registers one window class, creates the main window with its menu and accelerators, and
// pumps messages until WM_QUIT. Commands reach MainProc as WM_COMMAND with these ids in the low
// word. kOpenDialog runs DLG_DEMO modally, so MainProc's call does not return until DemoDlgProc
// ends the dialog. kExit goes through WM_CLOSE, whose default handling destroys the window, and
// WM_DESTROY then posts the quit that ends the loop.
constexpr int kOpenDialog = 1;
constexpr int kBeep = 2;
constexpr int kExit = 99;

BOOL DemoDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            SendDlgItemMessage(dialog, 302, LB_ADDSTRING, 0,
                               reinterpret_cast<LPARAM>("first line"));
            // The three trailing blanks belong to the line, so anything that compares the list's
            // text has to include them.
            SendDlgItemMessage(dialog, 302, LB_ADDSTRING, 0,
                               reinterpret_cast<LPARAM>("second line   "));
            // The limit bounds what is typed. "25" already fills it, so a third character is
            // refused until one is deleted or selected.
            SendDlgItemMessage(dialog, 110, EM_LIMITTEXT, 2, 0);
            SetDlgItemText(dialog, 110, "25");
            CheckDlgButton(dialog, 401, BST_CHECKED);
            EnableWindow(GetDlgItem(dialog, 402), FALSE);
            return TRUE;
        case WM_DRAWITEM: {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            // A focus change alone repaints nothing. Other draw actions fall through and repaint
            // the whole button.
            if (item->itemAction == ODA_FOCUS) return TRUE;
            RECT r = item->rcItem;
            FillRect(item->hDC, &r, GetStockObject(LTGRAY_BRUSH));
            SetBkMode(item->hDC, TRANSPARENT);
            SetTextColor(item->hDC, RGB(255, 0, 0));
            TextOut(item->hDC, 4, 4, "[21]", 4);
            return TRUE;
        }
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case IDOK:
                    WinHelp(dialog, "demo.hlp", HELP_QUIT, 0);
                    if (MessageBox(dialog, "Close the dialog?", "Demo",
                                   MB_YESNO | MB_ICONQUESTION) == IDYES) {
                        // The dialog ends on Yes only. After No it stays open, although the help
                        // has already been told to quit.
                        EndDialog(dialog, 1);
                    }
                    return TRUE;
                case IDCANCEL:
                    WinHelp(dialog, "demo.hlp", HELP_QUIT, 0);
                    EndDialog(dialog, 0);
                    return TRUE;
                case IDHELP:
                    WinHelp(dialog, "demo.hlp", HELP_KEY,
                            reinterpret_cast<std::uintptr_t>("Demo Dialog"));
                    return TRUE;
                default:
                    return FALSE;
            }
        default:
            return FALSE;
    }
}

LRESULT MainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC hdc = BeginPaint(hwnd, &ps);
            TextOut(hdc, 10, 10, "Demo face", 9);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case kOpenDialog:
                    DialogBox(nullptr, "DLG_DEMO", hwnd, DemoDlgProc);
                    return 0;
                case kBeep:
                    MessageBeep(0);
                    return 0;
                case kExit:
                    SendMessage(hwnd, WM_CLOSE, 0, 0);
                    return 0;
                default:
                    return 0;
            }
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace

int WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    WNDCLASS wc;
    wc.lpfnWndProc = MainProc;
    wc.hInstance = instance;
    // A system colour passed as a class brush is its index plus one, so that index 0 is not
    // mistaken for a null brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_BTNFACE + 1));
    wc.lpszClassName = "demo";
    if (!RegisterClass(&wc)) return 0;
    HWND hwnd = CreateWindow("demo", "Demo", WS_OVERLAPPEDWINDOW, 50, 50, 300, 200, nullptr,
                             LoadMenu(instance, "DEMOMENU"), instance, nullptr);
    if (!hwnd) return 0;
    ShowWindow(hwnd, SW_SHOWNORMAL);
    HACCEL accel = LoadAccelerators(instance, "DEMOACC");
    MSG msg;
    // GetMessage returns 0 for WM_QUIT. That message's wParam carries PostQuitMessage's code,
    // which becomes the exit code.
    while (GetMessage(&msg, nullptr, 0, 0)) {
        // A translated key has already been sent as a command, so dispatching it as well would
        // handle the same key press twice.
        if (!TranslateAccelerator(hwnd, accel, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    return static_cast<int>(msg.wParam);
}
