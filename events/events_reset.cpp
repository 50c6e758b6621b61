/*
 * Clears the event state by calling the parts' own resets in turn; ResetSearchState runs twice, as
 * ResetBrowsingState calls it too.
 */
#include "events/due_check.h"
#include "events/event_dialogs.h"
#include "events/event_file.h"
#include "events/events.h"
#include "events/multi_dates.h"
#include "events/order_list.h"

namespace events {

void ResetEvents() {
    ResetCurrentEvent();
    ResetDueCheck();
    ResetOrderList();
    ResetEntryState();
    ResetSearchState();
    ResetBrowsingState();
    ResetDueList();
    ResetShowEventDialog();
}

}  // namespace events
