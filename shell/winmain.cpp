// The program's entry point: the start-up sequence, the message loop and what follows it.
#include <cstdio>
#include <string>
#include <vector>

#include "common/dialog_conventions.h"
#include "common/options.h"
#include "common/shared_texts.h"
#include "records/data_paths.h"
#include "shell/command_line.h"
#include "shell/commands.h"
#include "shell/face.h"
#include "shell/main_window.h"
#include "shell/one_writer.h"
#include "shell/shell_state.h"
#include "shell/splash.h"
#include "shell/start_up.h"
#include "support/custom_controls.h"
#include "worklog/worklog.h"

namespace {

// The splash's counted pump, and the passes at which the cursor changes.
constexpr int kSplashPasses = 15000;
constexpr int kSplashWaitCursorPass = 5000;
constexpr int kSplashArrowCursorPass = 14000;
// On a screen the counted pump is over in a blink; the splash then stays about this long so it
// can be seen. Headless it does not wait at all.
constexpr UINT kSplashTimer = 1;
constexpr UINT kSplashShownMs = 1000;

constexpr DWORD kMainStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr int kMainX = 50;
constexpr int kMainY = 50;
constexpr int kMainWidth = 350;
constexpr int kMainHeight = 220;

constexpr char kTimerFailure[] = "Too many clocks or timers!";
constexpr const char* kTimerCaption = shared_texts::kShortCaption;
constexpr char kAcceleratorsName[] = "VOGACC";
constexpr char kShellClassName[] = "Progman";
constexpr char kShellWindowName[] = "Program Manager";
constexpr UINT kCaveatCommand = 9;

bool RegisterMainClass(HINSTANCE instance) {
    Shell().classIcon = LoadIcon(instance, kClassIconName);
    WNDCLASS wc;
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = MainWndProc;
    wc.hInstance = instance;
    wc.hIcon = Shell().classIcon;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_SCROLLBAR + 1));
    wc.lpszClassName = kMainClassName;
    return RegisterClass(&wc) != 0;
}

// The splash's one-shot timer: it takes the splash away while the start-up goes on.
void SplashTimerProc(HWND splash, UINT, UINT id, DWORD) {
    KillTimer(splash, id);
    CloseSplash(splash);
}

void RunSplash(HINSTANCE instance) {
    HWND splash = ShowSplash(instance);
    MSG msg;
    for (int pass = 0; pass < kSplashPasses; ++pass) {
        if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
        if (pass == kSplashWaitCursorPass) SetCursor(LoadCursor(nullptr, IDC_WAIT));
        if (pass == kSplashArrowCursorPass) SetCursor(LoadCursor(nullptr, IDC_ARROW));
    }
    // On a screen the counted pump is over in a blink: the splash then stays about a second, but
    // the start-up does not wait for it, so the main window is up at once.
    if (splash && PlatformHasScreen() &&
        SetTimer(splash, kSplashTimer, kSplashShownMs, SplashTimerProc)) {
        return;
    }
    CloseSplash(splash);
}

void FindModulePaths() {
    std::vector<char> buffer(kModulePathBufferSize, '\0');
    GetModuleFileName(Program().instance, buffer.data(), static_cast<int>(buffer.size()));
    ModulePaths paths = ModulePathsOf(buffer.data());
    Program().dataDirectory = std::move(paths.dataDirectory);
    Program().helpPath = std::move(paths.helpPath);
    SetHelpPath(Program().helpPath);
}

// Starts timer 1; false when the user gave up after it could not be made.
bool StartClock(HWND hwnd) {
    while (!SetTimer(hwnd, kClockTimer, kClockPeriodMs, nullptr)) {
        // Anything but Retry (also no answer at all) gives up, so the question cannot loop.
        if (CCLMessageBox(hwnd, kTimerFailure, kTimerCaption,
                          MB_RETRYCANCEL | MB_ICONEXCLAMATION) != IDRETRY) {
            return false;
        }
    }
    return true;
}

void ShowByDisplayMode(HWND hwnd, bool startAssociated) {
    const WORD mode = Opt().displayMode;
    if (mode == kDisplayCheckThenQuit) return;
    ShowWindow(hwnd, mode == kDisplayMinimized ? SW_SHOWMINNOACTIVE : SW_SHOWNORMAL);
    if (startAssociated) PostMessage(hwnd, kStartAssociatedMessage, 0, 0);
}

