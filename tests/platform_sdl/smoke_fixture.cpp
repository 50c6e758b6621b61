/*
 * Runs a program on a private Xvfb display and lets a test drive and inspect it from outside.
 * SetUp brings up the display that every later command names, then Start launches the program with
 * its files under the test's own directory. Input goes in through xdotool; results come back as
 * window geometry, screenshots read by Shot, and lines of the transcript. Since the program runs
 * on its own, the waiting methods poll until something appears or their tries run out. GeometryOf
 * relies on the window manager and scale noted when things were started.
 */
#include "smoke_fixture.h"

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include <array>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

namespace smoke {

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Returns what the command printed up to end of file. Its exit status is dropped, so a failed
// command is known only by its missing output.
std::string Capture(const std::string& command) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return out;
    std::array<char, 256> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe.get())) out += buffer.data();
    return out;
}

bool Have(const char* tool) {
    return std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) == 0;
}

// With no '=' find gives npos, and the whole entry is the key.
std::string KeyOf(const std::string& entry) {
    return entry.substr(0, entry.find('='));
}

// Reads the display number Xvfb writes to `fd` once it accepts connections; -1 on timeout.
int ReadDisplayNumber(int fd, std::chrono::milliseconds timeout) {
    std::string text;
    const auto end = std::chrono::steady_clock::now() + timeout;
    // The newline marks the number as complete: it may arrive in pieces, and "1" followed by "2\n"
    // must give 12, not 1.
    while (std::chrono::steady_clock::now() < end && text.find('\n') == std::string::npos) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 50) <= 0) continue;
        std::array<char, 16> buffer{};
        const ssize_t n = read(fd, buffer.data(), buffer.size());
        // Zero means that no process holds the write end any more, so Xvfb has ended and waiting
        // longer is pointless.
        if (n <= 0) break;
        text.append(buffer.data(), static_cast<std::size_t>(n));
    }
    if (text.find('\n') == std::string::npos) return -1;
    return std::atoi(text.c_str());
}

}  // namespace

Process::Process(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        bool replaced = false;
        // An inherited variable gives way to an extra one of the same name; otherwise the child
        // would get both and might read the old value.
        for (const auto& extra : extraEnv) replaced = replaced || KeyOf(extra) == KeyOf(*e);
        if (!replaced) env.emplace_back(*e);
    }
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    std::vector<std::string> words = argv;  // posix_spawnp takes writable strings
    std::vector<char*> args;
    args.reserve(words.size() + 1);
    for (auto& a : words) args.push_back(a.data());
    args.push_back(nullptr);
    std::vector<char*> envp;
    envp.reserve(env.size());
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    // No file actions are passed, so the child inherits open descriptors. Xvfb depends on this to
    // write to its pipe.
    if (posix_spawnp(&m_pid, args[0], nullptr, nullptr, args.data(), envp.data()) != 0) m_pid = -1;
}

Process::~Process() {
    // The guard matters: kill with -1 would signal every process it may, and the pid of a child
    // already reaped may belong to another process by now.
    if (m_pid <= 0 || m_exited) return;
    kill(m_pid, SIGTERM);
    int status = 0;
    waitpid(m_pid, &status, 0);
}

// Gives the exit code, 128 if a signal ended the child, or -1 on timeout. Success reaps the child,
// so a second call finds nothing and times out.
int Process::WaitExit(std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_exited = true;
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
        }
        std::this_thread::sleep_for(20ms);
    }
    return -1;
}

Shot::Shot(const std::string& path) : m_image(cairo_image_surface_create_from_png(path.c_str())) {}
Shot::~Shot() {
    cairo_surface_destroy(m_image);
}
bool Shot::Ok() const {
    return cairo_surface_status(m_image) == CAIRO_STATUS_SUCCESS;
}

// Colour as 0xRRGGBB. A point outside the image reads as 0, which is black, so an area reaching
// past the edge adds to the dark count.
std::uint32_t Shot::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= cairo_image_surface_get_width(m_image) ||
        y >= cairo_image_surface_get_height(m_image))
        return 0;
    const unsigned char* data = cairo_image_surface_get_data(m_image);
    const int stride = cairo_image_surface_get_stride(m_image);
    std::uint32_t pixel = 0;
    // Rows are `stride` bytes apart, which may be more than width * 4.
    std::memcpy(&pixel,
                data + static_cast<std::ptrdiff_t>(y) * stride + static_cast<std::ptrdiff_t>(x) * 4,
                sizeof pixel);
    return pixel & 0xFFFFFF;
}

int Shot::Count(Geometry area, std::uint32_t color) const {
    int n = 0;
    for (int y = area.y; y < area.y + area.height; ++y)
        for (int x = area.x; x < area.x + area.width; ++x) n += At(x, y) == color ? 1 : 0;
    return n;
}

