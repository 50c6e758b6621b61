// Compiled by a test that expects the compiler to refuse it: a keyword outside its table.
#include <array>
#include <string_view>

#include "common/dialog_conventions.h"

constexpr auto kKeywords = std::to_array<std::string_view>({"Add Event"});
using Keyword = KeywordOf<kKeywords>;

void OpensHelpAtAKeywordTheHelpFileDoesNotHave(HWND dialog) {
    OpenHelp(Keyword("No Such Topic"), dialog);
}
