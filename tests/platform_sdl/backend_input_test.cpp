// The interactive backend on SDL's invisible driver: SDL events pushed in, the messages the
// program would get checked on the queue and at the window procedure.
#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/backend/headless/headless_backend.h"
#include "platform/backend/sdl/sdl_backend.h"
#include "platform/core/windows.h"
#include "platform/platform.h"
#include "platform/system/clock.h"
#include "platform/system/trace.h"

namespace {

// Feeds made-up SDL events to the interactive backend and checks the Windows messages that come
// out. Key, Text and Button push events; Pump lets the backend translate them and returns what it
// posted to the message queue. Menu notifications do not pass through that queue but go straight
// to the window procedure, which records them in Sent(). A test therefore looks in two places: the
// result of Pump for input and commands, Sent() for the progress of a menu. The windows, their
// menu and the backend are set up afresh for each test.
constexpr UINT kOpen = 11;
constexpr UINT kGrayed = 12;
constexpr UINT kExit = 13;
constexpr UINT kHelp = 20;
constexpr int kChildId = 7;

// The window procedure is a plain function with no access to the fixture, so the record is static.
// It lasts from test to test, which is why SetUp clears it.
std::vector<MSG>& Sent() {
    static std::vector<MSG> sent;
    return sent;
}

// Keeps the three menu notifications and answers them with 0. Everything else gets the default
// handling, on which the Alt mnemonic test relies to open the menu.
LRESULT RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITMENU || message == WM_INITMENUPOPUP || message == WM_MENUSELECT) {
        Sent().push_back(MSG{hwnd, message, wParam, lParam, 0, {}});
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Sets up a main window with a menu bar and one child at 30,40 of size 50 by 20. SDL counts from
// the top of the whole window, bar included, while client coordinates start below the bar. A point
// at client height y is thus pushed as kBar + y.
class SdlBackendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // SDL reads this variable when its video part starts, so it must be set before the backend
        // is made.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        platform::StartForTests();
        std::string whyNot;
        auto backend = platform::sdl::MakeSdlBackend(&whyNot, true);
        // Skipping leaves SetUp at once and the test body does not run, but TearDown still does.
        if (!backend) GTEST_SKIP() << "no SDL video: " << whyNot;
        platform::core::SetBackend(std::move(backend));
        Sent().clear();
        // Both classes share the procedure and differ in CS_DBLCLKS alone, which the child's class
        // needs to receive double clicks.
        for (const char* name : {"recording", "clicky"}) {
            WNDCLASS wc;
            wc.lpfnWndProc = RecordingProc;
            wc.lpszClassName = name;
            wc.style = std::string(name) == "clicky" ? CS_DBLCLKS : 0;
            RegisterClass(&wc);
        }
        HMENU bar = CreateMenu();
        // The popup's positions are Open, Grayed, separator, Exit; the keyboard test counts its
        // steps by this order.
        HMENU file = CreatePopupMenu();
        AppendMenu(file, MF_STRING, kOpen, "&Open\tF2");
        AppendMenu(file, MF_STRING | MF_GRAYED, kGrayed, "&Grayed");
        AppendMenu(file, MF_SEPARATOR, 0, nullptr);
        AppendMenu(file, MF_STRING, kExit, "E&xit");
        AppendMenu(bar, MF_POPUP, reinterpret_cast<std::uintptr_t>(file), "&File");
        AppendMenu(bar, MF_STRING, kHelp, "&Help");
        main = CreateWindow("recording", "Main", WS_OVERLAPPEDWINDOW, 50, 50, 300, 200, nullptr,
                            bar, nullptr, nullptr);
        // For a child window the menu argument carries the control id instead of a menu.
        child = CreateWindow("clicky", "", WS_CHILD | WS_VISIBLE, 30, 40, 50, 20, main,
                             reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(kChildId)),
                             nullptr, nullptr);
        ShowWindow(main, SW_SHOWNORMAL);
        sdlMain = SDL_GetWindowID(SDL_GetWindowFromID(FirstWindowId()));
        // Throws away the messages from creating and showing the windows, so that a test sees only
        // those it causes.
        Drain();
    }
    // The headless backend is put in place before the reset, so the reset no longer works on the
    // SDL one. The variable is removed so that later tests in the same process do not inherit it.
    void TearDown() override {
        platform::core::SetBackend(platform::headless::MakeHeadlessBackend());
        platform::ResetForTests();
        unsetenv("SDL_VIDEODRIVER");
    }

    // Tries the ids from 1 upwards and takes the first that belongs to a window. The main window
    // is the only top-level one, so that is the one found. The result 0 means none, as SDL gives
    // no window that id.
    static Uint32 FirstWindowId() {
        for (Uint32 id = 1; id < 64; ++id) {
            if (SDL_GetWindowFromID(id)) return id;
        }
        return 0;
    }

    // Lets the backend take what was pushed; returns the messages it posted.
    static std::vector<MSG> Pump() {
        platform::core::CurrentBackend().WaitForInput(platform::clock::NowMs());
        return Drain();
    }
    // Empties the queue and returns the messages without dispatching them, so they do not reach a
    // window unless the test dispatches them itself. WM_PAINT is the exception: it keeps coming
    // back until the window has painted, and without the dispatch this loop would not end.
    static std::vector<MSG> Drain() {
        std::vector<MSG> posted;
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message != WM_PAINT) posted.push_back(msg);
            if (msg.message == WM_PAINT) DispatchMessage(&msg);
        }
        return posted;
    }

    // Pushes key down, the text if there is one, then key up, the order in which SDL reports a
    // real keystroke. The same event is reused, so the key up carries the same key and modifiers.
    void Key(SDL_Keycode key, Uint16 mod, const char* text = nullptr) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = sdlMain;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
        if (text) Text(text);
        e.type = SDL_KEYUP;
        SDL_PushEvent(&e);
    }
    // Takes UTF-8. The event has a fixed buffer, 32 bytes in SDL 2 with the closing zero, and
    // longer text is cut without an error; the longest used here is 23 bytes.
    void Text(const char* text) const {
        SDL_Event t{};
        t.type = SDL_TEXTINPUT;
        t.text.windowID = sdlMain;
        SDL_strlcpy(t.text.text, text, sizeof t.text.text);
        SDL_PushEvent(&t);
    }
    // The position is in SDL's window coordinates. SDL marks the second press of a double click by
    // setting clicks to 2.
    void Button(Uint32 type, int x, int y, Uint8 clicks = 1) const {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = sdlMain;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.clicks = clicks;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    void Click(int x, int y) {
        Button(SDL_MOUSEBUTTONDOWN, x, y);
        Button(SDL_MOUSEBUTTONUP, x, y);
    }
    static std::vector<MSG> Only(const std::vector<MSG>& all, UINT message) {
        std::vector<MSG> out;
        for (const MSG& m : all) {
            if (m.message == message) out.push_back(m);
        }
        return out;
    }

    HWND main = nullptr;
    HWND child = nullptr;
    Uint32 sdlMain = 0;
    static constexpr int kBar = 20;  // SM_CYMENU
};

