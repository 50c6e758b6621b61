// vog-help-keywords: prints the keywords the program opens help at, one a line, for the build's
// check of the help file.
#include <iostream>

#include "shell/help_keyword_tables.h"

int main() {
    for (const auto table : kHelpKeywordTables) {
        for (const std::string_view keyword : table) std::cout << keyword << '\n';
    }
    return std::cout.good() ? 0 : 1;
}
