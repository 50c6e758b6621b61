// The keywords this subsystem's dialogs open the help file at (see common/help_keywords.h).
#pragma once

#include <array>
#include <string_view>

#include "common/help_keywords.h"

namespace worklog {

inline constexpr auto kHelpKeywords = std::to_array<std::string_view>({
    "Create Work Log",
    "Edit Work Log",
    "Delete Work Log",
    "Switch Task",
    "Standard Rate",
    "Associated File",
});
using Keyword = KeywordOf<kHelpKeywords>;

}  // namespace worklog
