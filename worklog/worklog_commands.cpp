/*
 * Sets the checkmarks and greying of the Job menu from two sources: the options and the present
 * log state. Nothing is remembered between calls, so the menu is right only after RefreshMenu has
 * run again following a change. Client items switch between two opposite groups as work is logged
 * on or off, while the computer items depend first on whether the computer log is kept.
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
    if (currentMenu != kJobMenu) return;
    const Options& o = Opt();
    CheckMenuItem(bar, CM_AUTO_WORK_LOG_OFF, CheckedIf(o.autoClientLogoff != 0));
    const bool loggedOn = ClientLoggedOn();
    for (WORD item : {CM_CLIENT_CREATE, CM_CLIENT_DELETE, CM_WORK_LOG_ON})
        EnableMenuItem(bar, item, GrayedIf(loggedOn));
    for (WORD item : {CM_CLIENT_EDIT, CM_WORK_LIST_LOG, CM_WORK_LOG_OFF, CM_SWITCH_TASK}) {
        EnableMenuItem(bar, item, GrayedIf(!loggedOn));
    }
    EnableMenuItem(bar, CM_ASSOCIATED_FILE, GrayedIf(!(loggedOn && ClientHasAssociatedProgram())));
    CheckMenuItem(bar, CM_AUTO_COMPUTER_LOG_OFF, CheckedIf(o.autoComputerLogoff != 0));
    CheckMenuItem(bar, CM_SAVE_COMPUTER_TIME, CheckedIf(o.computerLog != 0));
    EnableMenuItem(bar, CM_AUTO_COMPUTER_LOG_OFF, GrayedIf(o.computerLog == 0));
    // With the log kept, exactly one of the two items is enabled. A state of 0, no record yet,
    // counts as logged off, so log-on is offered.
    if (o.computerLog) {
        const bool computerOn = ComputerLogState() == kComputerLoggedOn;
        EnableMenuItem(bar, CM_COMPUTER_LOG_ON, GrayedIf(computerOn));
        EnableMenuItem(bar, CM_COMPUTER_LOG_OFF, GrayedIf(!computerOn));
    } else {
        EnableMenuItem(bar, CM_COMPUTER_LOG_ON, GrayedIf(true));
        EnableMenuItem(bar, CM_COMPUTER_LOG_OFF, GrayedIf(true));
    }
    EnableMenuItem(bar, CM_COMPUTER_LIST_LOG, GrayedIf(false));
    EnableMenuItem(bar, CM_COMPUTER_DELETE_LOG, GrayedIf(false));
}

}  // namespace worklog
