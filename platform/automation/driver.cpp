#include "platform/automation/driver.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/backend.h"
#include "platform/core/descriptor_watch.h"
#include "platform/core/dialog.h"
#include "platform/core/state.h"
#include "platform/core/windows.h"
#include "platform/gdi/surface.h"
#include "platform/resource/resource.h"
#include "platform/system/clock.h"
#include "platform/system/codepage.h"
#include "platform/system/events.h"
#include "platform/system/programs.h"
#include "platform/system/session_watch.h"
#include "platform/system/trace.h"

namespace platform::automation {

namespace {

// Thrown by Execute and its helpers and caught in OnIdle, which writes `why` after the command's
// line number. It does not derive from std::exception, so it needs its own catch clause there.
struct Failure {
    std::string why;
};

struct DriverState {
    std::optional<std::vector<Command>> script;
    std::size_t next = 0;
    std::optional<std::int64_t> waitUntil;
    int closeAttempts = 0;
    bool inPrintJob = false;  // after `wait page`: the script acts while the job prints
    // After `wait ended`: the real time by which a started program must have ended. Each
    // `wait ended` waits for one more end than the waits before it.
    std::optional<std::chrono::steady_clock::time_point> endedBy;
    std::uint64_t endsWaitedFor = 0;
    // After `wait session`: the same for a change of the login session from the system bus, taken
    // once its message is posted (the script then acts in a message box its handling opens).
    std::optional<std::chrono::steady_clock::time_point> sessionBy;
    std::uint64_t sessionsWaitedFor = 0;
};

// The failure message in OnIdle spells out "10 s" by hand, so the two must change together.
constexpr auto kLongestWaitForEnd = std::chrono::seconds(10);

DriverState& D() {
    static DriverState state;
    return state;
}

// Throws instead of exiting, so the stack unwinds to whoever catches core::RunEnded. The callers
// stand outside OnIdle's try block or inside its handlers, where the std::exception clause cannot
// catch it.
[[noreturn]] void EndRun(int code) {
    throw core::RunEnded{code};
}

// Strings of the script arrive as UTF-8, while window texts are compared byte by byte in the
// program's code page. A character without a counterpart there fails the command.
std::string To1252(const std::string& utf8) {
    auto converted = codepage::FromUtf8(utf8);
    if (!converted) throw Failure{"the text holds a character the program cannot hold"};
    return *converted;
}

// Words checked by the parser hold digits only, but their size is not limited: 99999999999 makes
// std::stoi throw std::out_of_range, which OnIdle reports as a failure of that line.
int Number(const std::string& word) {
    return std::stoi(word);
}

// The buffer has one byte more than the length for the terminating zero, which GetWindowText
// writes but does not count; the resize cuts it off again.
std::string TextOf(HWND hwnd) {
    const int length = GetWindowTextLength(hwnd);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const int n = GetWindowText(hwnd, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(std::max(0, n)));
    return text;
}

// The message carries the address of a local vector, so it must be sent and not posted:
// SendMessage returns only after the control has filled it. `isList` tells an empty list box from
// a control that is no list box.
std::vector<std::string> LinesOf(HWND control, bool* isList) {
    std::vector<std::string> lines;
    *isList = SendMessage(control, WM_PLATFORM_LINES, 0, reinterpret_cast<LPARAM>(&lines)) != 0;
    return lines;
}

HWND Active() {
    return core::ActiveWindow();
}

// What `show` and `screenshot` look at: the dialog or message box on top; with none, a modeless
// window the user was sent to that acts on its own keys (the help viewer), else the main window.
HWND Looked() {
    HWND window = Active();
    if (window != core::MainWindow()) return window;
    HWND active = GetActiveWindow();
    if (active && active != window && IsWindowVisible(active) && core::HasOwnKeys(active))
        return active;
    return window;
}

bool IsDigits(const std::string& word) {
    return !word.empty() && std::ranges::all_of(word, [](char c) { return c >= '0' && c <= '9'; });
}

// A control of `window` as the script names it: its number, or its name in the template of the
// dialog, looked up in the loaded resources.
int ControlId(HWND window, const std::string& word) {
    if (IsDigits(word)) return Number(word);
    const std::string dialog = core::TemplateNameOf(window);
    if (dialog.empty()) throw Failure{"no control named " + word + ": the window has no template"};
    const auto id = resource::FindControlId(dialog, word);
    if (!id) throw Failure{"no control named " + word + " in " + dialog};
    return *id;
}

// How a failure names the control: its number, or its name as the script wrote it.
std::string Shown(const std::string& word, int id) {
    return IsDigits(word) ? std::to_string(id) : word;
}

HWND Control(HWND window, const std::string& word, const char* what) {
    const int id = ControlId(window, word);
    HWND control = GetDlgItem(window, id);
    if (!control) throw Failure{std::string("no ") + what + " " + Shown(word, id)};
    if (!IsWindowEnabled(control))
        throw Failure{std::string(what) + " " + Shown(word, id) + " is disabled"};
    if (!IsWindowVisible(control))
        throw Failure{std::string(what) + " " + Shown(word, id) + " is hidden"};
    return control;
}

struct NamedAnswer {
    const char* name;
    int id;
};
constexpr NamedAnswer kAnswers[] = {{"OK", IDOK},       {"Cancel", IDCANCEL}, {"Abort", IDABORT},
                                    {"Retry", IDRETRY}, {"Ignore", IDIGNORE}, {"Yes", IDYES},
                                    {"No", IDNO},       {"Help", IDHELP}};

// A button by its answer's name (OK, Cancel, ...), its number or its control name.
HWND Button(HWND window, const std::string& name) {
    for (const auto& a : kAnswers) {
        if (name == a.name) return Control(window, std::to_string(a.id), "button");
    }
    if (!IsDigits(name) && !resource::FindControlId(core::TemplateNameOf(window), name))
        throw Failure{"no button named " + name};
    return Control(window, name, "button");
}

struct Key {
    UINT message;
    UINT vk;
    char ch;
};

// The key messages a named key makes, as the interactive backend would post them.
std::vector<MSG> KeyMessages(HWND target, const std::string& name) {
    std::vector<MSG> out;
    auto post = [&](UINT message, WPARAM vk, LPARAM lParam) {
        out.push_back(MSG{target, message, vk, lParam, 0, {}});
    };
    // Places the character in bits 16 to 23 of lParam: 'a', 0x61, becomes 0x610000.
    auto charBits = [](unsigned char c) { return static_cast<LPARAM>(c) << 16; };
    std::string key = name;
    bool shift = false;
    bool alt = false;
    // Only one prefix is taken off. "Shift+Alt+F" leaves "Alt+F", which matches no key below and
    // fails.
    if (key.rfind("Shift+", 0) == 0) {
        shift = true;
        key = key.substr(6);
    } else if (key.rfind("Alt+", 0) == 0) {
        alt = true;
        key = key.substr(4);
    }
    UINT vk = 0;
    unsigned char ch = 0;
    // "F5" gives VK_F1 + 4. The size test leaves a lone "F" to the single-character branch, where
    // it is the letter.
    if (key.size() >= 2 && key[0] == 'F' && std::isdigit(static_cast<unsigned char>(key[1]))) {
        const int n = std::stoi(key.substr(1));
        if (n < 1 || n > 12) throw Failure{"no key " + name};
        vk = VK_F1 + static_cast<UINT>(n - 1);
    } else if (key == "Enter") {
        vk = VK_RETURN;
    } else if (key == "Escape") {
        vk = VK_ESCAPE;
    } else if (key == "Tab") {
        vk = VK_TAB;
    } else if (key == "Space") {
        vk = VK_SPACE;
        ch = ' ';
    } else if (key.size() == 1) {
        // For letters and digits the virtual key code is the uppercase ASCII code, so 'a' gives
        // the key 0x41 but keeps 0x61 as its character.
        ch = static_cast<unsigned char>(key[0]);
        vk = static_cast<UINT>(std::toupper(ch));
    } else {
        throw Failure{"no key " + name};
    }
    // Shift goes down before the key and comes up after it, so the order of the messages shows it
    // held throughout.
    if (shift) post(WM_KEYDOWN, VK_SHIFT, 0);
    if (alt) {
        post(WM_SYSKEYDOWN, vk, KF_ALTDOWN | charBits(ch));
        post(WM_SYSKEYUP, vk, KF_ALTDOWN);
    } else {
        post(WM_KEYDOWN, vk, charBits(ch));
        post(WM_KEYUP, vk, 0);
    }
    if (shift) post(WM_KEYUP, VK_SHIFT, 0);
    return out;
}

bool ContainsText(HWND window, const std::string& wanted) {
    core::PaintNow(window);
    for (HWND c : core::Children(window)) {
        if (TextOf(c).find(wanted) != std::string::npos) return true;
        std::string description;
        // Owner-drawn controls may show text that is not their window text, so their description
        // is searched too. The wanted text goes through Quote to get the same escapes, and then
        // loses the quotation mark at each end.
        if (SendMessage(c, WM_PLATFORM_DESCRIBE, 0, reinterpret_cast<LPARAM>(&description)) &&
            description.find(trace::Quote(wanted).substr(1, trace::Quote(wanted).size() - 2)) !=
                std::string::npos &&
            description.rfind("ownerdraw", 0) == 0) {
            return true;
        }
    }
    return false;
}

// ---- The verbs: one handler each. A handler returns true when it gave the program input to act
// on (the driver then lets the program run until it is idle again).

bool Press(const Command& c) {
    HWND window = Active();
    if (!window) throw Failure{"no window is open"};
    HWND control = Button(window, c.words[0]);
    PostMessage(control, WM_PLATFORM_CLICK, 0, 0);
    return true;
}

bool Click(const Command& c) {
    HWND window = Active();
    if (!window) throw Failure{"no window is open"};
    HWND control = Control(window, c.words[0], "control");
    PostMessage(control, WM_PLATFORM_CLICK, 0, 0);
    return true;
}

bool Type(const Command& c) {
    HWND control = Control(Active(), c.words[0], "edit field");
    if (core::ClassNameOf(control) != "EDIT" && core::ClassNameOf(control) != "Edit" &&
        core::ClassNameOf(control) != "edit") {
        throw Failure{"control " + c.words[0] + " is not an edit field"};
    }
    const std::string text = To1252(*c.text);
    SetFocus(control);
    SetWindowText(control, "");
    for (char ch : text) PostMessage(control, WM_CHAR, static_cast<unsigned char>(ch), 1);
    return true;
}

bool Select(const Command& c) {
    HWND control = Control(Active(), c.words[0], "list box");
    bool isList = false;
    const auto lines = LinesOf(control, &isList);
    if (!isList) throw Failure{"control " + c.words[0] + " is not a list box"};
    const int line = Number(c.words[1]);
    if (line >= static_cast<int>(lines.size()))
        throw Failure{"list box " + c.words[0] + " has no line " + c.words[1]};
    PostMessage(control, WM_PLATFORM_CLICK, static_cast<WPARAM>(line), 0);
    return true;
}

// A command as the script names it: its number, or its name in a COMMANDS table of the loaded
// resources.
UINT CommandNumber(const std::string& word) {
    if (IsDigits(word)) return static_cast<UINT>(Number(word));
    const auto number = resource::FindCommandNumber(word);
    if (!number) throw Failure{"no command named " + word};
    return *number;
}

// The menu item of a command on the main window's bar, with its state.
struct MenuItem {
    HWND main;
    HMENU bar;
    UINT id;
    UINT state;
};

MenuItem FindMenuItem(const Command& c) {
    HWND main = core::MainWindow();
    if (!main) throw Failure{"no main window"};
    if (Active() != main || !IsWindowEnabled(main)) throw Failure{"a dialog is open over the menu"};
    HMENU bar = GetMenu(main);
    const UINT id = CommandNumber(c.words[0]);
    const UINT state = bar ? GetMenuState(bar, id, MF_BYCOMMAND) : 0xFFFFFFFFu;
    if (state == 0xFFFFFFFFu) throw Failure{"no menu item " + c.words[0]};
    return {main, bar, id, state};
}

bool Menu(const Command& c) {
    const MenuItem item = FindMenuItem(c);
    if (item.state & (MF_GRAYED | MF_DISABLED))
        throw Failure{"menu item " + c.words[0] + " is grayed"};
    PostMessage(item.main, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(item.id), 0), 0);
    return true;
}

bool Hover(const Command& c) {
    const MenuItem item = FindMenuItem(c);
    PostMessage(item.main, WM_MENUSELECT,
                MAKEWPARAM(static_cast<WORD>(item.id), static_cast<WORD>(item.state)),
                reinterpret_cast<LPARAM>(item.bar));
    return true;
}

bool CommandVerb(const Command& c) {
    HWND main = core::MainWindow();
    if (!main) throw Failure{"no main window"};
    PostMessage(main, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(CommandNumber(c.words[0])), 1), 0);
    return true;
}

