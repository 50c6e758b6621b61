#include "platform/platform.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string_view>

#include "platform/automation/driver.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/backend/window_module.h"
#include "platform/controls/controls.h"
#include "platform/core/state.h"
#include "platform/core/windows.h"
#include "platform/gdi/font_files.h"
#include "platform/gdi/surface.h"
#include "platform/system/bus_notice.h"
#include "platform/system/clock.h"
#include "platform/system/codepage.h"
#include "platform/system/events.h"
#include "platform/system/paths.h"
#include "platform/system/session_watch.h"
#include "platform/system/trace.h"

namespace platform {

namespace {

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

void RegisterClasses() {
    core::RegisterCoreClasses();
    controls::RegisterControlClasses();
}

bool WantsWindow() {
    const std::string backend = Env("VOG_BACKEND");
    if (backend == "headless") return false;
    if (backend == "sdl") return true;
    return !Env("DISPLAY").empty() || !Env("WAYLAND_DISPLAY").empty();
}

constexpr int kNoWindowModule = 1;

// A window is wanted but the window module cannot be loaded: the installation is broken. Said on
// standard error and, for a program started from a menu, as a desktop notification.
void TellModuleMissing(const std::string& whyNot) {
    std::fprintf(stderr, "vog: cannot open a window: %s\n", whyNot.c_str());
    const std::string program = codepage::ToUtf8(system::NotificationProgramName());
    system::SendBusNotice(
        program + " cannot open its window",
        "The window module is missing or does not fit: " + whyNot + ". Reinstall " + program + ".");
}

// The window backend when a window is wanted and its module loads and finds a screen; headless
// when no window is wanted or the module finds no screen; null when a window is wanted and the
// module cannot be loaded. Only here is the window module loaded, so a headless run never maps it.
std::unique_ptr<core::Backend> MakeBackend() {
    if (WantsWindow()) {
        std::string whyNot;
        const window_module::Entry* module = window_module::Load(&whyNot);
        if (module == nullptr) {
            TellModuleMissing(whyNot);
            return nullptr;
        }
        if (auto backend = module->makeBackend(&whyNot, false)) {
            clock::SetVirtualRunsOn(true);
            system::SetBeepPlayer(module->playBeep);
            system::SetNotificationSender(module->sendNotification, module->closeNotification);
            return backend;
        }
        std::fprintf(stderr, "vog: cannot open a window (%s); running headless\n", whyNot.c_str());
    }
    system::SetNotificationSender(nullptr, nullptr);
    return headless::MakeHeadlessBackend(/*lazyPainting=*/true);
}

}  // namespace

int Run(WinMainProc winMain, const std::string& commandLine) {
    // Settings that cannot be honoured end the run before the program starts.
    if (const auto problem = paths::Problem()) {
        std::fputs(("vog: " + *problem + "\n").c_str(), stderr);
        return 2;
    }
    if (!Env("VOG_CLOCK").empty() && !clock::Init()) return 2;
    if (Env("VOG_CLOCK").empty()) clock::Init(std::nullopt);
    auto backend = MakeBackend();
    if (!backend) return kNoWindowModule;
    core::SetBackend(std::move(backend));
    // With a window the transcript goes only where VOG_TRANSCRIPT says: standard output of a
    // program started from a menu ends up in the session's log.
    const std::string transcript = Env("VOG_TRANSCRIPT");
    if ((!transcript.empty() || !PlatformHasScreen()) && !automation::OpenTranscript(transcript)) {
        return 2;
    }
    if (const std::string script = Env("VOG_SCRIPT"); !script.empty()) {
        if (!automation::LoadScript(script)) return 2;
    }
    RegisterClasses();
    std::string line = commandLine;
    int code = 0;
    try {
        code = winMain(reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(1)), nullptr,
                       line.data(), SW_SHOWNORMAL);
        trace::Line("exit " + std::to_string(code));
    } catch (const core::RunEnded& ended) {
        code = ended.code;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vog: %s\n", e.what());
        trace::Line("fail 0: " + std::string(e.what()));
        code = 3;
    }
    system::StopSessionWatch();
    // A transcript that lost lines fails the run: what it says is not all that happened.
    if (!automation::CloseTranscript() && code == 0) code = 3;
    gdi::SaveFontFiles();
    if (const window_module::Entry* module = window_module::Loaded()) module->closeNotifications();
    // Closes the screen's windows now, while everything the backend uses still exists.
    core::SetBackend(headless::MakeHeadlessBackend());
    return code;
}

void StartForTests() {
    ResetForTests();
    core::SetBackend(headless::MakeHeadlessBackend());
    RegisterClasses();
}

void ResetForTests() {
    core::ResetCore();
    controls::ResetControlsState();
    gdi::ResetGdiState();
    automation::ResetDriver();
    trace::SetSink(nullptr);
    system::ResetSystemState();
    clock::Reset();
    paths::Reset();
}

}  // namespace platform
