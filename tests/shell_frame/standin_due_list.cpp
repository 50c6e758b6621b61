// Weak stand-ins for the due list while it is not part of the program: nothing is due.
#include "events/due_list.h"

__attribute__((weak)) int CheckDateDialog(HWND) {
    return 0;
}
__attribute__((weak)) int ShowEventDialog(HWND) {
    return 0;
}
__attribute__((weak)) int ShowResult() {
    return kShowNothing;
}
