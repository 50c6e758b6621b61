// The keywords this subsystem's dialogs open the help file at (see common/help_keywords.h).
#pragma once

#include <array>
#include <string_view>

#include "common/help_keywords.h"

namespace alarms {

inline constexpr auto kHelpKeywords = std::to_array<std::string_view>({
    "View Alarm",
    "Edit Alarm",
    "Add Alarm",
    "Delete Alarm",
    "Hour Chime",
});
using Keyword = KeywordOf<kHelpKeywords>;

}  // namespace alarms