int Shot::CountDark(Geometry area) const {
    int n = 0;
    // Dark means that red, green and blue are each below 128: 0x7F7F7F counts, 0x800000 doesn't.
    for (int y = area.y; y < area.y + area.height; ++y)
        for (int x = area.x; x < area.x + area.width; ++x) n += (At(x, y) & 0x808080) == 0 ? 1 : 0;
    return n;
}

// Groups rows (vertical) or columns holding dark pixels into runs, bridging up to `gap` clear
// lines. With gap 1 and dark rows 3, 5 and 8, row 5 extends the run from 3 to a height of 3, and
// row 8, after two clear rows, opens another.
std::vector<Geometry> Shot::DarkRuns(Geometry area, bool vertical, int gap) const {
    std::vector<Geometry> runs;
    const int lines = vertical ? area.height : area.width;
    int clear = gap + 1;
    for (int i = 0; i < lines; ++i) {
        const Geometry line = vertical ? Geometry{area.x, area.y + i, area.width, 1}
                                       : Geometry{area.x + i, area.y, 1, area.height};
        if (CountDark(line) == 0) {
            ++clear;
            continue;
        }
        if (clear > gap || runs.empty()) {
            runs.push_back(line);
        } else if (vertical) {
            runs.back().height = line.y - runs.back().y + 1;
        } else {
            runs.back().width = line.x - runs.back().x + 1;
        }
        clear = 0;
    }
    return runs;
}

void SmokeTest::SetUp() {
    for (const char* tool : {"Xvfb", "xdotool", "import"}) {
        if (!Have(tool)) GTEST_SKIP() << tool << " is not installed";
    }
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // The process id and test name keep tests running side by side out of each other's files.
    dir = fs::temp_directory_path() / ("vog-smoke-" + std::to_string(getpid()) + "-" + name);
    fs::create_directories(dir / "home");
    // Xvfb picks a free display itself and names it on the pipe once it is up, so parallel
    // tests never race for a display number.
    std::array<int, 2> ends{};
    ASSERT_EQ(pipe(ends.data()), 0);
    xvfb = std::make_unique<Process>(
        std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(ends[1]), "-screen", "0",
                                 ScreenSize(), "-nolisten", "tcp"},
        std::vector<std::string>{});
    // Our copy of the write end must go, or the read would never see end of file if Xvfb died.
    close(ends[1]);
    const int number = xvfb->Started() ? ReadDisplayNumber(ends[0], 10s) : -1;
    close(ends[0]);
    ASSERT_GE(number, 0) << "Xvfb did not come up";
    display = ":" + std::to_string(number);
}

