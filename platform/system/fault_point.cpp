// A weak definition, alone in its file: a test program that defines FaultPoint itself replaces it
// at link time, however the platform's libraries are linked.
#include "platform/system/fault_point.h"

namespace platform::system {

__attribute__((weak)) Fault FaultPoint(const char* /*call*/) {
    return Fault::kNone;
}

}  // namespace platform::system
