// ShowDesktopNotification: written to the transcript first, then handed to the sender that the
// backend set, if any, with the program's name.
#include <string>

#include "platform/system/events.h"
#include "platform/system/trace.h"
#include "platform/win.h"

namespace platform::system {
namespace {

NotificationSender& TheSender() {
    static NotificationSender sender = nullptr;
    return sender;
}

std::string& ProgramName() {
    static std::string name;
    return name;
}

}  // namespace

void SetNotificationSender(NotificationSender sender) {
    TheSender() = sender;
}

}  // namespace platform::system

void SetNotificationProgramName(LPCSTR name) {
    platform::system::ProgramName() = name != nullptr ? name : "";
}

void ShowDesktopNotification(LPCSTR summary, LPCSTR body) {
    const std::string_view summaryText = summary != nullptr ? summary : "";
    const std::string_view bodyText = body != nullptr ? body : "";
    platform::trace::Line("notify " + platform::trace::Quote(summaryText) + " " +
                          platform::trace::Quote(bodyText));
    if (const auto sender = platform::system::TheSender())
        sender(platform::system::ProgramName(), summaryText, bodyText);
}
