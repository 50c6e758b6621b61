// ShowDesktopNotification: written to the transcript first, then handed to the sender that the
// backend set, if any, with the program's name and desktop entry. CloseDesktopNotification goes
// to the backend only.
#include <string>

#include "platform/system/events.h"
#include "platform/system/trace.h"
#include "platform/win.h"

namespace platform::system {
namespace {

struct NotificationState {
    NotificationSender sender = nullptr;
    NotificationCloser closer = nullptr;
    std::string programName;
    std::string desktopEntry;
};

NotificationState& State() {
    static NotificationState state;
    return state;
}

}  // namespace

std::string_view NotificationProgramName() {
    return State().programName;
}

std::string_view NotificationDesktopEntry() {
    return State().desktopEntry;
}

void SetNotificationSender(NotificationSender sender, NotificationCloser closer) {
    State().sender = sender;
    State().closer = closer;
}

}  // namespace platform::system

void SetNotificationProgramName(LPCSTR name) {
    platform::system::State().programName = name != nullptr ? name : "";
}

void SetNotificationDesktopEntry(LPCSTR entry) {
    platform::system::State().desktopEntry = entry != nullptr ? entry : "";
}

void ShowDesktopNotification(UINT tag, LPCSTR summary, LPCSTR body) {
    const std::string_view summaryText = summary != nullptr ? summary : "";
    const std::string_view bodyText = body != nullptr ? body : "";
    platform::trace::Line("notify " + platform::trace::Quote(summaryText) + " " +
                          platform::trace::Quote(bodyText));
    const auto& state = platform::system::State();
    if (state.sender != nullptr) {
        state.sender(tag, {state.programName, state.desktopEntry, summaryText, bodyText});
    }
}

void CloseDesktopNotification(UINT tag) {
    if (const auto closer = platform::system::State().closer) closer(tag);
}
