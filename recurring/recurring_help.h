// The keywords this subsystem's dialogs open the help file at (see common/help_keywords.h).
#pragma once

#include <array>
#include <string_view>

#include "common/help_keywords.h"

namespace recurring {

inline constexpr auto kHelpKeywords = std::to_array<std::string_view>({
    "Add Tickler",
    "Edit Tickler",
    "Add Weekly",
    "Edit Weekly",
    "Delete Weekly",
});
using Keyword = KeywordOf<kHelpKeywords>;

}  // namespace recurring
