// A PDF target that names a directory (a path ending in "/"): each job gets a file of its own
// there, named by the document and the date and time, created exclusively so that nothing already
// there is ever overwritten.
#pragma once

#include <string>

#include "platform/system/clock.h"

namespace platform::gdi {

// Whether `output` names a directory rather than a file.
bool IsDirectoryTarget(const std::string& output);
// The file name a job gets: "All Vog Events 2027-01-04 09.41.pdf", or with `copy` > 1 the same
// with " (copy)" before ".pdf". `document` is UTF-8; characters a file name cannot hold become "_".
std::string DirectoryTargetName(const std::string& document, const clock::LocalTime& when,
                                int copy = 1);
// Links the finished `work` file into `directory` under the first free name of the series and
// removes `work`. Returns the path written, or empty when no name could be made.
std::string PlaceInDirectory(const std::string& work, const std::string& directory,
                             const std::string& document, const clock::LocalTime& when);

}  // namespace platform::gdi
