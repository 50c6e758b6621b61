/*
 * Holds the one WorklogState, built on first use; a reset assigns over it, so references from
 * State() stay valid.
 */
#include "worklog/worklog_state.h"

namespace worklog {

WorklogState& State() {
    static WorklogState state;
    return state;
}

void ResetWorklogState() {
    State() = WorklogState{};
}

}  // namespace worklog
