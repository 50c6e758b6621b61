// The desktop's Secret Service (libsecret), used only when one answers on the session bus.
#pragma once

#include <optional>
#include <string>

#include "platform/caldav/caldav.h"

namespace platform::caldav::module {

// Whether a Secret Service owns its name on the session bus or can be started there. No bus
// address in the environment means no service: nothing is launched to find one.
bool SecretServiceAnswers();

// Keeps the password in the default collection under the schema of url and user.
Outcome StoreInService(const std::string& url, const std::string& user,
                       const std::string& password);

// The password kept for url and user; nothing with the outcome Ok when none is kept.
Outcome LookupInService(const std::string& url, const std::string& user,
                        std::optional<std::string>& password);

}  // namespace platform::caldav::module