bool KeyVerb(const Command& c) {
    HWND target = GetFocus();
    if (!target) throw Failure{"no window has the keyboard"};
    for (const MSG& m : KeyMessages(target, c.words[0]))
        PostMessage(m.hwnd, m.message, m.wParam, m.lParam);
    return true;
}

bool Wait(const Command& c) {
    if (c.words[0] == "page") {
        // Inside a job it lets the job go on to its next page; elsewhere no page is coming.
        if (!D().inPrintJob) throw Failure{"no print job is handing a page to the printer"};
        return true;
    }
    if (c.words[0] == "ended") {
        D().endedBy = std::chrono::steady_clock::now() + kLongestWaitForEnd;
        ++D().endsWaitedFor;
        return true;
    }
    if (c.words[0] == "session") {
        D().sessionBy = std::chrono::steady_clock::now() + kLongestWaitForEnd;
        ++D().sessionsWaitedFor;
        return true;
    }
    D().waitUntil = clock::NowMs() + static_cast<std::int64_t>(Number(c.words[0])) * 1000;
    return true;
}

bool Expect(const Command& c) {
    const std::string& what = c.words[0];
    HWND window = Active();
    if (what == "none") {
        if (window && window != core::MainWindow())
            throw Failure{"a dialog is open: " + trace::Quote(TextOf(window))};
        return false;
    }
    if (!window) throw Failure{"no window is open"};
    const std::string wanted = To1252(*c.text);
    if (what == "caption") {
        const std::string caption = TextOf(window);
        if (caption != wanted) throw Failure{"the caption is " + trace::Quote(caption)};
        return false;
    }
    if (what == "text") {
        if (!ContainsText(window, wanted)) throw Failure{"no text " + trace::Quote(wanted)};
        return false;
    }
    HWND control = GetDlgItem(window, ControlId(window, c.words[1]));
    bool isList = false;
    const auto lines = control ? LinesOf(control, &isList) : std::vector<std::string>{};
    if (!isList) throw Failure{"no list box " + c.words[1]};
    for (const auto& l : lines) {
        if (l.find(wanted) != std::string::npos) return false;
    }
    throw Failure{"no line of list box " + c.words[1] + " holds " + trace::Quote(wanted)};
}

