// One desktop notification sent without the window module: for a run that cannot open its window
// and ends, so that a program started from a menu is not silent.
#pragma once

#include <string>

namespace platform::system {

// Sends `summary` and `body` (UTF-8), under the name and icon the program gave, to the
// notification service of the session bus through the systemd library, loaded for this call
// alone; false when the library, the bus or the service is missing or refuses.
bool SendBusNotice(const std::string& summary, const std::string& body);

}  // namespace platform::system
