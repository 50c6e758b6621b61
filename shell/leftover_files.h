// Work files that a kill left behind in earlier runs, removed at start-up.
#pragma once

// With the data directory's lock held: removes the unique work files left beside the data files,
// the help file and the profile (the regular files of our own user only), and the work files of
// killed print jobs in the folder of the PDF file win.ini names (the next job to any file in a
// folder removes them there too).
void RemoveLeftoverWorkFiles();
