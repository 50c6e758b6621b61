// One reset for the whole system layer, so a test process can run the program again afresh.
// The trace sink, the beep player and the help viewer are wiring set by the entry and the backend,
// not run state, and stay as they are.
#include "platform/system/clock.h"
#include "platform/system/events.h"
#include "platform/system/paths.h"
#include "platform/system/profile_file.h"
#include "platform/system/reset_parts.h"
#include "platform/system/session_watch.h"

namespace platform::system {

void ResetSystemState() {
    StopSessionWatch();
    detail::ClearHelpCalls();
    detail::ReleaseDataDirectory();
    detail::CloseAllFiles();
    detail::FreeAllGlobalMemory();
    detail::ForgetLocale();
    detail::ForgetNotifications();
    ForgetProfiles();
    paths::Reset();
    clock::Reset();
}

}  // namespace platform::system
