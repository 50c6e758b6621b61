// A hook before each system call of the file layer. The program's own build always lets the call
// run; the crash-safety tests link their own definition in its place, which can make a chosen
// call fail or end the process at that very point.
#pragma once

namespace platform::system {

// `call` names the system call ("open", "write", "fsync", "rename", ...). False: fail the call as
// the system would (errno is set).
bool FaultPoint(const char* call);

}  // namespace platform::system
