// The associated program of a client: started after a log-on, and its end logging the work off.
// Not built yet: nothing is started and nothing ends.
#include "worklog/worklog.h"

void StartAssociatedProgram(HWND) {}
void AssociatedProgramEnded(HWND, WPARAM, LPARAM) {}
void ClearAssociatedProgramRunning() {}
