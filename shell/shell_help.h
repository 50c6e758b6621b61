// The keywords this subsystem's dialogs open the help file at (see common/help_keywords.h).
#pragma once

#include <array>
#include <string_view>

#include "common/help_keywords.h"

namespace shell {

inline constexpr auto kHelpKeywords = std::to_array<std::string_view>({
    "Program display",
    "Set system date",
    "Caveat Emptor",
});
using Keyword = KeywordOf<kHelpKeywords>;

}  // namespace shell
