// A weak definition, alone in its file: a test program that defines FaultPoint itself replaces it
// at link time, however the platform's libraries are linked.
#include "platform/system/fault_point.h"

namespace platform::system {

__attribute__((weak)) bool FaultPoint(const char* /*call*/) {
    return true;
}

}  // namespace platform::system
