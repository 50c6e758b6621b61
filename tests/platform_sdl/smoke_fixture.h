// What the smoke tests share: child processes, screenshots read back as pixels, and a fixture
// that starts an Xvfb display of its own and drives it with xdotool.
#pragma once

#include <gtest/gtest.h>

#include <cairo.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace smoke {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kFace = 0xC0C0C0;  // the button face of dialogs and our main window
constexpr std::uint32_t kHighlight = 0x000080;
// Without a window manager a window of ours with a caption draws, inside its X window, a frame of
// kDrawnFrame pixels on each side and a caption bar of kDrawnCaption under the top one.
constexpr int kDrawnFrame = 2;
constexpr int kDrawnCaption = 20;

// A child process, ended (and waited for) when this goes. `extraEnv` entries ("KEY=value")
// replace the same keys of this process's environment.
class Process {
  public:
    Process(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    bool Started() const { return m_pid > 0; }
    pid_t Pid() const { return m_pid; }
    // The exit code once it ended within `timeout`, else -1.
    int WaitExit(std::chrono::milliseconds timeout);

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
    explicit Shot(const std::string& path);
    ~Shot();
    Shot(const Shot&) = delete;
    Shot& operator=(const Shot&) = delete;
    bool Ok() const;
    std::uint32_t At(int x, int y) const;
    int Count(Geometry area, std::uint32_t color) const;
    // Pixels with every channel below half: text, frames, the caret.
    int CountDark(Geometry area) const;
    // Runs of rows (vertical) or columns (horizontal) of `area` that hold a dark pixel, merged
    // over gaps of at most `gap` clear lines: the text lines of a popup, the words of a bar.
    std::vector<Geometry> DarkRuns(Geometry area, bool vertical, int gap) const;

  private:
    cairo_surface_t* m_image;
};

class SmokeTest : public ::testing::Test {
  protected:
    void SetUp() override;
    // The Xvfb screen, as its -screen option takes it.
    virtual std::string ScreenSize() const { return "1024x768x24"; }
    void TearDown() override;

    std::string Tool(const std::string& args) const;
    void Do(const std::string& args) const;
    // Starts `binary` on the display with the SDL backend, VOG_HOME and the transcript.
    void Start(const std::string& binary, const std::vector<std::string>& env = {});
    // The window with exactly this caption, once it is on the screen.
    std::string WaitWindow(const std::string& caption) const;
    // A visible window without a name whose top edge lies within `top`..`top + slack`: a popup.
    std::string WaitPopup(int top, int slack) const;
    // Where window `id` shows its own pixels (the menu bar, then the client area): without a
    // window manager, inside the frame and caption it draws (at the scale the program was
    // started with). WholeOf is the whole X window.
    Geometry GeometryOf(const std::string& id) const;
    Geometry WholeOf(const std::string& id) const;
    std::string NameOf(const std::string& id) const;
    bool WaitLine(const std::string& wanted) const;
    std::vector<std::string> Transcript() const;
    // A PNG of the whole display, also kept beside the test binary under `name`.
    std::string Screenshot(const std::string& name) const;
    void Click(int x, int y) const;
    // Starts openbox on the display and waits until it manages windows; false without openbox.
    bool StartWindowManager();
    // What xprop says of window `id` (its output, for the properties named in `properties`).
    std::string Properties(const std::string& id, const std::string& properties) const;

    std::string display;
    std::filesystem::path dir;
    int startedScale = 1;  // VOG_SCALE given to Start, else 1
    std::unique_ptr<Process> xvfb;
    std::unique_ptr<Process> app;
    std::unique_ptr<Process> windowManager;
};

}  // namespace smoke