// Writes `text` whole to `stream`; `code` when it could, 1 when it could not.
// The name and icon the desktop's notifications carry.
void NameProgramToDesktop() {
    SetNotificationProgramName(kMainCaption);
    SetNotificationDesktopEntry(kDesktopEntry);
}

int Say(const std::string& text, std::FILE* stream, int code) {
    return std::fputs(text.c_str(), stream) >= 0 && std::fflush(stream) == 0 ? code : 1;
}

}  // namespace

// --help and --version answered on standard output, an unknown option refused on standard error,
// before anything starts; -1 lets every other command line start the program.
int ProgramCommandLine(LPCSTR commandLine) {
    const CommandLineAnswer answer = AnswerCommandLine(commandLine ? commandLine : "");
    switch (answer.kind) {
        case CommandLineAnswer::Kind::Start:
            // Named before the platform starts, which may have to tell the desktop it cannot.
            NameProgramToDesktop();
            return -1;
        case CommandLineAnswer::Kind::Help:
            return Say(UsageText(), stdout, 0);
        case CommandLineAnswer::Kind::Version:
            return Say(VersionText(), stdout, 0);
        case CommandLineAnswer::Kind::Refused:
            return Say(RefusalText(answer.word) + UsageText(), stderr, kUsageExitCode);
    }
    return -1;
}

// NOLINTNEXTLINE(readability-non-const-parameter): the entry point's signature is fixed.
int WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int /*show*/) {
    if (!previous && !RegisterMainClass(instance)) return 0;
    LoadControlLibrary();
    NameProgramToDesktop();
    RunSplash(instance);
    ShellState& s = Shell();
    Program().instance = instance;
    SetDialogInstance(instance);
    s.resetFlag = CommandLineResets(commandLine ? commandLine : "") ? 1 : 0;
    FindModulePaths();
    BuildDataPaths(Program().dataDirectory);
    if (!TakeDataDirectory()) return 0;
    ReadOptions();
    ReadChimeOptions();
    if (s.resetFlag) Opt().displayMode = kDisplayNormal;

    HWND hwnd = CreateWindow(kMainClassName, kMainCaption, kMainStyle, kMainX, kMainY, kMainWidth,
                             kMainHeight, nullptr, nullptr, instance, nullptr);
    if (!hwnd) return 0;
    Program().mainWindow = hwnd;
    ClearAssociatedProgramRunning();
    const bool startAssociated = ResumeLastClient(hwnd);

    HMENU systemMenu = GetSystemMenu(hwnd, FALSE);
    DeleteMenu(systemMenu, SC_SIZE, MF_BYCOMMAND);
    DeleteMenu(systemMenu, SC_MAXIMIZE, MF_BYCOMMAND);
    DrawMenuBar(hwnd);

    MeasureFaceFonts(hwnd);
    UpdateLayout();
    SetWindowPos(hwnd, nullptr, 0, 0, Layout().windowWidth, Layout().windowHeight,
                 SWP_NOMOVE | SWP_NOZORDER);
    if (!StartClock(hwnd)) return 0;
    ShowByDisplayMode(hwnd, startAssociated);

    if (ClientLoggedOn()) Opt().currentMenu = kJobMenu;
    SetMenu(hwnd, Opt().currentMenu == kJobMenu ? s.jobMenu : s.vogMenu);
    if (FindWindow(kShellClassName, kShellWindowName)) {
        DeleteMenu(s.vogMenu, kCaveatCommand, MF_BYCOMMAND);
        DrawMenuBar(hwnd);
    }
    RefreshMenuState(hwnd, Opt().currentMenu);
    RefreshAlarmItems(hwnd);
    if (Opt().displayMode == kDisplayCheckThenQuit) {
        DestroyWindow(hwnd);
    } else {
        WatchSessionWhenUseful(hwnd);
    }

    s.accelerators = LoadAccelerators(instance, kAcceleratorsName);
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0)) {
        if (!TranslateAccelerator(Program().mainWindow, s.accelerators, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    FreeControlLibrary();
    return static_cast<int>(msg.wParam);
}
