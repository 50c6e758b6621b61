// Shows one message box and ends; headless with no script the box is answered with OK.
#include "platform/win.h"

int WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    return MessageBox(nullptr, "Vog is starting up.", "Date Vog", MB_OK | MB_ICONINFORMATION) ==
                   IDOK
               ? 0
               : 1;
}
