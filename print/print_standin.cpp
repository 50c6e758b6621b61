// Stand-in until printing is built: nothing is printed.
#include "print/print.h"

void PrintTodaysEvents(HWND) {}
