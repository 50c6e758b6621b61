// Forgets every window, class, timer, menu and queued message, without sending any message.
#include "platform/core/descriptor_watch.h"
#include "platform/core/session_messages.h"
#include "platform/core/state.h"
#include "platform/core/windows.h"

namespace platform::core {

// The backend is moved aside and put back at the end, so it outlives the reset. nextId keeps
// counting, so handles from before the reset are not handed straight out again to new windows.
void ResetCore() {
    auto backend = std::move(S().backend);
    S().windows.clear();
    S().topLevels.clear();
    S().classes.clear();
    S().modalStack.clear();
    S().queue.clear();
    // Comes after the queue is emptied: messages there may point at the times freed here.
    ResetSessionMessages();
    S().needsPaint.clear();
    S().timers.clear();
    S().menus.clear();
    S().accels.clear();
    S().keyDown.clear();
    S().mainWindow = nullptr;
    S().active = nullptr;
    S().activeOrder.clear();
    S().anySurfaceDirty = false;
    S().quitPosted = false;
    S().quitCode = 0;
    S().cursor = CursorShape::Arrow;
    S().backend = std::move(backend);
    ResetDescriptorWatch();
}

}  // namespace platform::core
