/*
 * Keeps one process-wide result: each check sets its own flag, RecurringFoundToday hands out a
 * copy, and ResetRecurring clears it together with the tickler and Weekly+ states.
 */
#include "recurring/recurring_state.h"

#include "recurring/recurring.h"
#include "recurring/tickler_file.h"
#include "recurring/weekly_file.h"

namespace recurring {
namespace {

RecurringFound& Found() {
    static RecurringFound found;
    return found;
}

}  // namespace

void SetTicklersFound(bool found) {
    Found().ticklers = found;
}

void SetWeeklyFound(bool found) {
    Found().weekly = found;
}

void ResetRecurring() {
    ResetTicklerState();
    ResetWeeklyState();
    Found() = RecurringFound{};
}

}  // namespace recurring

RecurringFound RecurringFoundToday() {
    return recurring::Found();
}
