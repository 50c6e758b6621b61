// What the platform records for the transcript and for tests: beeps, notifications and help
// calls.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win.h"

namespace platform::system {

// Called for MessageBeep after the transcript line; the interactive backend plays a tone.
void SetBeepPlayer(void (*player)(unsigned type));
// A desktop notification as the program gave it (Windows-1252 texts), with the program's name
// and desktop entry set by SetNotificationProgramName and SetNotificationDesktopEntry.
struct NotificationAction {
    std::string_view key;
    std::string_view label;
};
struct Notification {
    std::string_view appName;
    std::string_view desktopEntry;  // also the name of its icon
    std::string_view summary;
    std::string_view body;
    std::span<const NotificationAction> actions;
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
// An answer to the notification shown under `tag`: the index of the action invoked, or
// NOTIFY_CLOSED. Kept for the message loop, which posts it to the window that
// NotifyDesktopNotificationAnswers named (none named: dropped); a close of the latest
// notification marks it closed. Called on the loop's thread only.
void NotificationAnswered(unsigned tag, long answer);
struct NotificationAnswer {
    unsigned tag = 0;
    long answer = 0;
};
namespace detail {
inline bool notificationAnswerWaiting = false;
}  // namespace detail
// Whether an answer waits to be posted (cheap: the message loop asks on every look).
inline bool NotificationAnswerWaiting() {
    return detail::notificationAnswerWaiting;
}
// The answers since the last call, in the order they came, and where they are posted.
std::vector<NotificationAnswer> TakeNotificationAnswers();
HWND NotificationAnswerWindow();
UINT NotificationAnswerMessage();
// The latest notification shown, for the script's `notify-action`: its tag, its action keys in
// order, and whether it is still shown (not closed by the program or the desktop).
struct LatestNotification {
    unsigned tag = 0;
    std::vector<std::string> keys;
    bool shown = false;
};
const LatestNotification& Latest();

struct HelpCall {
    std::string file;
    unsigned command = 0;
    std::string keyword;
};
const std::vector<HelpCall>& HelpCalls();
void ResetSystemState();  // help calls, profile caches, open files

}  // namespace platform::system
