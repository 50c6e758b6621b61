#include "platform/system/programs.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/system/module_file.h"
#include "platform/system/trace.h"
#include "platform/system/word_split.h"

namespace platform::system {

namespace {

struct Watch {
    std::mutex lock;
    std::condition_variable arrived;
    std::vector<EndedProgram> ended;
    std::uint64_t taken = 0;
    std::function<void()> wake;
    HWND window = nullptr;
    UINT message = 0;
};

Watch& W() {
    static auto* watch = new Watch;  // lives until the process ends: watching threads use it
    return *watch;
}

std::string StatusText(int status) {
    if (WIFSIGNALED(status)) {
        const char* name = sigabbrev_np(WTERMSIG(status));
        // SIGTERM gives "signal=TERM"; a signal without an abbreviation gives its number. The
        // temporary string behind c_str() lives until the whole return expression has been
        // evaluated.
        return std::string("signal=") + (name ? name : std::to_string(WTERMSIG(status)).c_str());
    }
    return std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : 0);
}

int StatusValue(int status) {
    // Signal 15 gives 143, so a killed program shows a nonzero status here too.
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 0;
}

void WatchChild(pid_t pid, std::string command) {
    std::thread([pid, command = std::move(command)] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        Watch& w = W();
        // Copied under the lock but called after its release: the mutex is not recursive, so a
        // wake function that took the ends at once would otherwise deadlock.
        std::function<void()> wake;
        {
            const std::lock_guard<std::mutex> guard(w.lock);
            w.ended.push_back(EndedProgram{static_cast<UINT>(pid), StatusValue(status), command,
                                           StatusText(status)});
            // Changed only while the lock is held, together with the queue, so the flag that is
            // read without the lock follows the queue's state.
            detail::programEndWaiting = true;
            wake = w.wake;
        }
        w.arrived.notify_all();
        if (wake) wake();
    }).detach();
}

bool IsDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Why `program` cannot start, before trying; 0 when nothing is seen against it.
UINT CheckProgram(const std::string& program, const std::string& directory) {
    if (program.find('/') == std::string::npos) return 0;  // searched in PATH by the spawn
    // A relative path is the child's: it starts in `directory`.
    const std::string path =
        program.front() == '/' || directory.empty() ? program : directory + "/" + program;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        // A slash is certain to be found, since names without one returned above. For a missing
        // "/opt/x/run" the directory "/opt/x" decides between the two codes; for "/run" the parent
        // is "/", not an empty string.
        const std::size_t slash = path.rfind('/');
        const std::string parent = slash == 0 ? "/" : path.substr(0, slash);
        return IsDirectory(parent) ? START_FILENOTFOUND : START_PATHNOTFOUND;
    }
    // Directories usually carry the execute bit as well, so access alone would let one through.
    if (!S_ISREG(st.st_mode) || ::access(path.c_str(), X_OK) != 0) return START_NOTEXECUTABLE;
    return 0;
}

UINT SpawnError(int error) {
    switch (error) {
        case ENOMEM:
        case EAGAIN:
            return START_OUTOFMEMORY;
        case ENOENT:
            return START_FILENOTFOUND;
        case ENOTDIR:
            return START_PATHNOTFOUND;
        case EACCES:
        case ENOEXEC:
        case EISDIR:
            return START_NOTEXECUTABLE;
        default:
            return START_UNKNOWNERROR;
    }
}

}  // namespace

std::vector<EndedProgram> TakeEndedPrograms() {
    Watch& w = W();
    const std::lock_guard<std::mutex> guard(w.lock);
    std::vector<EndedProgram> ended = std::move(w.ended);
    // A moved-from vector has no guaranteed content; clearing it makes sure no end is handed out
    // twice.
    w.ended.clear();
    detail::programEndWaiting = false;
    w.taken += ended.size();
    return ended;
}

std::uint64_t ProgramEndsTaken() {
    const std::lock_guard<std::mutex> guard(W().lock);
    return W().taken;
}

bool WaitForProgramEnd(std::chrono::milliseconds timeout) {
    Watch& w = W();
    std::unique_lock<std::mutex> guard(w.lock);
    // The condition is tested before sleeping, so an end already queued returns true at once, and
    // a spurious wake-up goes back to waiting.
    return w.arrived.wait_for(guard, timeout, [&] { return !w.ended.empty(); });
}

void SetProgramEndWake(std::function<void()> wake) {
    Watch& w = W();
    const std::lock_guard<std::mutex> guard(w.lock);
    w.wake = std::move(wake);
}

void WakeMessageLoop() {
    std::function<void()> wake;
    {
        Watch& w = W();
        const std::lock_guard<std::mutex> guard(w.lock);
        wake = w.wake;
    }
    if (wake) wake();
}

HWND ProgramEndWindow() {
    return W().window;
}

UINT ProgramEndMessage() {
    return W().message;
}

}  // namespace platform::system

using namespace platform::system;

UINT StartProgram(LPCSTR program, LPCSTR arguments, LPCSTR directory) {
    const std::string path = program ? program : "";
    const std::string dir = directory ? directory : "";
    if (!dir.empty() && !IsDirectory(dir)) return START_BADDIRECTORY;
    if (path.empty()) return START_FILENOTFOUND;
    const std::optional<std::vector<std::string>> words = SplitWords(arguments ? arguments : "");
    if (!words) return START_UNMATCHEDQUOTE;
    if (const UINT refused = CheckProgram(path, dir)) return refused;

    std::vector<std::string> argv{path};
    argv.insert(argv.end(), words->begin(), words->end());
    std::vector<char*> pointers;
    pointers.reserve(argv.size());
    for (std::string& a : argv) pointers.push_back(a.data());
    pointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!dir.empty()) posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    pid_t pid = 0;
    const bool searched = path.find('/') == std::string::npos;
    const int error =
        searched ? posix_spawnp(&pid, path.c_str(), &actions, nullptr, pointers.data(), environ)
                 : posix_spawn(&pid, path.c_str(), &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) return SpawnError(error);

    std::string command = path;
    if (arguments && *arguments) command += std::string(" ") + arguments;
    platform::trace::Line("run " + platform::trace::Quote(command));
    WatchChild(pid, std::move(command));
    return static_cast<UINT>(pid);
}

int WaitForProgram(UINT task, DWORD timeoutMs) {
    Watch& w = W();
    std::unique_lock<std::mutex> guard(w.lock);
    const auto mine = [&] {
        return std::ranges::find(w.ended, task, &EndedProgram::task) != w.ended.end();
    };
    if (!w.arrived.wait_for(guard, std::chrono::milliseconds(timeoutMs), mine)) return -1;
    const auto at = std::ranges::find(w.ended, task, &EndedProgram::task);
    const int status = at->status;
    w.ended.erase(at);
    detail::programEndWaiting = !w.ended.empty();
    return status;
}

int ProgramBeside(LPCSTR name, LPSTR buffer, int size) {
    std::string program = ProgramDir();
    if (program.empty() || name == nullptr || buffer == nullptr || size <= 0) return 0;
    program += name;
    if (program.size() + 1 > static_cast<std::size_t>(size)) return 0;
    std::memcpy(buffer, program.c_str(), program.size() + 1);
    return static_cast<int>(program.size());
}

void NotifyProgramEnd(HWND hwnd, UINT message) {
    Watch& w = W();
    const std::lock_guard<std::mutex> guard(w.lock);
    w.window = hwnd;
    w.message = message;
}
