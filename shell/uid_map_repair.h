// Brings the UID map ("vog.uid") in step with the record files at the start, after the data-file
// check: a kill between a record file's replacement and the map's leaves the map naming the
// records as they were, and it is brought in step by content before anything else writes.
#pragma once

void RepairUidMap();
