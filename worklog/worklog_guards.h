// The guard slots of the time logger's dialogs (see common/guard_slots.h): a dialog of worklog/
// is named with its slot through worklog::Guarded, checked against this table at compile time.
#pragma once

#include <array>

#include "common/guard_slots.h"

namespace worklog {

inline constexpr std::array kGuardSlots{
    GuardSlotEntry{"DLG_LOGLIST", GuardSlot::One},
    GuardSlotEntry{"DLG_JOBLOGLIST", GuardSlot::One},
    GuardSlotEntry{"DLG_LISTJOB", GuardSlot::One},
    GuardSlotEntry{"DLG_JOBTYPE", GuardSlot::One},
    GuardSlotEntry{"DLG_COMPANYJOB", GuardSlot::One},
    GuardSlotEntry{"DLG_COMMANDS", GuardSlot::Three},
    GuardSlotEntry{"DLG_PRICE", GuardSlot::Four},
    GuardSlotEntry{"DLG_TASK", GuardSlot::Four},
    GuardSlotEntry{"DLG_ASSOCIATED", GuardSlot::Four},
};
using Guarded = GuardedDialogOf<kGuardSlots>;

}  // namespace worklog
