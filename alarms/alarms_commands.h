// The menu commands of the alarms, as rows of the main window's command table, and the enabling
// of their menu items.
#pragma once

#include "common/command_table.h"
#include "platform/win.h"

namespace alarms {

inline constexpr WORD kAddAlarmCommand = 62;
inline constexpr WORD kDeleteAlarmCommand = 63;
inline constexpr WORD kEditAlarmCommand = 64;
inline constexpr WORD kViewAlarmCommand = 65;

// The alarm items of the Vog menu: Edit, Delete and View need an alarm in use, Add needs a free
// slot. Refreshed at start-up and whenever the alarms change, not with the other menu items.
void RefreshAlarmItems(HMENU bar);

inline constexpr CommandSet<0> kCommandSet{{}, NoMenuRefresh};

}  // namespace alarms
