// The table behind HFILE: the descriptors this layer opened, and for a handle that replaces a
// file, where its work file lies and what it will replace.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

#include "platform/system/unique_fd.h"
#include "platform/win.h"

namespace platform::system {

struct Replacement {
    std::string target;          // the file the work file is renamed over (links resolved)
    std::string work;            // the work file, created by this handle
    std::optional<mode_t> mode;  // the target's permission bits, when it exists
};

// A handle for `fd` (HFILE_ERROR for an invalid descriptor); the table owns the descriptor.
HFILE AdoptFile(UniqueFd fd, std::optional<Replacement> replacement = std::nullopt);
// The descriptor of an open handle, or -1 (and ERROR_INVALID_HANDLE) for a dead one.
int FileDescriptor(HFILE file);
// Takes an open handle out of the table; the descriptor and replacement go to the caller.
struct TakenFile {
    UniqueFd fd;
    std::optional<Replacement> replacement;
};
std::optional<TakenFile> TakeFile(HFILE file);

// Sets GetLastError from errno (or from a known reason).
void SetErrorFromErrno(int error);

}  // namespace platform::system