bool Show(const Command& c) {
    const bool main = !c.words.empty();
    HWND window = main ? core::MainWindow() : Looked();
    if (!window) throw Failure{"no window is open"};
    for (const auto& line : DescribeWindow(window, main)) trace::Line(line);
    return false;
}

bool ScreenshotVerb(const Command& c) {
    const bool main = c.words.size() == 2;
    HWND window = main ? core::MainWindow() : Looked();
    if (!window) throw Failure{"no window is open"};
    if (!Screenshot(window, c.words[0])) throw Failure{"cannot write " + c.words[0]};
    return false;
}

// An action of the latest desktop notification, as the notification server's ActionInvoked
// would bring it.
bool NotifyAction(const Command& c) {
    const system::LatestNotification& latest = system::Latest();
    if (!latest.shown) throw Failure{"no desktop notification is shown"};
    const auto at = std::ranges::find(latest.keys, c.words[0]);
    if (at == latest.keys.end()) throw Failure{"the notification has no action " + c.words[0]};
    system::NotificationAnswered(latest.tag, static_cast<long>(at - latest.keys.begin()));
    return true;
}

struct Verb {
    std::string_view name;
    bool (*run)(const Command&);
};

constexpr Verb kVerbs[] = {
    {"press", Press},
    {"click", Click},
    {"type", Type},
    {"select", Select},
    {"menu", Menu},
    {"hover", Hover},
    {"command", CommandVerb},
    {"key", KeyVerb},
    {"wait", Wait},
    {"expect", Expect},
    {"show", Show},
    {"screenshot", ScreenshotVerb},
    {"notify-action", NotifyAction},
};

