// Finding and loading vog-caldav.so: beside the program (the build tree), then in the install
// directory relative to it. Loaded once, at the first call that needs it, and kept to the end.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/caldav/module_abi.h"

namespace platform::caldav::module {

// Where the module is looked for, first to last, for a program in `programDir`.
std::vector<std::string> Candidates(std::string_view programDir);

// The module's table, or null with the reason in `whyNot`. Safe to call from any thread.
const VogCaldavEntry* Load(std::string* whyNot);

}  // namespace platform::caldav::module
