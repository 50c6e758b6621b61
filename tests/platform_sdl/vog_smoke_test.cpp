// The real program in a real window under Xvfb: its main window found by caption, Date > Set
// System Date chosen with the mouse, a date typed into the dialog and the dialog cancelled from
// the keyboard, the pixels looked at, and the program ended with Alt+X.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "smoke_fixture.h"

namespace smoke {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr const char* kClock = "VOG_CLOCK=2024-03-15 10:00";
constexpr int kBarHeight = 20;   // the menu bar: the top pixels of the client area
constexpr int kDateEntry = 1;    // "&Date", the second entry of the bar
constexpr int kSetDateLine = 3;  // "S&et System Date...", the fourth text line of its popup
constexpr std::size_t kBarEntries = 6;
constexpr std::size_t kDatePopupLines = 5;

// DLG_ENTERDATE: 160x80 template units; fields 501 and 502 at 14,18 and 62,18, 36x12 each.
constexpr int kUnitsWide = 160, kUnitsHigh = 80;
constexpr int kMonthFieldX = 14, kDayFieldX = 62, kFieldY = 18, kFieldWide = 36, kFieldHigh = 12;
constexpr int kTabsToCancel = 4;  // 501 -> 502 -> 503 -> OK -> Cancel

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class VogSmokeTest : public SmokeTest {
  protected:
    // A home the program made itself on a first headless run (its data files, answered with
    // the default Create), with the no-events notice turned off so no message box shows.
    void PrepareHome() {
        const fs::path home = dir / "home";
        Process first({VOG_PROGRAM},
                      {"VOG_BACKEND=headless", "VOG_HOME=" + home.string(),
                       "VOG_TRANSCRIPT=" + (dir / "first").string(), "LC_ALL=C", kClock});
        ASSERT_TRUE(first.Started());
        ASSERT_EQ(first.WaitExit(20s), 0) << Read(dir / "first");
        ASSERT_TRUE(fs::exists(home / "vog.d8a"));
        std::string ini = Read(home / "vog.ini");
        const std::string on = "Notice=HasNotice";
        const auto at = ini.find(on);
        ASSERT_NE(at, std::string::npos) << ini;
        ini.replace(at, on.size(), "Notice=NoNotice");
        std::ofstream(home / "vog.ini", std::ios::binary) << ini;
        events = Read(home / "vog.d8a");
    }
    static Geometry Field(const Geometry& d, int unitsX) {
        return {d.x + unitsX * d.width / kUnitsWide, d.y + kFieldY * d.height / kUnitsHigh,
                kFieldWide * d.width / kUnitsWide, kFieldHigh * d.height / kUnitsHigh};
    }
    static Geometry Inside(const Geometry& g) {
        return {g.x + 3, g.y + 3, g.width - 6, g.height - 6};
    }

    std::string events;
};

TEST_F(VogSmokeTest, SetSystemDateByMouseTypedIntoAndCancelledByKeyboard) {
    PrepareHome();
    Start(VOG_PROGRAM, {"LC_ALL=C", kClock});
    const std::string main = WaitWindow("Date Vog");
    ASSERT_FALSE(main.empty()) << "no main window \"Date Vog\" appeared";
    ASSERT_TRUE(WaitLine("main shown"));
    const Geometry m = GeometryOf(main);
    ASSERT_GT(m.width, 0);
    // The status line: the lowest part of the face, inside its frame.
    const Geometry status{m.x + 10, m.y + m.height - 24, m.width - 20, 16};
    std::vector<Geometry> bar;
    int statusDark = 0;
    {
        const Shot shot(Screenshot("vog-main.png"));
        ASSERT_TRUE(shot.Ok());
        EXPECT_EQ(shot.At(m.x + m.width / 2, m.y + 1), kWhite) << "the menu bar";
        EXPECT_EQ(shot.At(m.x + m.width / 2, m.y + kBarHeight + 1), kFace) << "the face";
        bar = shot.DarkRuns(Geometry{m.x, m.y + 2, m.width, kBarHeight - 4}, false, 4);
        statusDark = shot.CountDark(status);
    }
    ASSERT_EQ(bar.size(), kBarEntries) << "File, Date, Options, Info, Help!, Job!";

    // Date on the bar with the mouse; its popup opens below the bar.
    const Geometry& date = bar[kDateEntry];
    Click(date.x + date.width / 2, m.y + kBarHeight / 2);
    const std::string popup = WaitPopup(m.y + kBarHeight - 2, 6);
    ASSERT_FALSE(popup.empty()) << "no popup below the bar";
    const Geometry p = GeometryOf(popup);
    std::vector<Geometry> lines;
    {
        const Shot shot(Screenshot("vog-popup.png"));
        ASSERT_TRUE(shot.Ok());
        EXPECT_EQ(shot.At(date.x + date.width / 2, m.y + 2), kHighlight) << "Date is selected";
        lines = shot.DarkRuns(Geometry{p.x + 2, p.y + 2, p.width - 4, p.height - 4}, true, 2);
    }
    ASSERT_EQ(lines.size(), kDatePopupLines);

    // Onto "Set System Date...": highlighted, and its help text on the status line.
    const Geometry& item = lines[kSetDateLine];
    const int itemX = p.x + p.width / 3;
    const int itemY = item.y + item.height / 2;
    Do("mousemove --sync " + std::to_string(itemX) + " " + std::to_string(itemY));
    {
        const Shot shot(Screenshot("vog-menu.png"));
        ASSERT_TRUE(shot.Ok());
        const Geometry row{p.x + 2, itemY - 3, p.width - 4, 6};
        EXPECT_GT(shot.Count(row, kHighlight), row.width * row.height / 2);
        EXPECT_GT(shot.CountDark(status), statusDark + 100) << "menu help on the status line";
    }
    Click(itemX, itemY);
    ASSERT_TRUE(WaitLine("open DLG_ENTERDATE \"Set System Date\""));
    const std::string dialog = WaitWindow("Set System Date");
    ASSERT_FALSE(dialog.empty());
    const Geometry d = GeometryOf(dialog);

    // A month typed into the first field.
    const Geometry month = Field(d, kMonthFieldX);
    const Geometry day = Field(d, kDayFieldX);
    Do("windowfocus --sync " + dialog);
    Click(month.x + month.width / 2, month.y + month.height / 2);
    Do("type 12");
    {
        const Shot shot(Screenshot("vog-dialog.png"));
        ASSERT_TRUE(shot.Ok());
        EXPECT_EQ(shot.At(d.x + 4, d.y + 4), kFace) << "the dialog's face";
        EXPECT_GT(shot.Count(month, kWhite), month.width * month.height / 2);
        EXPECT_GT(shot.CountDark(Inside(month)), 35) << "the typed 12";
        EXPECT_GT(shot.Count(day, kWhite), day.width * day.height / 2);
        EXPECT_EQ(shot.CountDark(Inside(day)), 0) << "the day field stays empty";
    }

    // Cancel from the keyboard: Tab to it, then the space bar. The date stays as it was.
    for (int i = 0; i < kTabsToCancel; ++i) Do("key Tab");
    Do("key space");
    ASSERT_TRUE(WaitLine("close DLG_ENTERDATE 0"));

    // Alt+X ends the program with no question, the date having not been set.
    Do("windowfocus --sync " + main);
    Do("key alt+x");
    EXPECT_EQ(app->WaitExit(5s), 0);
    EXPECT_TRUE(WaitLine("exit 0"));
    const std::vector<std::string> transcript = Transcript();
    EXPECT_NE(std::find(transcript.begin(), transcript.end(), "main destroyed"), transcript.end());
    EXPECT_EQ(std::count_if(transcript.begin(), transcript.end(),
                            [](const std::string& l) { return l.starts_with("msgbox"); }),
              0);
    EXPECT_EQ(Read(dir / "home" / "vog.d8a"), events) << "the event file is untouched";
}

// "Check Date And Display As Icon" under a window manager: the window starts iconic and
// without the keyboard, and once the user restores it its menu bar takes clicks and Alt keys.
TEST_F(VogSmokeTest, DisplayAsIconStartsIconicAndWorksOnceRestored) {
    PrepareHome();
    if (!StartWindowManager()) GTEST_SKIP() << "openbox or xprop is not installed";
    const fs::path ini = dir / "home" / "vog.ini";
    std::string options = Read(ini);
    const auto at = options.find("Display=Standard");
    ASSERT_NE(at, std::string::npos) << options;
    options.replace(at, std::string("Display=Standard").size(), "Display=Minimized");
    std::ofstream(ini, std::ios::binary) << options;

    Start(VOG_PROGRAM, {"LC_ALL=C", kClock});
    ASSERT_TRUE(WaitLine("main minimized"));
    std::string main;
    for (int i = 0; i < 100 && main.empty(); ++i) {
        main = Tool("search --name '^Date Vog$'");  // an icon is not mapped: no --onlyvisible
        if (main.empty()) std::this_thread::sleep_for(50ms);
    }
    main = main.substr(0, main.find('\n'));
    ASSERT_FALSE(main.empty()) << "no main window \"Date Vog\"";
    std::string state;
    for (int i = 0; i < 100 && state.find("Iconic") == std::string::npos; ++i) {
        state = Properties(main, "WM_STATE");
        std::this_thread::sleep_for(50ms);
    }
    EXPECT_NE(state.find("window state: Iconic"), std::string::npos) << state;
    EXPECT_NE(Tool("getwindowfocus").substr(0, main.size()), main) << "an icon takes no focus";

    // Restored as a user would (the window manager activates it): shown, and its bar works.
    Do("windowactivate --sync " + main);
    ASSERT_TRUE(WaitLine("main shown"));
    EXPECT_NE(Properties(main, "WM_STATE").find("window state: Normal"), std::string::npos);
    std::this_thread::sleep_for(500ms);  // the window manager's restore animation
    const Geometry m = GeometryOf(main);
    std::vector<Geometry> bar;
    {
        const Shot shot(Screenshot("vog-restored.png"));
        ASSERT_TRUE(shot.Ok());
        bar = shot.DarkRuns(Geometry{m.x, m.y + 2, m.width, kBarHeight - 4}, false, 4);
    }
    ASSERT_EQ(bar.size(), kBarEntries);
    const Geometry& date = bar[kDateEntry];
    Click(date.x + date.width / 2, m.y + kBarHeight / 2);
    EXPECT_FALSE(WaitPopup(m.y + kBarHeight - 2, 6).empty()) << "a click opens Date";
    Do("key Escape Escape");
    Do("key alt+j");  // Job!: chosen at once, and saved
    for (int i = 0; i < 100 && Read(ini).find("Task=Job") == std::string::npos; ++i)
        std::this_thread::sleep_for(50ms);
    EXPECT_NE(Read(ini).find("Task=Job"), std::string::npos) << Read(ini);
    Do("key alt+x");
    EXPECT_EQ(app->WaitExit(5s), 0);
}

// DLG_EDITDATE: 240x142 template units; its Help button at 166,114, 44x22; Cancel at 98,114.
constexpr int kEditorUnitsWide = 240, kEditorUnitsHigh = 142;
constexpr int kHelpButtonX = 166, kCancelButtonX = 98, kEditorButtonY = 114;
constexpr int kEditorButtonWide = 44, kEditorButtonHigh = 22;
constexpr std::uint32_t kLinkBlue = 0x0000A0;

TEST_F(VogSmokeTest, HelpOpensBesideTheEditorFollowsALinkByKeyboardAndClosesWithIt) {
    PrepareHome();
    fs::copy_file(fs::path(VOG_SOURCE) / "resources" / "vog.hlp", dir / "home" / "vog.hlp",
                  fs::copy_options::skip_existing);
    Start(VOG_PROGRAM, {"LC_ALL=C", kClock});
    const std::string main = WaitWindow("Date Vog");
    ASSERT_FALSE(main.empty());
    ASSERT_TRUE(WaitLine("main shown"));
    Do("windowfocus --sync " + main);
    Do("key F2");
    ASSERT_TRUE(WaitLine("open DLG_EDITDATE \"Add / Edit  Event\""));
    const std::string editor = WaitWindow("Add / Edit  Event");
    ASSERT_FALSE(editor.empty());
    const Geometry e = GeometryOf(editor);
    auto button = [&](int unitsX) {
        return Geometry{
            e.x + (unitsX + kEditorButtonWide / 2) * e.width / kEditorUnitsWide,
            e.y + (kEditorButtonY + kEditorButtonHigh / 2) * e.height / kEditorUnitsHigh, 0, 0};
    };
    const Geometry help = button(kHelpButtonX);
    Click(help.x, help.y);
    ASSERT_TRUE(WaitLine("help key \"Add Event\""));
    const std::string viewer = WaitWindow("Date Vog Help");
    ASSERT_FALSE(viewer.empty()) << "no help window appeared";
    const Geometry v = GeometryOf(viewer);
    EXPECT_TRUE(v.x >= e.x + e.width || v.x + v.width <= e.x)
        << "the help stands beside the dialog";
    const Geometry title{v.x + 10, v.y + 40, v.width - 40, 24};
    int topicDark = 0;
    {
        const Shot shot(Screenshot("vog-help-add-event.png"));
        ASSERT_TRUE(shot.Ok());
        const Geometry page{v.x + 8, v.y + 40, v.width - 30, v.height - 50};
        EXPECT_GT(shot.Count(page, kWhite), page.width * page.height / 2) << "a white page";
        topicDark = shot.CountDark(title);
        EXPECT_GT(topicDark, 200) << "the title \"Adding an event\"";
    }
    // By keyboard: into the page, Tab to the first link, Enter follows it, Backspace comes back.
    Do("windowfocus --sync " + viewer);
    Do("key Tab");
    {
        const Shot shot(Screenshot("vog-help-focused-link.png"));
        ASSERT_TRUE(shot.Ok());
        const Geometry page{v.x + 8, v.y + 40, v.width - 30, v.height - 50};
        EXPECT_GT(shot.Count(page, kLinkBlue), 30) << "the first link, scrolled into view";
    }
    Do("key Return");
    int linkedDark = 0;
    {
        const Shot shot(Screenshot("vog-help-link.png"));
        ASSERT_TRUE(shot.Ok());
        linkedDark = shot.CountDark(title);
    }
    EXPECT_NE(linkedDark, topicDark) << "another topic's title";
    Do("key BackSpace");
    {
        const Shot shot(Screenshot("vog-help-back.png"));
        ASSERT_TRUE(shot.Ok());
        EXPECT_EQ(shot.CountDark(title), topicDark) << "back at \"Adding an event\"";
    }
    // Cancel in the editor closes the dialog and the help with it.
    Do("windowfocus --sync " + editor);
    const Geometry cancel = button(kCancelButtonX);
    Click(cancel.x, cancel.y);
    ASSERT_TRUE(WaitLine("close DLG_EDITDATE 0"));
    EXPECT_TRUE(WaitLine("help quit"));
    std::string gone = viewer;
    for (int i = 0; i < 40 && !gone.empty(); ++i) {
        gone = Tool("search --onlyvisible --name '^Date Vog Help$'");
        if (!gone.empty()) std::this_thread::sleep_for(50ms);
    }
    EXPECT_TRUE(gone.empty()) << "the help window closed with the dialog";
    // Help! from the main window: the contents.
    // The main window takes the keyboard back once the dialog is gone; on a loaded machine that
    // can take a moment, so the key is sent again until it arrives.
    bool index = false;
    for (int attempt = 0; attempt < 3 && !index; ++attempt) {
        Do("windowfocus --sync " + main);
        Do("key F1");
        index = WaitLine("help index");
    }
    ASSERT_TRUE(index);
    const std::string contents = WaitWindow("Date Vog Help");
    ASSERT_FALSE(contents.empty());
    {
        const Shot shot(Screenshot("vog-help-contents.png"));
        ASSERT_TRUE(shot.Ok());
    }
    Do("windowfocus --sync " + main);
    Do("key alt+x");
    EXPECT_EQ(app->WaitExit(5s), 0);
}

// A client record of 348 bytes: name, description, type, in-use word, job number, start date,
// rate, the has-program word, program, command line and directory at their fixed offsets.
std::string ClientRecordBytes(const std::string& name, std::int16_t jobNumber) {
    std::string r(348, '\0');
    auto put16 = [&](std::size_t at, int v) {
        r[at] = static_cast<char>(v & 0xFF);
        r[at + 1] = static_cast<char>((v >> 8) & 0xFF);
    };
    r.replace(0, name.size(), name);
    if (jobNumber == 0) return r;  // the header: its name is the format version
    r.replace(80, 7, "Project");
    put16(111, 2);  // a project
    put16(113, 1);  // in use
    put16(115, jobNumber);
    put16(119, 1994);
    r[121] = r[122] = 3;
    r.replace(123, 5, "10.00");
    put16(134, 1);  // has a program, not chosen yet
    return r;
}

// FILEOPEN: 280x172 template units; its file list at 8,32, 130x84.
constexpr int kOpenUnitsWide = 280, kOpenUnitsHigh = 172;
constexpr int kFileListX = 8, kFileListY = 32;
// DLG_ASSOCIATED: 340x150 units; "Add/Change Association" at 40,98, 120x12.
constexpr int kAssocUnitsWide = 340, kAssocUnitsHigh = 150;
constexpr int kAddRadioX = 40 + 20, kAddRadioY = 98 + 6;

// The program of the logged-on client chosen in the real file-open dialog: a directory typed
// and entered with Enter, ".." taken from the directory list by keyboard, the file double
// clicked with the mouse, and the chosen path started.
TEST_F(VogSmokeTest, AssociatedProgramChosenInTheFileOpenDialogByKeyboardAndMouse) {
    PrepareHome();
    // The program path is at most 79 characters: the programs live in a short directory.
    const fs::path bin = fs::temp_directory_path() / ("vogs-" + std::to_string(::getpid()));
    fs::remove_all(bin);
    fs::create_directories(bin / "sub");
    for (const fs::path& file : {bin / "pick.exe", bin / "sub" / "decoy.exe"}) {
        std::ofstream(file) << "#!/bin/sh\nexit 0\n";
        fs::permissions(file, fs::perms::owner_all);
    }
    struct Cleanup {  // NOLINT(cppcoreguidelines-special-member-functions): never copied
        fs::path path;
        ~Cleanup() { fs::remove_all(path); }
    } cleanup{bin};
    const fs::path home = dir / "home";
    std::ofstream(home / "vog.cli", std::ios::binary)
        << ClientRecordBytes("8", 0) << ClientRecordBytes("Site", 1);
    std::string ini = Read(home / "vog.ini");
    const auto task = ini.find("Task=Vog");
    ASSERT_NE(task, std::string::npos) << ini;
    ini.replace(task, 8, "Task=Job");
    std::ofstream(home / "vog.ini", std::ios::binary) << ini << "LastClientNumber=1\n";

    auto count = [&](const std::string& wanted) {
        const std::vector<std::string> t = Transcript();
        return std::count(t.begin(), t.end(), wanted);
    };
    // Keys for a window that may not have the keyboard yet on a loaded machine: sent again
    // until the transcript shows the line they lead to.
    auto keysUntil = [&](const std::string& window, const std::string& keys,
                         const std::string& wanted, long times = 1) {
        for (int attempt = 0; attempt < 4; ++attempt) {
            Do("windowfocus --sync " + window);
            Do("key " + keys);
            for (int i = 0; i < 40 && count(wanted) < times; ++i) std::this_thread::sleep_for(50ms);
            if (count(wanted) >= times) return true;
        }
        return false;
    };

    Start(VOG_PROGRAM, {"LC_ALL=C", kClock});
    ASSERT_TRUE(WaitLine("open DLG_TASK \"Site\""));
    const std::string logOn = WaitWindow("Site");
    ASSERT_FALSE(logOn.empty());
    ASSERT_TRUE(keysUntil(logOn, "Return", "close DLG_TASK 1"));
    ASSERT_TRUE(WaitLine("main shown"));
    const std::string main = WaitWindow("Date Vog");
    ASSERT_FALSE(main.empty());

    // Work > Project > Associated File from the keyboard; Add/Change with the mouse.
    ASSERT_TRUE(keysUntil(main, "alt+w p a", "open DLG_ASSOCIATED \"Associated File\""));
    const std::string assoc = WaitWindow("Associated File");
    ASSERT_FALSE(assoc.empty());
    const Geometry a = GeometryOf(assoc);
    Click(a.x + kAddRadioX * a.width / kAssocUnitsWide,
          a.y + kAddRadioY * a.height / kAssocUnitsHigh);
    ASSERT_TRUE(WaitLine("open FILEOPEN \"Associate File To Site\""));
    const std::string open = WaitWindow("Associate File To Site");
    ASSERT_FALSE(open.empty());
    {
        const Shot shot(Screenshot("vog-fileopen.png"));
        ASSERT_TRUE(shot.Ok());
    }

    // A directory typed over the pattern and entered with Enter, then ".." chosen in the
    // directory list with the arrows and entered with Enter.
    Do("windowfocus --sync " + open);
    Do("key End");
    Do("key --repeat 12 BackSpace");
    Do("type --delay 20 '" + (bin / "sub").string() + "'");
    Do("key Return");
    {
        const Shot shot(Screenshot("vog-fileopen-sub.png"));
        ASSERT_TRUE(shot.Ok());
    }
    Do("key Tab Tab Home Return");
    const Geometry o = GeometryOf(open);
    {
        const Shot shot(Screenshot("vog-fileopen-up.png"));
        ASSERT_TRUE(shot.Ok());
    }
    // The first file of the list double-clicked: the file of the directory above.
    const int fileX = o.x + (kFileListX + 30) * o.width / kOpenUnitsWide;
    const int fileY = o.y + kFileListY * o.height / kOpenUnitsHigh + 8;
    Do("mousemove --sync " + std::to_string(fileX) + " " + std::to_string(fileY));
    Do("click --repeat 2 --delay 80 1");
    ASSERT_TRUE(WaitLine("close FILEOPEN 1")) << "the double click confirms the file";

    // The command line and the directory with Enter, then OK: the chosen program starts.
    ASSERT_TRUE(WaitLine("open DLG_COMMANDS \"Site\""));
    const std::string commands = WaitWindow("Site");
    ASSERT_FALSE(commands.empty());
    Do("windowfocus --sync " + commands);
    Do("type one");
    {
        const Shot shot(Screenshot("vog-commands.png"));
        ASSERT_TRUE(shot.Ok());
    }
    ASSERT_TRUE(keysUntil(commands, "Return", "open DLG_COMMANDS \"Site\"", 2));
    std::this_thread::sleep_for(300ms);  // the command-line dialog's window going
    const std::string directory = WaitWindow("Site");
    ASSERT_FALSE(directory.empty());
    ASSERT_TRUE(keysUntil(directory, "Return", "close DLG_COMMANDS 1", 2));
    {
        const Shot shot(Screenshot("vog-associated.png"));
        ASSERT_TRUE(shot.Ok());
    }
    const std::string program = (bin / "pick.exe").string();
    EXPECT_TRUE(keysUntil(assoc, "Return", "run \"" + program + " one\"")) << [&] {
        std::string all;
        for (const auto& l : Transcript()) all += l + "\n";
        return all;
    }();
    const std::string stored = Read(home / "vog.cli");
    ASSERT_EQ(stored.size(), 2U * 348);
    EXPECT_EQ(stored.substr(348 + 136, program.size() + 1), program + '\0');
}

// The keyboard goes where the user expects, with a window manager or none: when the help
// window closes the main window has it again, and a click on the main window takes it from the
// help. No window is focused by hand after the start.
class KeyboardAfterHelp : public VogSmokeTest {
  protected:
    void Run();
};

TEST_F(KeyboardAfterHelp, WithoutAWindowManager) {
    Run();
}

TEST_F(KeyboardAfterHelp, WithAWindowManager) {
    if (!StartWindowManager()) GTEST_SKIP() << "openbox is not installed";
    Run();
}

void KeyboardAfterHelp::Run() {
    PrepareHome();
    fs::copy_file(fs::path(VOG_SOURCE) / "resources" / "vog.hlp", dir / "home" / "vog.hlp",
                  fs::copy_options::skip_existing);
    Start(VOG_PROGRAM, {"LC_ALL=C", kClock});
    const std::string main = WaitWindow("Date Vog");
    ASSERT_FALSE(main.empty());
    ASSERT_TRUE(WaitLine("main shown"));
    Do("windowfocus --sync " + main);
    const auto addEventOpens = [&](const char* why) {
        Do("key F2");
        ASSERT_TRUE(WaitLine("open DLG_EDITDATE \"Add / Edit  Event\"")) << why;
        ASSERT_FALSE(WaitWindow("Add / Edit  Event").empty());
        std::this_thread::sleep_for(300ms);  // the dialog is mapped
        Do("key Escape");
        ASSERT_TRUE(WaitLine("close DLG_EDITDATE 0")) << "the dialog did not get the keyboard";
        std::this_thread::sleep_for(300ms);
    };
    Do("key F1");
    ASSERT_TRUE(WaitLine("help index"));
    ASSERT_FALSE(WaitWindow("Date Vog Help").empty());
    std::this_thread::sleep_for(300ms);
    Do("key Escape");  // the help has the keyboard and closes
    std::this_thread::sleep_for(300ms);
    Screenshot("vog-nowm-after-help.png");
    addEventOpens("the main window did not get the keyboard back when the help closed");

    Do("key F1");
    ASSERT_TRUE(WaitLine("help index"));
    const std::string viewer = WaitWindow("Date Vog Help");
    ASSERT_FALSE(viewer.empty());
    std::this_thread::sleep_for(300ms);
    const Geometry m = GeometryOf(main);
    Click(m.x + m.width / 2, m.y + m.height - 4);
    std::this_thread::sleep_for(300ms);
    addEventOpens("a click on the main window did not give it the keyboard");
    Do("key alt+x");
    EXPECT_EQ(app->WaitExit(5s), 0);
}

// Every window on the screen, dialogs too, carries the program's icon for the desktop.
TEST_F(VogSmokeTest, EveryWindowCarriesTheProgramsIcon) {
    PrepareHome();
    Start(VOG_PROGRAM, {"LC_ALL=C", kClock});
    const std::string main = WaitWindow("Date Vog");
    ASSERT_FALSE(main.empty());
    ASSERT_TRUE(WaitLine("main shown"));
    EXPECT_NE(Properties(main, "_NET_WM_ICON").find("Icon (32 x 32)"), std::string::npos);
    Do("windowfocus --sync " + main);
    Do("key F2");
    ASSERT_TRUE(WaitLine("open DLG_EDITDATE \"Add / Edit  Event\""));
    const std::string editor = WaitWindow("Add / Edit  Event");
    ASSERT_FALSE(editor.empty());
    EXPECT_NE(Properties(editor, "_NET_WM_ICON").find("Icon (32 x 32)"), std::string::npos);
    Do("key Escape");
    ASSERT_TRUE(WaitLine("close DLG_EDITDATE 0"));
    Do("key alt+x");
    EXPECT_EQ(app->WaitExit(5s), 0);
}

// With no window manager every window shows its caption, drawn by the program: the main
// window's and, over it, "Delete Weekly+ Event" (which only its caption tells from the editor),
// and the dialog moves when its caption is dragged.
TEST_F(VogSmokeTest, WithoutAWindowManagerCaptionsTellTheDialogsApart) {
    PrepareHome();
    {
        const fs::path script = dir / "weekly.vog";
        std::ofstream(script) << "key F3\ntype NOTICE \"Choir practice\"\npress OK\npress Cancel\n"
                                 "key Alt+x\n";
        Process add({VOG_PROGRAM},
                    {"VOG_BACKEND=headless", "VOG_HOME=" + (dir / "home").string(),
                     "VOG_SCRIPT=" + script.string(), "VOG_TRANSCRIPT=" + (dir / "weekly").string(),
                     "LC_ALL=C", kClock});
        ASSERT_TRUE(add.Started());
        ASSERT_EQ(add.WaitExit(20s), 0) << Read(dir / "weekly");
    }
    Start(VOG_PROGRAM, {"LC_ALL=C", kClock});
    const std::string main = WaitWindow("Date Vog");
    ASSERT_FALSE(main.empty());
    ASSERT_TRUE(WaitLine("main shown"));
    const Geometry whole = WholeOf(main);
    const Geometry pixels = GeometryOf(main);
    EXPECT_EQ(pixels.y - whole.y, kDrawnFrame + kDrawnCaption) << "a caption above the bar";
    Do("windowfocus --sync " + main);
    Do("key alt+f w d");
    ASSERT_TRUE(WaitLine("open DLG_LISTWEEKLY \"Delete Weekly+\""));
    std::this_thread::sleep_for(300ms);
    Do("key Down");  // choosing the line opens it
    ASSERT_TRUE(WaitLine("open DLG_WEEKLY \"Delete Weekly+ Event\""));
    const std::string dialog = WaitWindow("Delete Weekly. Event");  // "." for the "+"
    ASSERT_FALSE(dialog.empty());
    std::this_thread::sleep_for(300ms);
    const Geometry d = WholeOf(dialog);
    const Geometry bar{d.x + kDrawnFrame + kDrawnCaption, d.y + kDrawnFrame,
                       d.width - 2 * kDrawnFrame - kDrawnCaption, kDrawnCaption - 1};
    const Geometry mainBar{whole.x + kDrawnFrame + kDrawnCaption, whole.y + kDrawnFrame,
                           whole.width - 2 * kDrawnFrame - kDrawnCaption, kDrawnCaption - 1};
    {
        const Shot shot(Screenshot("vog-caption-delete-weekly.png"));
        ASSERT_TRUE(shot.Ok());
        EXPECT_GT(shot.Count(bar, kHighlight), bar.width * bar.height * 3 / 4) << "active";
        EXPECT_GT(shot.Count(bar, kWhite), 100) << "its caption text";
        EXPECT_GT(shot.Count(mainBar, kWhite), mainBar.width * mainBar.height * 3 / 4)
            << "the main window's caption is inactive under the dialog";
        EXPECT_GT(shot.CountDark(mainBar), 40) << "and reads \"Date Vog\"";
    }
    const int grabX = bar.x + bar.width / 2;
    const int grabY = bar.y + bar.height / 2;
    Do("mousemove --sync " + std::to_string(grabX) + " " + std::to_string(grabY) +
       " sleep 0.1 mousedown 1 sleep 0.1 mousemove --sync " + std::to_string(grabX + 60) + " " +
       std::to_string(grabY + 40) + " sleep 0.1 mouseup 1");
    std::this_thread::sleep_for(300ms);
    const Geometry moved = WholeOf(dialog);
    EXPECT_EQ(moved.x, d.x + 60);
    EXPECT_EQ(moved.y, d.y + 40);
    Screenshot("vog-caption-moved.png");
    Do("key Escape");
    ASSERT_TRUE(WaitLine("close DLG_WEEKLY 0"));
    Do("key Escape");
    Do("key alt+x");
    EXPECT_EQ(app->WaitExit(5s), 0) << Read(dir / "transcript");
}

}  // namespace
}  // namespace smoke
