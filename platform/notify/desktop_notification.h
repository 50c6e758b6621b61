// Desktop notifications over the session bus, as the freedesktop notification service defines
// them. The bus is opened at the first notification and kept; a run that notifies nothing never
// touches it.
#pragma once

#include "platform/system/events.h"

namespace platform::notify {

// Sends `notification` (Windows-1252 texts), with its actions, to the notification service of the
// session bus without waiting for its answer. `tag` is the caller's name for what it tells of: sent
// again with the tag of one still shown, it replaces that one instead of adding another. The
// server's id arrives with its answer, read whenever the bus is next used. False when there is no
// session bus or the message could not be sent; a bus without a notification service drops it
// silently.
bool SendDesktopNotification(unsigned tag, const system::Notification& notification);

// Takes the notification sent under `tag` off the screen (CloseNotification), once its id has
// come; nothing when none is shown under that tag.
void CloseDesktopNotification(unsigned tag);

// The server's answers to what was shown (ActionInvoked, NotificationClosed) go to
// system::NotificationAnswered under the notification's tag; the program's own closes give none.
// `wake` is called from a watching thread when the bus has something to read, so that the loop's
// thread calls ServiceNotificationBus; set it before the bus is opened (none: what arrives is read
// whenever the bus is next used).
void SetBusWake(void (*wake)());
// Reads and handles what has arrived on the bus, on the loop's thread; nothing without a bus.
void ServiceNotificationBus();

// Closes the bus connection, if one was opened (the end of a run, tests that change buses),
// after the closes still waiting for an id have gone out.
void CloseNotificationBus();

}  // namespace platform::notify
