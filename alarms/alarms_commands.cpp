#include "alarms/alarms_commands.h"

#include "alarms/alarms.h"

namespace alarms {
namespace {

constexpr int kAlarmSlots = 20;

UINT GrayedIf(bool off) {
    return MF_BYCOMMAND | (off ? MF_GRAYED : MF_ENABLED);
}

}  // namespace

void RefreshAlarmItems(HMENU bar) {
    const int inUse = AlarmsInUse();
    for (WORD item : {kEditAlarmCommand, kDeleteAlarmCommand, kViewAlarmCommand})
        EnableMenuItem(bar, item, GrayedIf(inUse == 0));
    EnableMenuItem(bar, kAddAlarmCommand, GrayedIf(inUse >= kAlarmSlots));
}

}  // namespace alarms
