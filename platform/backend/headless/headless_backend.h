// The backend with no screen: windows live only in memory, and the idle moments go to the
// automation driver, which plays the user.
#pragma once

#include <memory>

#include "platform/core/backend.h"

namespace platform::headless {

std::unique_ptr<core::Backend> MakeHeadlessBackend();

}  // namespace platform::headless