TEST_F(SdlBackendTest, AltXTravelsAsOneSystemKeyWithItsCharacter) {
    Key(SDLK_x, KMOD_LALT, "x");
    const auto posted = Pump();
    const auto down = Only(posted, WM_SYSKEYDOWN);
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].wParam, static_cast<WPARAM>('X'));
    EXPECT_NE(down[0].lParam & KF_ALTDOWN, 0);
    // The character travels in bits 16 to 23 of the key message, so the text input that follows
    // must be swallowed.
    EXPECT_EQ((down[0].lParam >> 16) & 0xFF, 'x');
    EXPECT_TRUE(Only(posted, WM_CHAR).empty()) << "the text input must not type a second x";
    EXPECT_EQ(Only(posted, WM_SYSKEYUP).size(), 1u);
}

TEST_F(SdlBackendTest, TypedCharactersAreWindows1252AndTheOthersTheirCodePoints) {
    Key(SDLK_e, 0, "\xC3\xA9");    // é on its key
    Text("\xE2\x82\xAC\xD0\xB6");  // € and a Cyrillic letter, composed
    const auto posted = Pump();
    const auto down = Only(posted, WM_KEYDOWN);
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].wParam, static_cast<WPARAM>('E'));
    // The é goes with its key message, so it is absent from the WM_CHAR messages counted below;
    // the one found there is the euro sign.
    EXPECT_EQ((down[0].lParam >> 16) & 0xFF, 0xE9);
    const auto chars = Only(posted, WM_CHAR);
    ASSERT_EQ(chars.size(), 1u);
    EXPECT_EQ(chars[0].wParam, 0x80u);
    const auto others = Only(posted, WM_UNICHAR);
    ASSERT_EQ(others.size(), 1u);
    // The bytes D0 B6 decode to 0x436, which Windows-1252 lacks, so the character arrives as
    // WM_UNICHAR with its code point.
    EXPECT_EQ(others[0].wParam, 0x436u);
    // The focus is the main window itself: it has no focused child.
    EXPECT_EQ(down[0].hwnd, main);
}

