// Weak stand-in for the start-up data-file check while it is not part of the program: the
// program always goes on.
#include "shell/data_check.h"

__attribute__((weak)) int CheckDataFiles(HWND) {
    return 1;
}