// Runs one command through its verb's handler.
bool Execute(const Command& c) {
    for (const Verb& verb : kVerbs) {
        if (verb.name == c.verb) return verb.run(c);
    }
    throw Failure{"unknown command " + c.verb};
}

// With no script: a dialog is answered with its default button, and once nothing is open the
// program is ended as a user choosing Exit would.
void AnswerByDefault() {
    HWND window = Active();
    if (window && window != core::MainWindow() && core::IsDialog(window)) {
        int id = core::DefaultButtonId(window);
        // When the dialog names no default button, or names one it does not have, IDOK is tried,
        // and after that the first child that reports itself as a push button.
        if (!id || !GetDlgItem(window, id)) id = GetDlgItem(window, IDOK) ? IDOK : 0;
        if (!id) {
            for (HWND c : core::Children(window)) {
                if (SendMessage(c, WM_GETDLGCODE, 0, 0) &
                    (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
                    id = GetDlgCtrlID(c);
                    break;
                }
            }
        }
        if (HWND button = id ? GetDlgItem(window, id) : nullptr) {
            PostMessage(button, WM_PLATFORM_CLICK, 0, 0);
            return;
        }
        // A dialog without buttons: close it as its system menu would.
        PostMessage(window, WM_COMMAND, IDCANCEL, 0);
        return;
    }
    HWND main = core::MainWindow();
    // Two close requests at most, one per idle moment. A main window that stays open after both
    // does not keep the run going: it ends with code 0.
    if (main && D().closeAttempts < 2) {
        ++D().closeAttempts;
        PostMessage(main, WM_CLOSE, 0, 0);
        return;
    }
    trace::Line("end");
    EndRun(0);
}

}  // namespace

