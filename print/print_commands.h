// The menu commands of printing, as rows of the main window's command table.
#pragma once

#include "common/command_table.h"

namespace print {

inline constexpr CommandSet<0> kCommandSet{{}, NoMenuRefresh};

}  // namespace print
