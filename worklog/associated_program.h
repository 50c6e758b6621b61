// The associated program of the logged-on client: whether the one started last still runs.
#pragma once

namespace worklog {

bool AssociatedProgramRunning();

}  // namespace worklog