bool LoadScript(const std::string& path) {
    // A folder opens as a stream on this system, and would read as an empty script.
    std::error_code ignored;
    std::ifstream in;
    if (std::filesystem::is_regular_file(path, ignored)) in.open(path, std::ios::binary);
    if (!in.is_open()) {
        std::fputs(("vog: cannot read the script " + path + "\n").c_str(), stderr);
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    ScriptError error;
    auto commands = ParseScript(text.str(), &error);
    if (!commands) {
        // Gives the form path:line: message, for example "vog: demo.txt:7: unterminated string".
        const std::string why =
            "vog: " + path + ":" + std::to_string(error.line) + ": " + error.message + "\n";
        std::fputs(why.c_str(), stderr);
        return false;
    }
    SetScript(std::move(*commands));
    return true;
}

// Rewinds to the first command but leaves a pending wait as it is; ResetDriver clears that.
void SetScript(std::vector<Command> commands) {
    D().script = std::move(commands);
    D().next = 0;
    gdi::SetSpoolHook(&OnSpool);
}

// The spool hook stays registered, which does no harm to a later run without a script: OnSpool
// returns early when there is none.
void ResetDriver() {
    D() = DriverState{};
}

void OnSpool(gdi::SpoolMoment moment) {
    DriverState& d = D();
    if (moment == gdi::SpoolMoment::JobEnded) {
        d.inPrintJob = false;
        return;
    }
    if (!d.script) return;
    if (!d.inPrintJob) {
        // Only a script that said `wait page` acts during a job; others see it run to its end.
        if (d.waitUntil || d.next >= d.script->size()) return;
        const Command& c = (*d.script)[d.next];
        if (c.verb != "wait" || c.words.empty() || c.words[0] != "page") return;
        // The `wait page` is used up here, so with `wait page` followed by `show`, the first page
        // already runs the `show`.
        ++d.next;
        d.inPrintJob = true;
    }
    OnIdle(core::NextTimerDeadline());
}

void OnIdle(std::optional<std::int64_t> deadlineMs) {
    DriverState& d = D();
    if (d.endedBy) {
        // The loop is idle again only once the end it took has been handled.
        if (system::ProgramEndsTaken() >= d.endsWaitedFor) {
            d.endedBy.reset();
        } else {
            const auto left = *d.endedBy - std::chrono::steady_clock::now();
            if (left <= std::chrono::steady_clock::duration::zero()) {
                trace::Line("fail " + std::to_string((*d.script)[d.next - 1].line) +
                            ": no program that the program started ended within 10 s");
                EndRun(1);
            }
            system::WaitForProgramEnd(std::chrono::duration_cast<std::chrono::milliseconds>(left));
            return;
        }
    }
    if (d.sessionBy) {
        if (system::SessionChangesTaken() >= d.sessionsWaitedFor) {
            d.sessionBy.reset();
        } else {
            const auto left = *d.sessionBy - std::chrono::steady_clock::now();
            if (left <= std::chrono::steady_clock::duration::zero()) {
                trace::Line("fail " + std::to_string((*d.script)[d.next - 1].line) +
                            ": no change of the login session came within 10 s");
                EndRun(1);
            }
            system::WaitForSessionChange(
                std::chrono::duration_cast<std::chrono::milliseconds>(left));
            return;
        }
    }
    if (d.waitUntil) {
        const std::int64_t now = clock::NowMs();
        const std::int64_t stop =
            (deadlineMs && *deadlineMs < *d.waitUntil) ? *deadlineMs : *d.waitUntil;
        if (stop > now) {
            if (clock::IsVirtual()) {
                clock::Advance(stop - now);
            } else if (core::ServeDescriptors(stop - now)) {
                return;  // what came is handled first; the wait goes on after it
            }
        }
        // A tick falls due on the way or at the very end: deliver it before going on.
        if (deadlineMs && *deadlineMs <= *d.waitUntil) return;
        d.waitUntil.reset();
    }
    if (!d.script) {
        AnswerByDefault();
        return;
    }
    for (;;) {
        if (d.next >= d.script->size()) {
            trace::Line("end");
            EndRun(0);
        }
        const Command& c = (*d.script)[d.next++];
        try {
            if (Execute(c)) return;
        } catch (const Failure& f) {
            trace::Line("fail " + std::to_string(c.line) + ": " + f.why);
            EndRun(1);
        } catch (const std::exception& e) {
            trace::Line("fail " + std::to_string(c.line) + ": " + e.what());
            EndRun(1);
        }
        if (d.waitUntil) return OnIdle(deadlineMs);
        if (d.endedBy || d.sessionBy) return OnIdle(deadlineMs);
    }
}

}  // namespace platform::automation
