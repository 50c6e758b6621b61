// The whole program's state back to the start, layer by layer, for tests.
#pragma once

// Resets the shell, every subsystem, the shared layer, the records layer, the calendar's regional
// settings and year table, and the support library (memory pool, note box, panel painter, control
// library), in that order. The platform itself is not touched.
void ResetProgramState();
