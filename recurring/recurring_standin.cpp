// Stand-ins until ticklers and Weekly+ events are built: nothing is found for today.
#include "recurring/recurring.h"

int CheckTicklersToday(HWND) {
    return 0;
}
int CheckWeeklyToday(HWND) {
    return 0;
}
