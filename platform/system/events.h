// What the platform records for the transcript and for tests: beeps, notifications and help
// calls.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::system {

// Called for MessageBeep after the transcript line; the interactive backend plays a tone.
void SetBeepPlayer(void (*player)(unsigned type));
// A desktop notification as the program gave it (Windows-1252 texts), with the program's name
// and desktop entry set by SetNotificationProgramName and SetNotificationDesktopEntry.
struct Notification {
    std::string_view appName;
    std::string_view desktopEntry;  // also the name of its icon
    std::string_view summary;
    std::string_view body;
};
// Called for ShowDesktopNotification after the transcript line, and for CloseDesktopNotification;
// a backend with a screen sends them to the desktop. None: a notification is only the transcript
// line.
using NotificationSender = bool (*)(unsigned tag, const Notification& notification);
using NotificationCloser = void (*)(unsigned tag);
void SetNotificationSender(NotificationSender sender, NotificationCloser closer);
// The program's name and desktop entry as it gave them (SetNotificationProgramName,
// SetNotificationDesktopEntry); empty until then.
std::string_view NotificationProgramName();
std::string_view NotificationDesktopEntry();

struct HelpCall {
    std::string file;
    unsigned command = 0;
    std::string keyword;
};
const std::vector<HelpCall>& HelpCalls();
void ResetSystemState();  // help calls, profile caches, open files

}  // namespace platform::system
