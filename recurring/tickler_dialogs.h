// The tickler dialogs: the list (by dialog mode 1 edit, 2 delete, 8 all, 9 today's), one tickler
// shown for edit or delete, the weekday and the text. Each opener returns 0 at once while its
// guard slot is taken.
#pragma once

#include "platform/win.h"
#include "recurring/tickler_file.h"

// DLG_LISTTICKLER: 1 when the first button was pressed (SelectedTickler holds the chosen record),
// 0 for Cancel or Continue. `preloaded`, when given, is the file as the caller already read it.
int TicklerListDialog(HWND owner, const recurring::TicklerFile* preloaded = nullptr);
// DLG_ONETICKLER on CurrentTickler: 1 for Edit or Delete, 0 for Cancel.
int OneTicklerDialog(HWND owner);
// DLG_ONEWEEKDAY on CurrentTickler's weekday: 1 for OK; Cancel sets the weekday to 7 and gives 0.
int WeekdayDialog(HWND owner);
// DLG_TICKLEREDIT on CurrentTickler's text: 1 for Save; Cancel empties the tickler and gives 0.
int TicklerTextDialog(HWND owner);

namespace recurring {
// "Sunday" ... "Saturday", or "Error" for any other value, as one tickler is shown.
const char* TicklerWeekdayText(int weekday);
}  // namespace recurring
