// The last file error of the thread, as the program's error numbers, and its text for messages.
#include <cerrno>

#include "platform/system/file_table.h"
#include "platform/win.h"

namespace platform::system {
namespace {

// Keeps one error number per thread and links errno values, the program's error codes and message
// texts. SetErrorFromErrno translates through FromErrno and stores the result, while SetLastError
// stores a code as given; GetLastError reads the same variable without clearing it. A later store
// replaces the earlier one, so a caller must read the code before another failing call.
// FileErrorText works only from its argument, not from the stored error.
DWORD& LastError() {
    thread_local DWORD error = ERROR_SUCCESS;
    return error;
}

// Several errno values share one code, so the exact cause cannot be recovered afterwards: EROFS
// and EACCES both read as access denied.
DWORD FromErrno(int error) {
    switch (error) {
        case 0:
            return ERROR_SUCCESS;
        case ENOENT:
            return ERROR_FILE_NOT_FOUND;
        case ENOTDIR:
            return ERROR_PATH_NOT_FOUND;
        case EACCES:
        case EPERM:
        case EROFS:
            return ERROR_ACCESS_DENIED;
        case EBADF:
            return ERROR_INVALID_HANDLE;
        case EEXIST:
            return ERROR_FILE_EXISTS;
        case ENOSPC:
        case EDQUOT:
            return ERROR_DISK_FULL;
        case ENAMETOOLONG:
            return ERROR_FILENAME_EXCED_RANGE;
        case EFBIG:
        case EOVERFLOW:
            return ERROR_FILE_TOO_LARGE;
        case ENXIO:  // a named pipe without a reader, a device without its hardware
        case ENODEV:
            return ERROR_BAD_FILE_TYPE;
        case EISDIR:
            return ERROR_DIRECTORY;
        case ELOOP:
            return ERROR_CANT_RESOLVE_FILENAME;
        case EINVAL:
            return ERROR_INVALID_PARAMETER;
        // EIO ends here too, which is why _lread stores ERROR_READ_FAULT itself after a failed
        // read.
        default:
            return ERROR_WRITE_FAULT;
    }
}

}  // namespace

void SetErrorFromErrno(int error) {
    LastError() = FromErrno(error);
}

}  // namespace platform::system

DWORD GetLastError() {
    return platform::system::LastError();
}

void SetLastError(DWORD error) {
    platform::system::LastError() = error;
}

// Each text is a predicate to put after a file's name, as in "notes.txt does not exist". The
// strings are literals, so the caller must not free them.
LPCSTR FileErrorText(DWORD error) {
    switch (error) {
        case ERROR_SUCCESS:
            return "is in order";
        case ERROR_FILE_NOT_FOUND:
            return "does not exist";
        case ERROR_PATH_NOT_FOUND:
            return "lies in a folder that does not exist";
        case ERROR_ACCESS_DENIED:
            return "may not be read or written (no permission)";
        case ERROR_FILE_EXISTS:
            return "already exists";
        case ERROR_DISK_FULL:
            return "cannot be written: the disk is full";
        case ERROR_FILENAME_EXCED_RANGE:
            return "has a name that is too long";
        case ERROR_BAD_FILE_TYPE:
            return "is not a regular file (a named pipe, socket or device)";
        case ERROR_FILE_TOO_LARGE:
            return "is too large";
        case ERROR_DIRECTORY:
            return "is a folder, not a file";
        case ERROR_CANT_RESOLVE_FILENAME:
            return "is a link that leads nowhere (a loop of links)";
        case ERROR_READ_FAULT:
            return "cannot be read (a read error)";
        // Also covers ERROR_WRITE_FAULT, ERROR_INVALID_HANDLE and ERROR_INVALID_PARAMETER, which
        // have no text of their own.
        default:
            return "cannot be read or written (an input/output error)";
    }
}