// What an edit field stored in Windows-1252 makes of typed text: the characters 1252 cannot
// hold, on a key of their own or inside composed text, each beep and type nothing.
TEST_F(SdlBackendTest, AnEditFieldRefusesWhat1252CannotHoldWithABeep) {
    HWND edit = CreateWindow("EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 100, 40, 150, 20, main,
                             nullptr, nullptr, nullptr);
    SetFocus(edit);
    Drain();
    int beeps = 0;
    // The sink holds a reference to the local counter and must be removed before the test returns.
    platform::trace::SetSink([&](std::string_view line) { beeps += line == "beep"; });
    Text("Snow \xE2\x98\x83 smile \xF0\x9F\x98\x80 ok ");
    Key(SDLK_UNKNOWN, 0, "\xE2\x98\x83");  // a snowman key: its key message carries no character
    Text("\xC3\xA9\xE2\x82\xAC\xC3\x9F");  // é€ß
    // The field changes its text and beeps while handling the messages, so here they have to be
    // dispatched and not just collected.
    for (const MSG& m : Pump()) DispatchMessage(&m);
    platform::trace::SetSink(nullptr);
    std::array<char, 64> text{};
    GetWindowText(edit, text.data(), static_cast<int>(text.size()));
    // The spaces on either side of a refused character stay, which gives the double spaces.
    EXPECT_STREQ(text.data(), "Snow  smile  ok \xE9\x80\xDF");
    // One beep each for the snowman and the smiley in the text and for the snowman key. The smiley
    // takes four bytes in UTF-8 but counts once.
    EXPECT_EQ(beeps, 3);
}

TEST_F(SdlBackendTest, ClicksReachTheChildInItsOwnCoordinates) {
    // With the bar taken off, the point is 35,45 in the main window, and 5,5 in the child at
    // 30,40.
    Click(35, kBar + 45);
    auto posted = Pump();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].message, WM_LBUTTONDOWN);
    EXPECT_EQ(posted[0].hwnd, child);
    EXPECT_EQ(LOWORD(static_cast<std::uintptr_t>(posted[0].lParam)), 5);
    EXPECT_EQ(HIWORD(static_cast<std::uintptr_t>(posted[0].lParam)), 5);
    EXPECT_EQ(posted[1].message, WM_LBUTTONUP);
    EXPECT_EQ(posted[1].hwnd, child);

    // The second click of a double click, for a class that asked for it.
    Button(SDL_MOUSEBUTTONDOWN, 36, kBar + 46, 2);
    Button(SDL_MOUSEBUTTONUP, 36, kBar + 46, 2);
    posted = Pump();
    ASSERT_FALSE(posted.empty());
    EXPECT_EQ(posted[0].message, WM_LBUTTONDBLCLK);

    // Outside the child: the main window, in its client coordinates.
    Click(200, kBar + 100);
    posted = Pump();
    ASSERT_FALSE(posted.empty());
    EXPECT_EQ(posted[0].hwnd, main);
    EXPECT_EQ(HIWORD(static_cast<std::uintptr_t>(posted[0].lParam)), 100);
}

TEST_F(SdlBackendTest, TheWheelReachesTheWindowUnderThePointer) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = sdlMain;
    e.wheel.y = -2;  // two notches towards the user
    e.wheel.mouseX = 35;
    e.wheel.mouseY = kBar + 45;
    SDL_PushEvent(&e);
    const auto wheel = Only(Pump(), WM_MOUSEWHEEL);
    ASSERT_EQ(wheel.size(), 1u);
    EXPECT_EQ(wheel[0].hwnd, child);
    // The high word is unsigned and has to be read as a short: two notches back give -240, stored
    // as 65296.
    EXPECT_EQ(static_cast<short>(HIWORD(wheel[0].wParam)), -2 * WHEEL_DELTA);
    EXPECT_EQ(LOWORD(static_cast<std::uintptr_t>(wheel[0].lParam)), 5);
}

TEST_F(SdlBackendTest, DisabledWindowsGetNoInput) {
    EnableWindow(child, FALSE);
    Click(35, kBar + 45);
    // The click is dropped altogether; it does not fall through to the main window behind the
    // child.
    EXPECT_TRUE(Pump().empty());
    EnableWindow(child, TRUE);
    // The child is enabled again, but a disabled parent must keep clicks from it as well.
    EnableWindow(main, FALSE);  // as under a modal dialog
    Click(35, kBar + 45);
    Click(10, 5);  // the bar
    Key(SDLK_a, 0, "a");
    const auto posted = Pump();
    EXPECT_TRUE(Only(posted, WM_LBUTTONDOWN).empty());
    EXPECT_TRUE(Sent().empty()) << "no menu opens over a disabled window";
}

