// Desktop notifications over the session bus, as the freedesktop notification service defines
// them. The bus is opened at the first notification and kept; a run that notifies nothing never
// touches it.
#pragma once

#include <string_view>

namespace platform::notify {

// Sends one notification from the program named `appName` with `summary` and `body` (all
// Windows-1252 texts) to the notification service of the session bus, without waiting for its
// answer. False when there is no session bus
// or the message could not be sent; a bus without a notification service drops it silently.
bool SendDesktopNotification(std::string_view appName1252, std::string_view summary1252,
                             std::string_view body1252);

// Closes the bus connection, if one was opened (the end of a run, tests that change buses).
void CloseNotificationBus();

}  // namespace platform::notify
