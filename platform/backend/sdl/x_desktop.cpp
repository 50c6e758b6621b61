/*
 * Talks to the X server over two different connections. XDesktop opens its own for questions about
 * the window manager, the pointer and the resource database, and answers with defaults when SDL
 * does not run on X11. MarkFixedSize instead borrows SDL's connection, taken from the window
 * itself, to write size and Motif hints, and so needs no XDesktop.
 */
#include "platform/backend/sdl/x_desktop.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <array>
#include <cstring>

namespace platform::sdl {

namespace {
struct DisplayCloser {
    void operator()(::Display* display) const { XCloseDisplay(display); }
};
}  // namespace

// Defined here so that the header needs no Xlib include. Inside XDesktop the plain name Display
// means this struct, which is why Xlib's type is written ::Display.
struct XDesktop::Display {
    std::unique_ptr<::Display, DisplayCloser> x;
};

namespace {

// The Motif hints' layout (five longs) and the bits we set in it.
constexpr long kMotifFunctions = 1L << 0;  // flags: the functions field counts
constexpr long kMotifDecorations = 1L << 1;
constexpr long kMotifFuncMove = 1L << 2;
constexpr long kMotifFuncClose = 1L << 5;
constexpr long kMotifDecorBorder = 1L << 1;
constexpr long kMotifDecorTitle = 1L << 3;
constexpr long kMotifDecorMenu = 1L << 4;
constexpr int kMotifFields = 5;
constexpr int kFormat32 = 32;  // a property of longs

// SDL gives a null driver name before its video part is started, which counts as not X11.
bool OnX11() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "x11") == 0;
}

struct XFreeDeleter {
    void operator()(unsigned char* data) const { XFree(data); }
};

// The window a property of type WINDOW on `window` names, if it holds one.
Window WindowProperty(::Display* x, Window window, Atom property) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* raw = nullptr;
    // Asks for one 32-bit unit from offset 0, enough for a single window id.
    if (XGetWindowProperty(x, window, property, 0, 1, False, XA_WINDOW, &type, &format, &count,
                           &after, &raw) != Success)
        return None;
    const std::unique_ptr<unsigned char, XFreeDeleter> data(raw);
    if (type != XA_WINDOW || format != kFormat32 || count != 1 || !data) return None;
    Window named = None;
    // Xlib hands out format 32 items as longs, whatever their size on the wire, and Window is an
    // unsigned long, so sizeof named is the size of one item.
    std::memcpy(&named, data.get(), sizeof named);
    return named;
}

// Xlib's error handler is one per process and gets no pointer of ours, so it can report only
// through a global.
bool g_xError = false;
int NoteXError(::Display*, XErrorEvent*) {
    g_xError = true;
    return 0;
}

// SDL's connection and the X window of `window`, when it is an X window.
bool XWindowOf(SDL_Window* window, ::Display** x, Window* id) {
    SDL_SysWMinfo info;
    // SDL reads the version to know the layout of the struct, so it must be filled in before the
    // call.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    // NOLINTBEGIN(cppcoreguidelines-pro-type-union-access): SDL tells of the window in a union
    *x = info.info.x11.display;
    *id = info.info.x11.window;
    // NOLINTEND(cppcoreguidelines-pro-type-union-access)
    return true;
}

}  // namespace

XDesktop::XDesktop() : m_display(std::make_unique<Display>()) {
    if (OnX11()) m_display->x.reset(XOpenDisplay(nullptr));
}

XDesktop::~XDesktop() = default;

bool XDesktop::WindowManagerRuns() const {
    ::Display* x = m_display->x.get();
    if (!x) return true;
    const Atom check = XInternAtom(x, "_NET_SUPPORTING_WM_CHECK", False);
    const Window named = WindowProperty(x, DefaultRootWindow(x), check);
    if (named == None) return false;
    // The named window may be gone with its manager: its error must not end the program.
    XSync(x, False);
    // The sync above left the errors of earlier requests to the previous handler, so the flag
    // tells only of the query below.
    g_xError = false;
    XErrorHandler previous = XSetErrorHandler(NoteXError);
    const Window self = WindowProperty(x, named, check);
    // Brings in any error of the query while our handler is still set; after the next line it
    // would reach the previous one.
    XSync(x, False);
    XSetErrorHandler(previous);
    return !g_xError && self == named;
}

std::optional<XDesktop::PointerState> XDesktop::Pointer() const {
    ::Display* x = m_display->x.get();
    if (!x) return std::nullopt;
    Window root = None;
    Window child = None;
    PointerState state;
    int windowX = 0;
    int windowY = 0;
    unsigned int buttons = 0;
    // Also false when the pointer is on another screen than this root window's, so the caller gets
    // nothing then too.
    if (!XQueryPointer(x, DefaultRootWindow(x), &root, &child, &state.at.x, &state.at.y, &windowX,
                       &windowY, &buttons))
        return std::nullopt;
    state.leftHeld = (buttons & Button1Mask) != 0;
    return state;
}

const char* XDesktop::Resources() const {
    ::Display* x = m_display->x.get();
    return x ? XResourceManagerString(x) : nullptr;
}

void MarkFixedSize(SDL_Window* window, int width, int height) {
    ::Display* x = nullptr;
    Window id = None;
    if (!XWindowOf(window, &x, &id)) return;
    XSizeHints* hints = XAllocSizeHints();
    if (hints) {
        long supplied = 0;
        // The hints already on the window are read first and only the size limits are added, since
        // setting them replaces the whole property.
        XGetWMNormalHints(x, id, hints, &supplied);
        hints->flags |= PMinSize | PMaxSize;
        hints->min_width = hints->max_width = width;
        hints->min_height = hints->max_height = height;
        XSetWMNormalHints(x, id, hints);
        XFree(hints);
    }
    // In order: flags 1 | 2 = 3, functions 4 | 32 = 36, decorations 2 | 8 | 16 = 26. The last two
    // fields stay 0 and do not count, as flags names only the first two.
    const std::array<long, kMotifFields> motif{
        kMotifFunctions | kMotifDecorations, kMotifFuncMove | kMotifFuncClose,
        kMotifDecorBorder | kMotifDecorTitle | kMotifDecorMenu, 0, 0};
    const Atom motifHints = XInternAtom(x, "_MOTIF_WM_HINTS", False);
    XChangeProperty(x, id, motifHints, motifHints, kFormat32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(motif.data()),
                    static_cast<int>(motif.size()));
    // Xlib buffers requests, so without this the hints could wait until the connection is next
    // used.
    XFlush(x);
}

}  // namespace platform::sdl
