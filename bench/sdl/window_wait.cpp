// Starts a program and times it until its top-level window with a given caption is mapped and
// then drawn (a given pixel of it has a given colour; a negative X or Y counts from the right or
// bottom edge), watching the X server directly so the
// figure holds no polling delay. It also gives when the first window of all (a splash) was
// mapped and when it went again. The program is left running; its process id is printed.
// Usage: vog-window-wait CAPTION X Y RRGGBB PROGRAM [ARGS...]
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <spawn.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
// Counted from just before the program is started. The final message prints the count with the
// unit "s", so the type must stay in seconds.
constexpr auto kTimeout = std::chrono::seconds(20);

// Xlib's default handler ends the process on a protocol error. A watched window can vanish between
// its event and a request on it, and with this handler that request merely fails.
int IgnoreErrors(Display*, XErrorEvent*) {
    return 0;
}

// WM_NAME wins when it is not empty, and _NET_WM_NAME is asked only after that; a window with
// neither gives an empty string.
std::string NameOf(Display* display, Window window) {
    std::string name;
    char* plain = nullptr;
    if (XFetchName(display, window, &plain) && plain) {
        name = plain;
        XFree(plain);
    }
    if (!name.empty()) return name;
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // The length 1024 counts 32-bit units, so at most 4096 bytes of the caption are read.
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count,
                           &after, &data) == Success &&
        data) {
        name.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    return name;
}

// No value comes back when the image cannot be read, for instance for a point outside the window.
// That equals no wanted colour, so the caller simply tries again.
std::optional<unsigned long> PixelOf(Display* display, Window window, int x, int y) {
    XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return std::nullopt;
    // Only the low 24 bits are compared with RRGGBB: 0xFF336699 becomes 0x336699.
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFFul;
    XDestroyImage(image);
    return pixel;
}

double Ms(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

}  // namespace

// Exits with 0 once the window is drawn, 1 on timeout, and 2 for bad usage, no display or a
// program that cannot be started.
int main(int argc, char** argv) {
    if (argc < 6) {
        std::fprintf(stderr, "usage: %s CAPTION X Y RRGGBB PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    const std::string caption = argv[1];
    const int px = std::atoi(argv[2]);
    const int py = std::atoi(argv[3]);
    const unsigned long wanted = std::strtoul(argv[4], nullptr, 16);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    XSetErrorHandler(IgnoreErrors);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    // The server must have taken the event selection before the program starts, or its first map
    // could be missed.
    XSync(display, False);

    const Clock::time_point start = Clock::now();
    pid_t pid = -1;
    // argv ends with a null pointer, so its tail serves as the child's argument list. The program
    // is not searched for in PATH.
    if (posix_spawn(&pid, argv[5], nullptr, nullptr, argv + 5, environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", argv[5]);
        return 2;
    }
    Window found = None;
    Window first = None;
    Clock::time_point mapped{};
    Clock::time_point firstMapped{};
    Clock::time_point firstGone{};
    const int fd = ConnectionNumber(display);
    while (Clock::now() - start < kTimeout) {
        if (found != None) {
            XWindowAttributes a{};
            // The size is read afresh on each pass, since negative coordinates depend on it: X =
            // -10 in a window 300 wide is column 290.
            if (XGetWindowAttributes(display, found, &a) && a.map_state == IsViewable &&
                PixelOf(display, found, px < 0 ? a.width + px : px, py < 0 ? a.height + py : py) ==
                    wanted) {
                const Clock::time_point drawn = Clock::now();
                // A first_gone_ms of 0.0 means the first window has not gone.
                std::printf(
                    "pid=%d first_mapped_ms=%.1f first_gone_ms=%.1f mapped_ms=%.1f "
                    "drawn_ms=%.1f\n",
                    static_cast<int>(pid), first ? Ms(start, firstMapped) : 0.0,
                    first && firstGone != Clock::time_point{} ? Ms(start, firstGone) : 0.0,
                    Ms(start, mapped), Ms(start, drawn));
                return 0;
            }
        }
        // The queue is emptied before sleeping, because poll sees only the socket and not events
        // Xlib has already read.
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            Window window = None;
            if (event.type == MapNotify) {
                window = event.xmap.window;
                if (first == None) {
                    first = window;
                    firstMapped = Clock::now();
                }
            }
            if ((event.type == UnmapNotify && event.xunmap.window == first) ||
                (event.type == DestroyNotify && event.xdestroywindow.window == first)) {
                // An unmap is usually followed by a destroy; only the earlier one counts.
                if (firstGone == Clock::time_point{}) firstGone = Clock::now();
            }
            // A caption set after the map is noticed here, thanks to the property events selected
            // below on each created window.
            if (event.type == PropertyNotify) window = event.xproperty.window;
            if (event.type == CreateNotify)
                XSelectInput(display, event.xcreatewindow.window, PropertyChangeMask);
            if (window != None && found == None && NameOf(display, window) == caption) {
                XWindowAttributes a{};
                if (XGetWindowAttributes(display, window, &a) && a.map_state == IsViewable) {
                    found = window;
                    mapped = Clock::now();
                }
            }
        }
        // Until the window is found, events end the wait and 100 ms only bounds the timeout check.
        // Drawing raises none of the selected events, so afterwards the pixel is sampled about
        // every millisecond.
        pollfd p{fd, POLLIN, 0};
        poll(&p, 1, found == None ? 100 : 1);
    }
    std::fprintf(stderr, "pid=%d: no drawn window \"%s\" within %lld s\n", static_cast<int>(pid),
                 caption.c_str(), static_cast<long long>(kTimeout.count()));
    return 1;
}
