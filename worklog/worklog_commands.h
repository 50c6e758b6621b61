// The menu commands of time logging, as rows of the main window's command table, and the
// checkmarks and enabling of the Job menu.
#pragma once

#include "common/command_table.h"
#include "platform/win.h"
#include "resources/worklog_names.h"
#include "worklog/job_commands.h"
#include "worklog/worklog_help.h"

namespace worklog {

// The Job menu's items, when it is the attached bar.
void RefreshMenu(HMENU bar, WORD currentMenu);

// Each row ties a menu command to its handler and a descriptive text, and some add a help keyword:
// CM_SWITCH_TASK runs SwitchTaskCommand and has the keyword "Switch Task". The keywords used here
// are all entries of kHelpKeywords, so a new one belongs there too. The array takes its size from
// the rows, so adding one needs no count changed. RefreshMenu travels with the rows as the set's
// last member, but it names its items itself: a new row is not checked or greyed until it is added
// there, just as CM_STANDARD_RATE is left untouched.
inline constexpr CommandSet kCommandSet{
    std::array{
        CommandRow{CM_SAVE_COMPUTER_TIME, SaveComputerTimeCommand,
                   "Toggle Computer Log-off/Log-on"},
        CommandRow{CM_COMPUTER_LOG_ON, ComputerLogOnCommand, "Log The Computer On"},
        CommandRow{CM_COMPUTER_LOG_OFF, ComputerLogOffCommand, "Log The Computer Off"},
        CommandRow{CM_COMPUTER_LIST_LOG, ComputerListLogCommand,
                   "Display Computer Log-off/Log-on Times"},
        CommandRow{CM_WORK_LOG_ON, WorkLogOnCommand, "Log A Client On"},
        CommandRow{CM_WORK_LOG_OFF, WorkLogOffCommand, "Log A Client Off"},
        CommandRow{CM_WORK_LIST_LOG, WorkListLogCommand,
                   "Display Current Client Log-off/Log-on Times"},
        CommandRow{CM_CLIENT_CREATE, ClientCreateCommand, "Create A New Client",
                   Keyword("Create Work Log")},
        CommandRow{CM_CLIENT_EDIT, ClientEditCommand, "Edit Client Information",
                   Keyword("Edit Work Log")},
        CommandRow{CM_CLIENT_DELETE, ClientDeleteCommand, "Delete Client From Disk",
                   Keyword("Delete Work Log")},
        CommandRow{CM_AUTO_WORK_LOG_OFF, AutoWorkLogOffCommand,
                   "Sets Autosave Client Log-off Option"},
        CommandRow{CM_AUTO_COMPUTER_LOG_OFF, AutoComputerLogOffCommand,
                   "Sets Autosave Computer Log-off Option"},
        CommandRow{CM_COMPUTER_DELETE_LOG, ComputerDeleteLogCommand, "Delete Computer Time File"},
        CommandRow{CM_STANDARD_RATE, StandardRateCommand, "Set Your Default Price/Hour",
                   Keyword("Standard Rate")},
        CommandRow{CM_SWITCH_TASK, SwitchTaskCommand, "Change Task Of Current Job",
                   Keyword("Switch Task")},
        CommandRow{CM_ASSOCIATED_FILE, AssociatedFileCommand, "Set App That Will Run With Project",
                   Keyword("Associated File")},
    },
    RefreshMenu};

}  // namespace worklog
