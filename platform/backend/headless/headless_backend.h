// The backend with no screen: windows live only in memory, and the idle moments go to the
// automation driver, which plays the user.
#pragma once

#include <memory>

#include "platform/core/backend.h"

namespace platform::headless {

// With `lazyPainting`, windows are painted only when the driver looks at them (screenshots and
// `show`), which a scripted run never notices but which saves most of its drawing.
std::unique_ptr<core::Backend> MakeHeadlessBackend(bool lazyPainting = false);

}  // namespace platform::headless
