// What the platform records for the transcript and for tests: beeps, notifications and help
// calls.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::system {

// Called for MessageBeep after the transcript line; the interactive backend plays a tone.
void SetBeepPlayer(void (*player)(unsigned type));
// Called for ShowDesktopNotification after the transcript line, with the program's name set by
// SetNotificationProgramName; a backend with a screen sends it to the desktop. None: the
// notification is only the transcript line.
using NotificationSender = bool (*)(std::string_view appName, std::string_view summary,
                                    std::string_view body);
void SetNotificationSender(NotificationSender sender);

struct HelpCall {
    std::string file;
    unsigned command = 0;
    std::string keyword;
};
const std::vector<HelpCall>& HelpCalls();
void ResetSystemState();  // help calls, profile caches, open files

}  // namespace platform::system
