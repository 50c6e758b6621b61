// The real program in a real window: an Xvfb display of its own, the program started on it with
// the SDL backend, then driven as a person would with xdotool, and looked at in screenshots.
#include <gtest/gtest.h>

#include <cairo.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// What the smoke test drives: the program, its main window, the menu path to a dialog, and an
// edit field of that dialog. Bar and popup positions are pixels of the window (its menu bar at
// the top); the field is in the dialog template's units.
struct Target {
    const char* binary;
    const char* mainCaption;
    int barItemX, barItemY;
    int popupItemX, popupItemY;
    const char* dialogCaption;
    const char* openedLine;
    const char* cancelledLine;
    int unitsWide, unitsHigh;                  // the dialog's size in template units
    int fieldX, fieldY, fieldWide, fieldHigh;  // the edit field, in template units
    int tabsToCancel;                          // Tab presses from the field to Cancel
};

// The demo program: File > Open Dialog opens DLG_DEMO, whose field 110 sits at 136,18,40,12.
constexpr Target kDemo{VOG_DEMO,
                       "Demo",
                       20,
                       10,
                       40,
                       30,
                       "Demo Dialog",
                       "open DLG_DEMO \"Demo Dialog\"",
                       "close DLG_DEMO 0",
                       200,
                       150,
                       136,
                       18,
                       40,
                       12,
                       4};

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kFace = 0xC0C0C0;  // the button face of dialogs and our main window
constexpr std::uint32_t kHighlight = 0x000080;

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

// A child process, ended (and waited for) when this goes.
class Process {
  public:
    Process(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv) {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) env.emplace_back(*e);
        env.insert(env.end(), extraEnv.begin(), extraEnv.end());
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        if (posix_spawnp(&m_pid, args[0], nullptr, nullptr, args.data(), envp.data()) != 0)
            m_pid = -1;
    }
    ~Process() {
        if (m_pid <= 0 || m_exited) return;
        kill(m_pid, SIGTERM);
        int status = 0;
        waitpid(m_pid, &status, 0);
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    bool Started() const { return m_pid > 0; }
    // The exit code once it ended within `timeout`, else -1.
    int WaitExit(std::chrono::milliseconds timeout) {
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

  private:
    pid_t m_pid = -1;
    bool m_exited = false;
};

struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;
};

// A screenshot of the whole display.
class Shot {
  public:
    explicit Shot(const std::string& path)
        : m_image(cairo_image_surface_create_from_png(path.c_str())) {}
    ~Shot() { cairo_surface_destroy(m_image); }
    Shot(const Shot&) = delete;
    Shot& operator=(const Shot&) = delete;
    bool Ok() const { return cairo_surface_status(m_image) == CAIRO_STATUS_SUCCESS; }
    std::uint32_t At(int x, int y) const {
        const unsigned char* data = cairo_image_surface_get_data(m_image);
        const int stride = cairo_image_surface_get_stride(m_image);
        std::uint32_t pixel = 0;
        std::memcpy(&pixel, data + y * stride + x * 4, sizeof pixel);
        return pixel & 0xFFFFFF;
    }
    int Count(Geometry area, std::uint32_t color) const {
        int n = 0;
        for (int y = area.y; y < area.y + area.height; ++y)
            for (int x = area.x; x < area.x + area.width; ++x) n += At(x, y) == color ? 1 : 0;
        return n;
    }
    int CountDark(Geometry area) const {
        int n = 0;
        for (int y = area.y; y < area.y + area.height; ++y)
            for (int x = area.x; x < area.x + area.width; ++x)
                n += (At(x, y) & 0x808080) == 0 ? 1 : 0;
        return n;
    }

  private:
    cairo_surface_t* m_image;
};

class SmokeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "xdotool", "import"}) {
            if (!Have(tool)) GTEST_SKIP() << tool << " is not installed";
        }
        const int number = FreeDisplay();
        if (number < 0) GTEST_SKIP() << "no free X display number";
        display = ":" + std::to_string(number);
        dir = fs::temp_directory_path() / ("vog-smoke-" + std::to_string(getpid()));
        fs::create_directories(dir / "home");
        xvfb =
            std::make_unique<Process>(std::vector<std::string>{"Xvfb", display, "-screen", "0",
                                                               "1024x768x24", "-nolisten", "tcp"},
                                      std::vector<std::string>{});
        ASSERT_TRUE(xvfb->Started());
        bool up = false;
        for (int i = 0; i < 100 && !up; ++i) {
            std::this_thread::sleep_for(50ms);
            up = std::system((Env() + " xdotool getdisplaygeometry >/dev/null 2>&1").c_str()) == 0;
        }
        ASSERT_TRUE(up) << "Xvfb did not come up on " << display;
    }
    void TearDown() override {
        app.reset();
        xvfb.reset();
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    static int FreeDisplay() {
        for (int n = 90; n < 160; ++n) {
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
            const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
            if (!fs::exists(socket) && !fs::exists(lock)) return n;
        }
        return -1;
    }
    std::string Env() const { return "DISPLAY=" + display; }
    std::string Tool(const std::string& args) const {
        return Capture(Env() + " xdotool " + args + " 2>/dev/null");
    }
    void Do(const std::string& args) const {
        std::system((Env() + " xdotool " + args + " >/dev/null 2>&1").c_str());
    }

    void Start(const Target& target) {
        app = std::make_unique<Process>(
            std::vector<std::string>{target.binary},
            std::vector<std::string>{"DISPLAY=" + display, "VOG_BACKEND=sdl",
                                     "SDL_AUDIODRIVER=dummy", "VOG_HOME=" + (dir / "home").string(),
                                     "XDG_CONFIG_HOME=" + (dir / "config").string(),
                                     "VOG_TRANSCRIPT=" + (dir / "transcript").string()});
        ASSERT_TRUE(app->Started());
    }
    // The window with exactly this caption, once it is on the screen.
    std::string WaitWindow(const std::string& caption) const {
        for (int i = 0; i < 100; ++i) {
            std::istringstream ids(Tool("search --onlyvisible --name '^" + caption + "$'"));
            std::string id;
            if (ids >> id) return id;
            std::this_thread::sleep_for(50ms);
        }
        return {};
    }
    Geometry GeometryOf(const std::string& id) const {
        Geometry g;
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
    bool WaitLine(const std::string& wanted) const {
        for (int i = 0; i < 100; ++i) {
            std::ifstream in(dir / "transcript");
            std::string line;
            while (std::getline(in, line)) {
                if (line == wanted) return true;
            }
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }
    std::string Screenshot(const std::string& name) const {
        const std::string path = (dir / name).string();
        std::this_thread::sleep_for(300ms);  // let the last upload reach the server
        std::system((Env() + " import -window root " + path).c_str());
        std::error_code ignored;
        fs::copy_file(path, fs::path(VOG_SHOT_DIR) / name, fs::copy_options::overwrite_existing,
                      ignored);
        return path;
    }
    void Click(int x, int y) const {
        Do("mousemove " + std::to_string(x) + " " + std::to_string(y) + " sleep 0.1 click 1");
    }

    std::string display;
    fs::path dir;
    std::unique_ptr<Process> xvfb;
    std::unique_ptr<Process> app;
};

TEST_F(SmokeTest, MenuDialogTypingAndKeyboardInARealWindow) {
    const Target& t = kDemo;
    Start(t);
    const std::string main = WaitWindow(t.mainCaption);
    ASSERT_FALSE(main.empty()) << "no main window \"" << t.mainCaption << "\" appeared";
    const Geometry mainAt = GeometryOf(main);
    ASSERT_GT(mainAt.width, 0);
    {
        const Shot shot(Screenshot("smoke-main.png"));
        ASSERT_TRUE(shot.Ok());
        // Our menu bar across the top of the window, with its item texts in it.
        EXPECT_EQ(shot.At(mainAt.x + mainAt.width / 2, mainAt.y + 2), kWhite);
        EXPECT_GT(shot.CountDark(Geometry{mainAt.x, mainAt.y, 60, 18}), 10);
        EXPECT_EQ(shot.At(mainAt.x + mainAt.width / 2, mainAt.y + mainAt.height - 3), kFace);
    }

    // The menu with the mouse: press on the bar item, move onto the popup's item, let go there.
    Click(mainAt.x + t.barItemX, mainAt.y + t.barItemY);
    Do("mousemove --sync " + std::to_string(mainAt.x + t.popupItemX) + " " +
       std::to_string(mainAt.y + t.popupItemY));
    {
        const Shot shot(Screenshot("smoke-menu.png"));
        ASSERT_TRUE(shot.Ok());
        // The chosen bar item and the popup item under the mouse are highlighted.
        EXPECT_EQ(shot.At(mainAt.x + 3, mainAt.y + 3), kHighlight);
        EXPECT_GT(
            shot.Count(Geometry{mainAt.x + 4, mainAt.y + t.popupItemY - 4, 100, 8}, kHighlight),
            400);
    }
    Click(mainAt.x + t.popupItemX, mainAt.y + t.popupItemY);
    ASSERT_TRUE(WaitLine(t.openedLine));
    const std::string dialog = WaitWindow(t.dialogCaption);
    ASSERT_FALSE(dialog.empty());
    const Geometry d = GeometryOf(dialog);

    // Type into the field: click it, erase what it holds, type.
    const Geometry field{d.x + t.fieldX * d.width / t.unitsWide,
                         d.y + t.fieldY * d.height / t.unitsHigh,
                         t.fieldWide * d.width / t.unitsWide, t.fieldHigh * d.height / t.unitsHigh};
    Do("windowfocus --sync " + dialog);
    Click(field.x + field.width - 4, field.y + field.height / 2);
    Do("key BackSpace BackSpace BackSpace");
    const Geometry inside{field.x + 3, field.y + 3, field.width - 6, field.height - 6};
    int emptyDark = 0;
    {
        const Shot shot(Screenshot("smoke-empty-field.png"));
        ASSERT_TRUE(shot.Ok());
        emptyDark = shot.CountDark(inside);
        EXPECT_LT(emptyDark, field.height) << "nothing but the caret is left";
    }
    Do("type 42");
    {
        const Shot shot(Screenshot("smoke-dialog.png"));
        ASSERT_TRUE(shot.Ok());
        EXPECT_EQ(shot.At(d.x + 4, d.y + 4), kFace);
        EXPECT_GT(shot.Count(field, kWhite), field.width * field.height / 3);
        EXPECT_GT(shot.CountDark(inside), emptyDark + 20) << "the typed text shows in the field";
    }

    // A button by the keyboard: Tab to Cancel, then the space bar.
    for (int i = 0; i < t.tabsToCancel; ++i) Do("key Tab");
    Do("key space");
    ASSERT_TRUE(WaitLine(t.cancelledLine));

    // Alt+X ends the program through its accelerator.
    Do("windowfocus --sync " + main);
    Do("key alt+x");
    EXPECT_EQ(app->WaitExit(5s), 0);
    EXPECT_TRUE(WaitLine("exit 0"));
}

}  // namespace