// Clients end before the display they are connected to, and the directory goes once nothing writes
// there. This also runs after a skipped SetUp, when the pointers are still null.
void SmokeTest::TearDown() {
    app.reset();
    windowManager.reset();
    xvfb.reset();
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

std::string SmokeTest::Tool(const std::string& args) const {
    return Capture("DISPLAY=" + display + " xdotool " + args + " 2>/dev/null");
}

// Returns once xdotool is done, whatever its result; a lost key or click shows only in the check
// that follows.
void SmokeTest::Do(const std::string& args) const {
    std::system(("DISPLAY=" + display + " xdotool " + args + " >/dev/null 2>&1").c_str());
}

void SmokeTest::Start(const std::string& binary, const std::vector<std::string>& env) {
    std::vector<std::string> all{"DISPLAY=" + display,
                                 "VOG_BACKEND=sdl",
                                 "SDL_AUDIODRIVER=dummy",
                                 "VOG_HOME=" + (dir / "home").string(),
                                 "XDG_CONFIG_HOME=" + (dir / "config").string(),
                                 "VOG_TRANSCRIPT=" + (dir / "transcript").string()};
    all.insert(all.end(), env.begin(), env.end());
    // GeometryOf scales the drawn frame by this. An empty "VOG_SCALE=" leaves it at 1, and a scale
    // the program takes from the desktop isn't noticed here, so such tests should measure with
    // WholeOf.
    startedScale = 1;
    for (const std::string& entry : env) {
        if (KeyOf(entry) == "VOG_SCALE" && entry.size() > std::strlen("VOG_SCALE="))
            startedScale = std::atoi(entry.c_str() + std::strlen("VOG_SCALE="));
    }
    app = std::make_unique<Process>(std::vector<std::string>{binary}, all);
    ASSERT_TRUE(app->Started());
}

// The caption is used as a regular expression inside single quotes, so special characters in it
// need care. Gives up with an empty string after 100 tries, 50 ms apart.
std::string SmokeTest::WaitWindow(const std::string& caption) const {
    for (int i = 0; i < 100; ++i) {
        std::istringstream ids(Tool("search --onlyvisible --name '^" + caption + "$'"));
        std::string id;
        if (ids >> id) return id;
        std::this_thread::sleep_for(50ms);
    }
    return {};
}

// Popups have no name to search for, so one is known by its top edge: with top 100 and slack 4, y
// from 100 to 104 fits.
std::string SmokeTest::WaitPopup(int top, int slack) const {
    for (int i = 0; i < 100; ++i) {
        std::istringstream ids(Tool("search --onlyvisible --name '^$'"));
        std::string id;
        while (ids >> id) {
            const Geometry g = GeometryOf(id);
            if (g.y >= top && g.y <= top + slack && g.width > 0) return id;
        }
        std::this_thread::sleep_for(50ms);
    }
    return {};
}

Geometry SmokeTest::GeometryOf(const std::string& id) const {
    Geometry g = WholeOf(id);
    // Under a window manager the window holds the client area only, and a nameless popup has no
    // drawn caption, so nothing is taken off.
    if (windowManager || NameOf(id).empty()) return g;
    const int frame = kDrawnFrame * startedScale;
    const int top = (kDrawnFrame + kDrawnCaption) * startedScale;
    return Geometry{g.x + frame, g.y + top, g.width - 2 * frame, g.height - top - frame};
}

std::string SmokeTest::NameOf(const std::string& id) const {
    std::string name = Tool("getwindowname " + id);
    while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
    return name;
}

Geometry SmokeTest::WholeOf(const std::string& id) const {
    Geometry g;
    if (windowManager) {
        // xdotool counts a reparenting frame's offset twice; xwininfo tells the true place.
        std::istringstream info(Capture("DISPLAY=" + display + " xwininfo -id " + id));
        for (std::string line; std::getline(info, line);) {
            const auto colon = line.find(':');
            if (colon == std::string::npos) continue;
            const int value = std::atoi(line.c_str() + colon + 1);
            if (line.find("Absolute upper-left X") != std::string::npos) g.x = value;
            if (line.find("Absolute upper-left Y") != std::string::npos) g.y = value;
            // Matching at the start of the line keeps other lines that mention a width out.
            if (line.find("  Width") == 0) g.width = value;
            if (line.find("  Height") == 0) g.height = value;
        }
        return g;
    }
    std::istringstream lines(Tool("getwindowgeometry --shell " + id));
    std::string line;
    while (std::getline(lines, line)) {
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = line.substr(0, eq);
        const int value = std::atoi(line.c_str() + eq + 1);
        if (key == "X") g.x = value;
        if (key == "Y") g.y = value;
        if (key == "WIDTH") g.width = value;
        if (key == "HEIGHT") g.height = value;
    }
    return g;
}

std::vector<std::string> SmokeTest::Transcript() const {
    std::vector<std::string> lines;
    std::ifstream in(dir / "transcript");
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Searches the whole transcript each time for an exact line, so one written earlier satisfies the
// wait at once. Waiting for a repeated line needs a fresh transcript.
bool SmokeTest::WaitLine(const std::string& wanted) const {
    for (int i = 0; i < 100; ++i) {
        for (const auto& line : Transcript()) {
            if (line == wanted) return true;
        }
        std::this_thread::sleep_for(50ms);
    }
    return false;
}

std::string SmokeTest::Screenshot(const std::string& name) const {
    std::string path = (dir / name).string();
    std::this_thread::sleep_for(300ms);  // let the last upload reach the server
    std::system(("DISPLAY=" + display + " import -window root " + path).c_str());
    std::error_code ignored;
    // This copy outlives the test, while the returned path goes with the directory in TearDown. A
    // failed copy doesn't fail the test.
    fs::copy_file(path, fs::path(VOG_SHOT_DIR) / name, fs::copy_options::overwrite_existing,
                  ignored);
    return path;
}

bool SmokeTest::StartWindowManager() {
    if (!Have("openbox") || !Have("xprop")) return false;
    windowManager = std::make_unique<Process>(
        std::vector<std::string>{"openbox"},
        std::vector<std::string>{"DISPLAY=" + display,
                                 "XDG_CONFIG_HOME=" + (dir / "config").string()});
    if (!windowManager->Started()) return false;
    // A window manager announces itself on the root window once it has taken over.
    for (int i = 0; i < 100; ++i) {
        if (Capture("DISPLAY=" + display + " xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null")
                .find("window id") != std::string::npos)
            return true;
        std::this_thread::sleep_for(50ms);
    }
    return false;
}

std::string SmokeTest::Properties(const std::string& id, const std::string& properties) const {
    return Capture("DISPLAY=" + display + " xprop -id " + id + " " + properties + " 2>/dev/null");
}

// Takes screen coordinates. The pause gives the program time to see the pointer arrive before the
// button goes down.
void SmokeTest::Click(int x, int y) const {
    Do("mousemove " + std::to_string(x) + " " + std::to_string(y) + " sleep 0.1 click 1");
}

}  // namespace smoke
