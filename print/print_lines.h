// The print line list: the report's lines in the memory pool, printed in the order they were
// added. Each node is 8 bytes (its text's and the next node's pool positions); each text is a
// zero-terminated copy, its block rounded up to 8 bytes so that blocks after it stay aligned.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/win.h"

namespace print {

constexpr std::uint32_t kLineNodeSize = 8;

// Adds a copy of `text` at the end of the list. False, after telling the user that memory ran
// out, when the pool has no room for the node or the text.
bool AddPrintLine(HWND owner, std::string_view text);
// Returns every text and node to the pool and empties the list.
void FreePrintLines();
// The number of lines collected.
std::int32_t PrintLineCount();
// Reading: back to the first line, then each line in turn (null after the last).
void RewindPrintLines();
const char* NextPrintLine();
// Forgets the list without freeing (tests, a fresh start).
void ResetPrintLines();

}  // namespace print
