// The fixed-pitch lists of the recurring dialogs: the list box gets the system fixed font, and
// each heading word is moved over the column it names, so headings stay on their columns
// whatever the font measures.
#pragma once

#include <cstddef>
#include <initializer_list>

#include "platform/win.h"
#include "resources/recurring_names.h"

namespace recurring {

// The list box of the tickler list, the Weekly+ list and today's Weekly+, read by the same code.
constexpr int kReminderList = DLG_LISTTICKLER_LIST;
static_assert(DLG_LISTWEEKLY_LIST == kReminderList && DLG_MULTIMONTHLY_LIST == kReminderList,
              "the reminder lists share their list box's number");

struct ColumnHeading {
    int staticId;        // a static holding one heading word
    std::size_t column;  // the list column its first letter goes over
};

// Sets the fixed font on the list and on the headings, and places the headings.
void SetUpFixedList(HWND dialog, std::initializer_list<ColumnHeading> headings);

LRESULT ToList(HWND dialog, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
// Appends `line` carrying `data`; false when the list box has no room left.
bool AddListLine(HWND dialog, const char* line, LPARAM data);
// The data of the selected line, or -1 with no line selected.
LRESULT SelectedData(HWND dialog, LRESULT* index = nullptr);

}  // namespace recurring
