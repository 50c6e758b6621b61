// Alone in its file so that a test program defining FaultPoint itself replaces it at link time.
#include "platform/system/fault_point.h"

namespace platform::system {

bool FaultPoint(const char* /*call*/) {
    return true;
}

}  // namespace platform::system
