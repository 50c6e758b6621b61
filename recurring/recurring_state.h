// What today's tickler and Weekly+ checks found, kept for the offer to print today's reminders.
#pragma once

namespace recurring {

void SetTicklersFound(bool found);
void SetWeeklyFound(bool found);

}  // namespace recurring
