// The menu commands of ticklers and Weekly+ events, as rows of the main window's command table.
#pragma once

#include "common/command_table.h"

namespace recurring {

inline constexpr CommandSet<0> kCommandSet{{}, NoMenuRefresh};

}  // namespace recurring
