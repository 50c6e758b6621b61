// Every subsystem's table of help keywords, for the build's check that the help file has a topic
// for each (tools/help_keywords.cpp) and for the tests. One line per subsystem.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "alarms/alarms_help.h"
#include "calview/calview_help.h"
#include "events/events_help.h"
#include "recurring/recurring_help.h"
#include "shell/shell_help.h"
#include "worklog/worklog_help.h"

inline constexpr std::array<std::span<const std::string_view>, 6> kHelpKeywordTables{
    shell::kHelpKeywords,     events::kHelpKeywords, calview::kHelpKeywords,
    recurring::kHelpKeywords, alarms::kHelpKeywords, worklog::kHelpKeywords,
};
