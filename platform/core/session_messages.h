// The login session's changes, seen by the watching thread, become posted messages; each carries
// the local time at which it came, and a sleep's delay inhibitor is released once its message has
// been handled.
#pragma once

#include "platform/win.h"

namespace platform::core {

// Posts the changes waiting (from the message loop's every look at the queue).
void PostSessionChanges();
// After DispatchMessage of `msg`: a session change is done with.
void SessionMessageDone(const MSG& msg);
// Forgets the changes posted and not yet handled, releasing what they hold.
void ResetSessionMessages();

}  // namespace platform::core
