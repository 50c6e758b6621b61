// Compiled by a test that expects the compiler to refuse it: a keyword with no topic.
#include "common/dialog_conventions.h"

void OpensHelpAtAKeywordTheHelpFileDoesNotHave(HWND dialog) {
    OpenHelp("No Such Topic", dialog);
}
