// The keywords this subsystem's dialogs open the help file at (see common/help_keywords.h).
#pragma once

#include <array>
#include <string_view>

#include "common/help_keywords.h"

namespace calview {

inline constexpr auto kHelpKeywords = std::to_array<std::string_view>({
    "Show Event Calendar",
});
using Keyword = KeywordOf<kHelpKeywords>;

}  // namespace calview
