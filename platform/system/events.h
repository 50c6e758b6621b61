// What the platform records for the transcript and for tests: beeps and help calls.
#pragma once

#include <string>
#include <vector>

namespace platform::system {

// Called for MessageBeep after the transcript line; the interactive backend plays a tone.
void SetBeepPlayer(void (*player)(unsigned type));

struct HelpCall {
    std::string file;
    unsigned command = 0;
    std::string keyword;
};
const std::vector<HelpCall>& HelpCalls();
void ResetSystemState();  // help calls, profile caches, open files

}  // namespace platform::system
