// The shared layer as a whole: the reset of all its program-wide state.
#pragma once

// Back to the start: no dialog mode, help path, instance or guard slot in use, the options'
// defaults, an empty program state (tests, a fresh start).
void ResetCommon();
