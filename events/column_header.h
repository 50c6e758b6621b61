// A list's column header over the list: shown in the list's own font and moved so that its text
// starts where the lines' text starts. A header built on the lines' columns (the same character
// positions) then stands over its columns whatever the fonts are.
#pragma once

#include "platform/win.h"

namespace events {

void AlignColumnHeader(HWND dialog, int headerId, int listId);

}  // namespace events
