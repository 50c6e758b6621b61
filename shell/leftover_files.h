// Work files that a kill left behind in earlier runs, removed at start-up.
#pragma once

// With the data directory's lock held: removes the unique work files left beside the data files,
// the help file and the profile (the regular files of our own user only). A printed file's are
// removed by the next job that prints to it.
void RemoveLeftoverWorkFiles();
