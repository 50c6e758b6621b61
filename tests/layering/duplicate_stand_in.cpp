// A second definition of a subsystem call, as a forgotten stand-in would be: the check of the
// program's libraries must refuse it.
#include "recurring/recurring.h"

int CheckTicklersToday(HWND) {
    return 1;
}
