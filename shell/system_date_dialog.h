// The dialog that sets the computer's date, keeping the time of day.
#pragma once

#include <string_view>

#include "platform/win.h"

// Runs DLG_ENTERDATE; 1 when the date was set (the date-changed flag is then set too), else 0.
int SetSystemDateDialog(HWND owner);

namespace sysdate {

// A date field's text as a decimal number: at most `width` characters are read, and text that
// is not a number reads as 0.
int FieldNumber(std::string_view text, std::size_t width);
// A two-digit year from 91 to 99 stands for 1991 to 1999.
int FullYear(int year);
// The first field check that fails, as the message shown for it; none when all three pass. The
// day is checked first, then the month, then the year.
const char* DateFieldError(int day, int month, int year);

}  // namespace sysdate
