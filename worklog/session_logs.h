// The time logs follow the login session: what a sleep or a lock logged off comes back at its end.
#pragma once

namespace worklog {

// Work logged off by a sleep or a lock stays off (a Log off while it is off: its program ended).
void ForgetPausedWork();

}  // namespace worklog
