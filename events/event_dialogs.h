// The event editor with its category and priority dialogs, the event list in its three modes,
// and the list-parameter and search-value dialogs; with the shared values they work through.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/win.h"

// ---- Entry ------------------------------------------------------------------------------------

enum class EditorMode { Adding, Editing };

// The category (0 to 10) and priority (0 to 5) chosen in the category and priority dialogs; the
// caller sets them before opening the editor (0 and 0 for a new event).
std::int16_t EntryCategory();
std::int16_t EntryPriority();
void SetEntryCategory(std::int16_t category);
void SetEntryPriority(std::int16_t priority);

// DLG_EDITDATE on CurrentEvent: 1 when confirmed (CurrentEvent then holds the new values with in
// use 0 and record number 0), 0 when cancelled or while its guard slot is taken.
int EditEventDialog(HWND owner, EditorMode mode);
// DLG_CATAGORY, then DLG_PRIORITY from its OK: 1 when both were confirmed.
int CategoryDialog(HWND owner);
// DLG_PRIORITY: 1 when confirmed; 0 when cancelled (category and priority then 0).
int PriorityDialog(HWND owner);
// The Add Event command: the editor again and again, each confirmed event saved, until cancelled.
void AddEvents(HWND owner);

// ---- Browsing ---------------------------------------------------------------------------------

// 1 all events, 2 by month, 3 by day, 4 by year, 0 cancelled (events::kSearch...).
std::int16_t SearchKind();
void SetSearchKind(std::int16_t kind);
// The day, month or year typed in DLG_GETSEARCH (at most 4 characters).
const std::string& SearchValue();
void SetSearchValue(std::string_view value);
// The record number of the line last chosen in the event list; -1 when none.
std::int32_t SelectedRecord();

// DLG_SEARCH: 1 when a kind (and, except for all events, a value) was chosen.
int ListParameterDialog(HWND owner);
// DLG_GETSEARCH for the kind in SearchKind: 1 with SearchValue filled.
int SearchValueDialog(HWND owner);
// DLG_LISTDATE in dialog mode 1 (edit), 2 (delete) or 3 (the old-event file); returns the mode.
int EventListDialog(HWND owner, WORD mode);
// The Edit and Delete Event commands: the list parameters when List By Date is on (else all
// events), then the event list in `mode` (1 edit, 2 delete).
void BrowseEvents(HWND owner, WORD mode);
// The View Old Events command.
void ViewOldEvents(HWND owner);

namespace events {
// Back to the start (tests, a fresh run): no category, priority, search or selection.
void ResetEntryState();
void ResetSearchState();
// Also resets the search state.
void ResetBrowsingState();
}  // namespace events
