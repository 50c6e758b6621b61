// The menu commands of time logging, as rows of the main window's command table, and the
// checkmarks and enabling of the Job menu.
#pragma once

#include "common/command_table.h"
#include "platform/win.h"
#include "worklog/job_commands.h"

namespace worklog {

// RefreshMenu passes these values to the menu calls by command, so each must match the id of its
// menu item. The run skips 54 and 55, which worklog_view.h uses for the line updates it sends as
// WM_COMMAND; a new command must not reuse them.
inline constexpr WORD kSaveComputerTimeCommand = 42;
inline constexpr WORD kComputerLogOnCommand = 43;
inline constexpr WORD kComputerLogOffCommand = 44;
inline constexpr WORD kComputerListLogCommand = 45;
inline constexpr WORD kWorkLogOnCommand = 46;
inline constexpr WORD kWorkLogOffCommand = 47;
inline constexpr WORD kWorkListLogCommand = 48;
inline constexpr WORD kClientCreateCommand = 49;
inline constexpr WORD kClientEditCommand = 50;
inline constexpr WORD kClientDeleteCommand = 51;
inline constexpr WORD kAutoWorkLogOffCommand = 52;
inline constexpr WORD kAutoComputerLogOffCommand = 53;
inline constexpr WORD kComputerDeleteLogCommand = 56;
// Has a row in the table but no line in RefreshMenu, which therefore leaves this item's check and
// enabling as they are.
inline constexpr WORD kStandardRateCommand = 66;
inline constexpr WORD kSwitchTaskCommand = 80;
inline constexpr WORD kAssociatedFileCommand = 81;

// The Job menu's items, when it is the attached bar.
void RefreshMenu(HMENU bar, WORD currentMenu);

// Pairs each command id with its handler and adds RefreshMenu as the set's menu refresher. The
// array's length is deduced from the rows, so a new command needs a constant and a row but no
// count to update; if its item can be checked or greyed, RefreshMenu needs a line as well. Being
// constexpr, the table is fixed at compile time.
inline constexpr CommandSet kCommandSet{
    std::array{
        CommandRow{kSaveComputerTimeCommand, SaveComputerTimeCommand},
        CommandRow{kComputerLogOnCommand, ComputerLogOnCommand},
        CommandRow{kComputerLogOffCommand, ComputerLogOffCommand},
        CommandRow{kComputerListLogCommand, ComputerListLogCommand},
        CommandRow{kWorkLogOnCommand, WorkLogOnCommand},
        CommandRow{kWorkLogOffCommand, WorkLogOffCommand},
        CommandRow{kWorkListLogCommand, WorkListLogCommand},
        CommandRow{kClientCreateCommand, ClientCreateCommand},
        CommandRow{kClientEditCommand, ClientEditCommand},
        CommandRow{kClientDeleteCommand, ClientDeleteCommand},
        CommandRow{kAutoWorkLogOffCommand, AutoWorkLogOffCommand},
        CommandRow{kAutoComputerLogOffCommand, AutoComputerLogOffCommand},
        CommandRow{kComputerDeleteLogCommand, ComputerDeleteLogCommand},
        CommandRow{kStandardRateCommand, StandardRateCommand},
        CommandRow{kSwitchTaskCommand, SwitchTaskCommand},
        CommandRow{kAssociatedFileCommand, AssociatedFileCommand},
    },
    RefreshMenu};

}  // namespace worklog
