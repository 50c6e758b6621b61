// The event reminders as a whole: the reset of all their program-wide state.
#pragma once

namespace events {

// Back to the start: no current event, no due check, no ordered list, no dialog state (tests, a
// fresh start).
void ResetEvents();

}  // namespace events
