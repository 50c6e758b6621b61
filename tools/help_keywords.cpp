// vog-help-keywords: prints the keywords the program opens help at, one a line, for the build's
// check of the help file.
#include <iostream>

#include "common/help_keywords.h"

int main() {
    for (const std::string_view keyword : kHelpKeywords) std::cout << keyword << '\n';
    return std::cout.good() ? 0 : 1;
}
