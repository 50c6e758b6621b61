// WinHelp and MessageBeep: both are written to the transcript first, then handed to the viewer
// or the tone player that the backend set, if any.
#include <string>
#include <vector>

#include "platform/system/events.h"
#include "platform/system/help_viewer.h"
#include "platform/system/reset_parts.h"
#include "platform/system/trace.h"
#include "platform/win.h"

namespace platform::system {
namespace {

// Logs help calls and beeps and passes them on to optional callbacks. WinHelp also keeps each call
// in a list that HelpCalls exposes, whereas a beep leaves only its trace line. The callbacks and
// the list are separate statics, so ClearHelpCalls empties the list and leaves the callbacks set.
struct Hooks {
    void (*beepPlayer)(unsigned type) = nullptr;
    HelpViewer helpViewer = nullptr;
};

Hooks& TheHooks() {
    static Hooks hooks;
    return hooks;
}

std::vector<HelpCall>& Calls() {
    static std::vector<HelpCall> calls;
    return calls;
}

std::string HelpLine(const HelpCall& call) {
    if (call.command == HELP_KEY) return "help key " + trace::Quote(call.keyword);
    if (call.command == HELP_QUIT) return "help quit";
    return "help index";
}

}  // namespace

void SetBeepPlayer(void (*player)(unsigned type)) {
    TheHooks().beepPlayer = player;
}
void SetHelpViewer(HelpViewer viewer) {
    TheHooks().helpViewer = viewer;
}
// Returns the live list: a later WinHelp can reallocate it and invalidate references to its
// elements.
const std::vector<HelpCall>& HelpCalls() {
    return Calls();
}
void detail::ClearHelpCalls() {
    Calls().clear();
}

}  // namespace platform::system

BOOL WinHelp(HWND hwnd, LPCSTR helpFile, UINT command, std::uintptr_t data) {
    using namespace platform::system;
    HelpCall call;
    call.file = helpFile != nullptr ? helpFile : "";
    call.command = command;
    // `data` is read as a string pointer for HELP_KEY alone; with other commands it may be any
    // number and is ignored.
    if (command == HELP_KEY && data != 0) call.keyword = reinterpret_cast<LPCSTR>(data);
    Calls().push_back(call);
    platform::trace::Line(HelpLine(call));
    const HelpViewer viewer = TheHooks().helpViewer;
    if (viewer == nullptr) return TRUE;
    // The viewer gets the local copy, which stays valid even if the viewer calls WinHelp again and
    // the list grows.
    return viewer(hwnd, call) ? TRUE : FALSE;
}

void MessageBeep(UINT type) {
    platform::trace::Line("beep");
    if (const auto player = platform::system::TheHooks().beepPlayer) player(type);
}
