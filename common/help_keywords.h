// Every keyword the program opens its help file at. The build checks that the help file has a
// topic for each; a dialog's help keyword is one of these.
#pragma once

#include <array>
#include <string_view>

inline constexpr std::array<std::string_view, 24> kHelpKeywords{
    // The shell's dialogs.
    "Program display", "Set system date", "Caveat Emptor",
    // Events and the calendar.
    "Add Event", "Edit Event", "Delete Event", "Check date", "Show Event Calendar",
    // Ticklers and Weekly+ events.
    "Add Tickler", "Edit Tickler", "Add Weekly", "Edit Weekly", "Delete Weekly",
    // Alarms and the chime.
    "View Alarm", "Edit Alarm", "Add Alarm", "Delete Alarm", "Hour Chime",
    // Clients, tasks, rates and associated programs.
    "Create Work Log", "Edit Work Log", "Delete Work Log", "Switch Task", "Standard Rate",
    "Associated File"};
