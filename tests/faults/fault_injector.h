// Control of the fault injector: the nth system call of the file layer (counted from the moment
// it is armed, optionally only calls of one name) fails as the system would, or ends the process
// at once as a power cut or a kill would. A program can also arm it from VOG_FAULT, as
// "fail:N" (EIO), "nospace:N" (ENOSPC), "short:N" (the nth call, when it is a write, puts down
// half its bytes, and the write after it fails with ENOSPC, as on a disk that filled up),
// "kill:N", or any of them with ":CALL" after it ("kill:3:rename"), and then tells each fault it
// makes on stderr ("vog-fault: call N (NAME)"); "count" only counts and tells the number and the
// names of the calls when the process ends ("vog-fault: N calls: open read ...").
#pragma once

#include <string>

namespace vogtest::faults {

enum class Action { kNone, kFail, kNoSpace, kShortWrite, kKill };

void Arm(Action action, int nth, const std::string& call = {});
void Disarm();
// The calls counted since the last Arm or Disarm (only those of the armed name, if one).
int Calls();
// The names of the calls counted, in order (for a test's failure message).
std::string Trace();

}  // namespace vogtest::faults
