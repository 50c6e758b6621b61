// A hook before each system call of the file layer. The program's own build always lets the call
// run; the crash-safety tests link their own definition in its place, which can make a chosen
// call fail or end the process at that very point.
#pragma once

namespace platform::system {

enum class Fault {
    kNone,        // the call runs
    kIoError,     // it fails with EIO
    kNoSpace,     // it fails with ENOSPC
    kShortWrite,  // a write puts down only part of its bytes (any other call runs)
};

// `call` names the system call ("open", "write", "fsync", "rename", ...).
Fault FaultPoint(const char* call);

}  // namespace platform::system