TEST_F(SdlBackendTest, MenuByMouse) {
    Button(SDL_MOUSEBUTTONDOWN, 10, 5);
    Pump();
    // The first and last records are read below, so there must be at least two.
    ASSERT_GE(Sent().size(), 2u);
    EXPECT_EQ(Sent()[0].message, WM_INITMENU);
    EXPECT_EQ(Sent().back().message, WM_INITMENUPOPUP);
    EXPECT_EQ(Sent().back().wParam, reinterpret_cast<WPARAM>(GetSubMenu(GetMenu(main), 0)));
    // Let go on the first item of the popup, below the bar: it is chosen.
    Button(SDL_MOUSEBUTTONUP, 20, kBar + 6);
    const auto posted = Pump();
    const auto commands = Only(posted, WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(LOWORD(commands[0].wParam), kOpen);
    // A high word of 0 marks a command from a menu; an accelerator would give 1.
    EXPECT_EQ(HIWORD(commands[0].wParam), 0);
    bool selectedOpen = false;
    for (const MSG& m : Sent()) {
        if (m.message == WM_MENUSELECT && LOWORD(m.wParam) == kOpen) selectedOpen = true;
    }
    EXPECT_TRUE(selectedOpen) << "the program shows its help text from WM_MENUSELECT";
    EXPECT_EQ(Sent().back().message, WM_MENUSELECT);
    EXPECT_EQ(HIWORD(Sent().back().wParam), 0xFFFF) << "the menu's close is announced";
}

TEST_F(SdlBackendTest, MenuByKeyboardSkipsSeparatorsAndGrayedItemsDoNothing) {
    // Alt alone enters the bar; Down opens the popup at its first item.
    Key(SDLK_LALT, KMOD_LALT);
    Pump();
    Key(SDLK_DOWN, 0);
    Key(SDLK_DOWN, 0);  // the grayed item
    Key(SDLK_RETURN, 0);
    // Return on a grayed item sends no command and leaves the menu open, so the next Down goes on
    // from that item.
    EXPECT_TRUE(Only(Pump(), WM_COMMAND).empty());
    Key(SDLK_DOWN, 0);  // over the separator to Exit
    Key(SDLK_RETURN, 0);
    auto commands = Only(Pump(), WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(LOWORD(commands[0].wParam), kExit);

    // Keys that the menu took never reach the window.
    Key(SDLK_LALT, KMOD_LALT);
    Pump();
    Key(SDLK_RIGHT, 0);  // to the Help command on the bar
    Key(SDLK_RETURN, 0);
    const auto posted = Pump();
    commands = Only(posted, WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(LOWORD(commands[0].wParam), kHelp);
    EXPECT_TRUE(Only(posted, WM_KEYDOWN).empty());
}

TEST_F(SdlBackendTest, AltMnemonicOpensThePopupWhenNoAcceleratorTookIt) {
    Key(SDLK_f, KMOD_LALT, "f");
    // The program's loop: no accelerator, so the key is translated and dispatched.
    MSG msg;
    // Pump would take the messages off the queue without dispatching them, and here the popup
    // opens only in the course of the dispatch.
    platform::core::CurrentBackend().WaitForInput(platform::clock::NowMs());
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    ASSERT_FALSE(Sent().empty());
    EXPECT_EQ(Sent().back().message, WM_MENUSELECT);
    EXPECT_EQ(LOWORD(Sent().back().wParam), kOpen) << "the popup opens at its first item";
    // The open menu takes this key before it is posted, so Pump is enough and no Alt is needed.
    Key(SDLK_x, 0, "x");  // the popup's mnemonic for Exit
    const auto commands = Only(Pump(), WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(LOWORD(commands[0].wParam), kExit);
}

TEST_F(SdlBackendTest, TheScreenWindowFollowsTheWindowManager) {
    SDL_Window* w = SDL_GetWindowFromID(sdlMain);
    ASSERT_NE(w, nullptr);
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(w, &width, &height);
    RECT client;
    GetClientRect(main, &client);
    EXPECT_EQ(width, client.right);
    EXPECT_EQ(height, client.bottom + kBar);  // the menu bar is ours, inside the window
    // The title is kept in Windows-1252 and must be converted for SDL: E9 becomes C3 A9.
    SetWindowText(main, "Renamed \xE9");
    EXPECT_STREQ(SDL_GetWindowTitle(w), "Renamed \xC3\xA9");
    // The two flags make the call ignore the position and the order argument, so only the size
    // changes.
    SetWindowPos(main, nullptr, 0, 0, 320, 240, SWP_NOMOVE | SWP_NOZORDER);
    SDL_GetWindowSize(w, &width, &height);
    GetClientRect(main, &client);
    EXPECT_EQ(width, client.right);
}

}  // namespace
