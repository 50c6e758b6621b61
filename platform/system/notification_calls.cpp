// ShowDesktopNotification: written to the transcript first, then handed to the sender that the
// backend set, if any.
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

}  // namespace

void SetNotificationSender(NotificationSender sender) {
    TheSender() = sender;
}

}  // namespace platform::system

void ShowDesktopNotification(LPCSTR summary, LPCSTR body) {
    const std::string_view summaryText = summary != nullptr ? summary : "";
    const std::string_view bodyText = body != nullptr ? body : "";
    platform::trace::Line("notify " + platform::trace::Quote(summaryText) + " " +
                          platform::trace::Quote(bodyText));
    if (const auto sender = platform::system::TheSender()) sender(summaryText, bodyText);
}
