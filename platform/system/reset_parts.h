// The reset of each part of the system layer; ResetSystemState calls them all.
#pragma once

namespace platform::system::detail {

void CloseAllFiles();
void FreeAllGlobalMemory();
void ForgetLocale();
void ClearHelpCalls();
void ReleaseDataDirectory();
void ForgetNotifications();  // the answer window and the latest notification

}  // namespace platform::system::detail
