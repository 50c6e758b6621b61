// A later start's raise request, heard from the message loop's wait and posted to the window
// that asked for it.
#include "platform/core/descriptor_watch.h"
#include "platform/system/one_writer.h"
#include "platform/win.h"

BOOL PostRaiseRequests(HWND hwnd, UINT message) {
    using namespace platform;
    const int fd = system::RaiseSocketDescriptor();
    if (fd < 0) return FALSE;
    const auto serve = [fd, hwnd, message] {
        // The lock let go, the socket closed: its number may now be another file's.
        if (system::RaiseSocketDescriptor() != fd) {
            core::ForgetDescriptor(fd);
            return;
        }
        if (TakeRaiseRequest() && IsWindow(hwnd)) PostMessage(hwnd, message, 0, 0);
    };
    core::WatchDescriptor(fd, serve);
    serve();  // a request that came before the window did
    return TRUE;
}
