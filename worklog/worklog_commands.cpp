/*
 * Brings the Job menu's checkmarks and greyed items into line with the options and the current
 * log-on state. RefreshMenu reads everything afresh on each call and keeps nothing between calls,
 * so it has to run again after a change for the menu to show it. Client items follow
 * ClientLoggedOn, while the computer log's items follow the computerLog option first and the log's
 * state second.
 */
#include "worklog/worklog_commands.h"

#include "common/options.h"
#include "worklog/worklog.h"

namespace worklog {
namespace {

UINT CheckedIf(bool on) {
    return MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED);
}
UINT GrayedIf(bool off) {
    return MF_BYCOMMAND | (off ? MF_GRAYED : MF_ENABLED);
}

}  // namespace

void RefreshMenu(HMENU bar, WORD currentMenu) {
    // The ids below belong to the Job menu, so another attached bar is left untouched.
    if (currentMenu != kJobMenu) return;
    const Options& o = Opt();
    CheckMenuItem(bar, kAutoWorkLogOffCommand, CheckedIf(o.autoClientLogoff != 0));
    const bool loggedOn = ClientLoggedOn();
    // These three and the next four are opposites: with a client logged on, create, delete and
    // log-on are grey while edit, list, log-off and switch task are enabled.
    for (WORD item : {kClientCreateCommand, kClientDeleteCommand, kWorkLogOnCommand})
        EnableMenuItem(bar, item, GrayedIf(loggedOn));
    for (WORD item :
         {kClientEditCommand, kWorkListLogCommand, kWorkLogOffCommand, kSwitchTaskCommand}) {
        EnableMenuItem(bar, item, GrayedIf(!loggedOn));
    }
    EnableMenuItem(bar, kAssociatedFileCommand,
                   GrayedIf(!(loggedOn && ClientHasAssociatedProgram())));
    CheckMenuItem(bar, kAutoComputerLogOffCommand, CheckedIf(o.autoComputerLogoff != 0));
    CheckMenuItem(bar, kSaveComputerTimeCommand, CheckedIf(o.computerLog != 0));
    EnableMenuItem(bar, kAutoComputerLogOffCommand, GrayedIf(o.computerLog == 0));
    if (o.computerLog) {
        // A state of 0, no record yet, counts as not logged on, so log-on is offered and log-off
        // is grey.
        const bool computerOn = ComputerLogState() == kComputerLoggedOn;
        EnableMenuItem(bar, kComputerLogOnCommand, GrayedIf(computerOn));
        EnableMenuItem(bar, kComputerLogOffCommand, GrayedIf(!computerOn));
    } else {
        EnableMenuItem(bar, kComputerLogOnCommand, GrayedIf(true));
        EnableMenuItem(bar, kComputerLogOffCommand, GrayedIf(true));
    }
    EnableMenuItem(bar, kComputerListLogCommand, GrayedIf(false));
    EnableMenuItem(bar, kComputerDeleteLogCommand, GrayedIf(false));
}

}  // namespace worklog
