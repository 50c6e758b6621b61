// The help viewer behind WinHelp: one top-level window beside the program's windows, showing a
// topic of the help file with its headings, wrapped paragraphs and links, with Contents, Back
// and a keyword search. It never blocks the program: it is modeless and owned by no window.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/controls/classes.h"
#include "platform/controls/controls.h"
#include "platform/controls/gdi_tools.h"
#include "platform/controls/message_table.h"
#include "platform/core/dialog.h"
#include "platform/core/windows.h"
#include "platform/help/help_document.h"
#include "platform/help/help_layout.h"
#include "platform/system/help_viewer.h"
#include "platform/system/trace.h"

namespace platform::controls {

namespace {

using help::Document;
using help::Layout;
using help::TextStyle;
using help::Topic;

// Control numbers (also what `show` names them by).
constexpr int kContentsButton = 101;
constexpr int kBackButton = 102;
constexpr int kSearchEdit = 103;
constexpr int kSearchButton = 104;
constexpr int kTopicView = 105;

// Pixels of the window's layout.
constexpr int kClientWidth = 460;     // when the screen has room for it beside the program
constexpr int kMinClientWidth = 360;  // narrower, the page would read as a column of words
constexpr int kClientHeight = 420;
constexpr int kGap = 6;
constexpr int kButtonWidth = 76;
constexpr int kButtonHeight = 24;
constexpr int kLinkColor = RGB(0, 0, 160);
constexpr int kScrollStep = 3;  // lines a wheel notch scrolls
constexpr int kBarWidth = 12;   // the scroll bar at the view's right edge
// Load reads up to one byte past this limit of 4 MiB, which tells a file of exactly that size from
// a larger one.
constexpr std::size_t kLargestHelpFile = 4u << 20;
constexpr char kViewerTitle[] = "Help";
constexpr char kViewerName[] = "HELP";  // how `show` names the window
constexpr char kTopicViewClass[] = "HelpTopicView";

HFONT MakeFont(int height, bool bold, bool underline);

// The viewer's fonts, made with its window and deleted with it.
struct Fonts {
    // A negative height asks GDI for a character height in pixels instead of a cell height. The
    // link font shares the body's height and weight and adds an underline.
    GdiObject body{MakeFont(-13, false, false)};
    GdiObject title{MakeFont(-18, true, false)};
    GdiObject subheading{MakeFont(-14, true, false)};
    GdiObject link{MakeFont(-13, false, true)};
};

// State shared by the dialog procedure, the topic view and the help call. Closing the window
// clears `window` and `fonts`; the document, page and history stay until a later call replaces or
// clears them.
struct Viewer {
    HWND window = nullptr;
    std::unique_ptr<Fonts> fonts;  // while the window exists
    std::string file;
    // Empty after a failed Load; ShowKeyword then puts `problem` on the page instead of a topic.
    std::optional<Document> document;
    std::string problem;         // why the file could not be read
    // A copy of the topic rather than a pointer into `document`, so Load can drop the document
    // while the old page is still held here.
    Topic page;                  // what is shown
    std::vector<Topic> history;  // pages before it, for Back
    Layout layout;
    // The text width `layout` was made for. -1 marks the layout as stale, and the next
    // EnsureLayout makes it again.
    int layoutWidth = -1;
    // Pixels of the page hidden above the view's top edge.
    int scroll = 0;
    // Index into `layout.links`, or -1 for none. It has a meaning just for the current page, so
    // Show resets it.
    int focusedLink = -1;
    bool viewFocused = false;
    // Open sets this before it creates the dialog, because BuildControls reads it to place the
    // controls.
    int clientWidth = kClientWidth;
};

Viewer& V() {
    static Viewer viewer;
    return viewer;
}

// ---- The help file --------------------------------------------------------------------------

Topic MessagePage(const std::string& title, const std::string& text) {
    Topic topic;
    topic.title = title;
    // The second string of a run is the keyword it links to; the runs of this page carry none.
    topic.blocks.push_back({help::BlockKind::Title, {{title, ""}}});
    topic.blocks.push_back({help::BlockKind::Paragraph, {{text, ""}}});
    return topic;
}

// Replaces the document with the one in `path`. The old document and message are dropped first, so
// each early return leaves `document` empty and `problem` filled, while success leaves `problem`
// empty.
void Load(const std::string& path) {
    Viewer& v = V();
    v.file = path;
    v.document.reset();
    v.problem.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        v.problem = "The help file " + path + " cannot be opened.";
        return;
    }
    std::string text;
    // One byte more than the limit: a file of 4194304 bytes leaves the last byte unused and
    // passes, while a longer one fills the buffer and is refused below without being read whole.
    text.resize(kLargestHelpFile + 1);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    // A file shorter than the buffer ends the read with the eof and fail bits set, which is the
    // normal case here. bad() is tested because it reports a real read error.
    if (in.bad()) {
        v.problem = "The help file " + path + " cannot be read.";
        return;
    }
    if (text.size() > kLargestHelpFile) {
        v.problem = "The help file " + path + " is too large to be a help file.";
        return;
    }
    help::ParseResult parsed = help::ParseHelp(text);
    if (!parsed.document) {
        const std::string where =
            parsed.error.line > 0 ? " (line " + std::to_string(parsed.error.line) + ")" : "";
        v.problem =
            "The help file " + path + " is damaged" + where + ": " + parsed.error.message + ".";
        return;
    }
    v.document = std::move(parsed.document);
}

std::string Caption() {
    const Viewer& v = V();
    return v.document ? v.document->title : std::string(kViewerTitle);
}

// Lists the topics the document's search finds, or offers a link to the contents when there are
// none. It dereferences the document, so the caller must first check that one is loaded, as Search
// does.
Topic SearchPage(const std::string& text) {
    const Viewer& v = V();
    Topic page;
    page.title = "Search";
    page.blocks.push_back({help::BlockKind::Title, {{"Search for \"" + text + "\"", ""}}});
    const auto found = v.document->Search(text);
    if (found.empty()) {
        page.blocks.push_back(
            {help::BlockKind::Paragraph,
             {{"No topic matches \"" + text + "\". Try a shorter word, or see ", ""},
              {"the contents", v.document->contents},
              {".", ""}}});
    }
    for (const Topic* topic : found) {
        // The title links to the topic's first keyword, which FollowLink later looks up through
        // ShowKeyword.
        page.blocks.push_back({help::BlockKind::Item, {{topic->title, topic->keywords.front()}}});
    }
    return page;
}

// ---- Showing pages --------------------------------------------------------------------------

HWND View() {
    return V().window ? GetDlgItem(V().window, kTopicView) : nullptr;
}

// Makes `page` the current one and, with `remember`, moves the page being left to the history.
// Back passes false, because pushing the page it leaves would make two pages alternate forever.
void Show(Topic page, bool remember) {
    Viewer& v = V();
    // A page without blocks is the blank one ShowHelp starts from, so it does not become a step
    // for Back.
    if (remember && !v.page.blocks.empty()) v.history.push_back(std::move(v.page));
    v.page = std::move(page);
    // The layout and its link numbers still belong to the old page. The stale mark puts off the
    // new layout until the view needs it, and the old focus index could lie beyond the new page's
    // links.
    v.layoutWidth = -1;
    v.scroll = 0;
    v.focusedLink = -1;
    if (v.window) {
        EnableWindow(GetDlgItem(v.window, kBackButton), v.history.empty() ? FALSE : TRUE);
        if (HWND view = View()) InvalidateRect(view, nullptr, TRUE);
    }
}

// Shows the topic for `keyword`, falling back to the contents when no topic has it and to a
// message page when no document is loaded. The message page is not remembered, so Back does not
// lead away from it to itself.
void ShowKeyword(const std::string& keyword, bool remember) {
    const Viewer& v = V();
    if (!v.document) {
        Show(MessagePage("Help Not Available", v.problem), false);
        return;
    }
    if (const Topic* topic = v.document->Find(keyword)) {
        Show(*topic, remember);
        return;
    }
    Show(*v.document->Contents(), remember);
    // The keyword that was not found goes into the search field, where the user can change it and
    // search again.
    if (v.window && !keyword.empty()) SetDlgItemText(v.window, kSearchEdit, keyword.c_str());
}

void Back() {
    Viewer& v = V();
    if (v.history.empty()) return;
    // The page is moved out before pop_back destroys its slot in the history.
    Topic previous = std::move(v.history.back());
    v.history.pop_back();
    Show(std::move(previous), false);
}

void Search() {
    Viewer& v = V();
    char text[128] = {};
    GetDlgItemText(v.window, kSearchEdit, text, sizeof text);
    const std::string wanted(text);
    // Stops on an empty field as well as on blanks alone, since both give npos. The document test
    // also protects SearchPage, which dereferences it.
    if (!v.document || wanted.find_first_not_of(' ') == std::string::npos) return;
    // An exact keyword opens its topic at once; other text leads to a page of results. Both are
    // remembered, so Back returns from a found topic to the results.
    if (const Topic* exact = v.document->Find(wanted)) {
        Show(*exact, true);
    } else {
        Show(SearchPage(wanted), true);
    }
}

// ---- The topic view -------------------------------------------------------------------------

HFONT MakeFont(int height, bool bold, bool underline) {
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWeight = bold ? 700 : 400;
    lf.lfUnderline = underline ? 1 : 0;
    constexpr std::string_view kFace = "DejaVu Sans";
    std::copy(kFace.begin(), kFace.end(), std::begin(lf.lfFaceName));
    return CreateFontIndirect(&lf);
}

HGDIOBJ FontFor(TextStyle style, bool link) {
    // The fonts go at the window's WM_DESTROY, so a call without them gets a stock font, which
    // needs no deletion.
    if (!V().fonts) return GetStockObject(SYSTEM_FONT);
    const Fonts& f = *V().fonts;
    // The link font wins over the style: a link inside a heading is drawn in the link font as
    // well.
    if (link) return f.link.get();
    switch (style) {
        case TextStyle::Title:
            return f.title.get();
        case TextStyle::Subheading:
            return f.subheading.get();
        default:
            return f.body.get();
    }
}

// Lays the page out again if the page or the view's width has changed. Handlers that depend on
// link boxes or the page height call this first, because Show leaves the old layout in place.
void EnsureLayout(HWND view) {
    Viewer& v = V();
    RECT client;
    GetClientRect(view, &client);
    // Room for the scroll bar is taken off even when the page fits. The text width therefore does
    // not depend on the page height, which is known only after the layout.
    const int width = client.right - client.left - kBarWidth;
    if (v.layoutWidth == width) return;
    // Both callbacks below hold this DC's handle, so it has to stay alive until LayOut has
    // returned.
    WindowDC dc(view);
    HDC hdc = dc.get();
    help::LayoutMetrics metrics;
    metrics.width = [hdc](TextStyle style, std::string_view text) {
        Selection font(hdc, FontFor(style, false));
        SIZE size{};
        GetTextExtentPoint(hdc, std::string(text).c_str(), static_cast<int>(text.size()), &size);
        return static_cast<int>(size.cx);
    };
    metrics.lineHeight = [hdc](TextStyle style) {
        Selection font(hdc, FontFor(style, false));
        TEXTMETRIC tm;
        GetTextMetrics(hdc, &tm);
        // One pixel is added between lines: a font 15 high with 1 of external leading gives a line
        // height of 17.
        return tm.tmHeight + tm.tmExternalLeading + 1;
    };
    v.layout = help::LayOut(v.page, width, metrics);
    v.layoutWidth = width;
}

int ViewHeight(HWND view) {
    RECT client;
    GetClientRect(view, &client);
    return client.bottom - client.top;
}

// Clamps `y` to the part of the page that can scroll and repaints if the position changes. With a
// page of 1000 and a view of 300, asking for 1000 gives 700; a page shorter than the view stays at
// 0.
void ScrollTo(HWND view, int y) {
    Viewer& v = V();
    const int most = std::max(0, v.layout.height - ViewHeight(view));
    const int clamped = std::clamp(y, 0, most);
    if (clamped == v.scroll) return;
    v.scroll = clamped;
    InvalidateRect(view, nullptr, TRUE);
}

// Turns page coordinates into view coordinates: a box with its top at 500 is drawn at 20 when
// `scroll` is 480.
RECT PieceRect(const help::Piece& piece) {
    return RECT{piece.box.left, piece.box.top - V().scroll, piece.box.right,
                piece.box.bottom - V().scroll};
}

// One rectangle around each line's part of a link: its words and the blanks between them.
std::vector<RECT> LinkLineRects(const help::Layout& layout, int link) {
    std::vector<RECT> rects;
    for (int index : layout.links[static_cast<std::size_t>(link)].pieces) {
        const RECT r = PieceRect(layout.pieces[static_cast<std::size_t>(index)]);
        // Equal top and bottom mean the same line. Pieces from 10 to 40 and from 45 to 80 on one
        // line become a single rectangle from 10 to 80; a link that wraps gets one rectangle per
        // line.
        if (!rects.empty() && rects.back().top == r.top && rects.back().bottom == r.bottom) {
            rects.back().left = std::min(rects.back().left, r.left);
            rects.back().right = std::max(rects.back().right, r.right);
        } else {
            rects.push_back(r);
        }
    }
    return rects;
}

// Scrolls so that the focused link is in view.
void RevealFocusedLink(HWND view) {
    Viewer& v = V();
    if (v.focusedLink < 0) return;
    const auto& pieces = v.layout.links[static_cast<std::size_t>(v.focusedLink)].pieces;
    if (pieces.empty()) return;
    const help::Box first = v.layout.pieces[static_cast<std::size_t>(pieces.front())].box;
    const help::Box last = v.layout.pieces[static_cast<std::size_t>(pieces.back())].box;
    if (first.top < v.scroll) ScrollTo(view, first.top);
    // Scrolls just far enough to show the link's end: with a view of 300 at scroll 0, a link
    // ending at 366 moves the page to 66. `v.scroll` is read again here, after a possible move by
    // the line above.
    if (last.bottom > v.scroll + ViewHeight(view)) ScrollTo(view, last.bottom - ViewHeight(view));
}

// Draws the view from the back to the front: white page, text, focus rectangles, scroll bar, then
// the frame. The layout is brought up to date before the first box is used.
void PaintView(HWND view) {
    PaintScope paint(view);
    HDC hdc = paint.get();
    if (!hdc) return;
    EnsureLayout(view);
    const Viewer& v = V();
    RECT client;
    GetClientRect(view, &client);
    Fill(hdc, client, kWhite);
    SetBkMode(hdc, TRANSPARENT);
    for (const help::Piece& piece : v.layout.pieces) {
        const RECT r = PieceRect(piece);
        if (r.bottom < 0 || r.top > client.bottom) continue;
        // Its scope is one turn of the loop, so the previous font is back in the DC before the
        // next piece selects its own.
        Selection font(hdc, FontFor(piece.style, piece.link >= 0));
        SetTextColor(hdc, piece.link >= 0 ? kLinkColor : kBlack);
        TextOut(hdc, r.left, r.top, piece.text.c_str(), static_cast<int>(piece.text.size()));
    }
    if (v.focusedLink >= 0 && v.viewFocused) {
        Selection pen(hdc, GetStockObject(BLACK_PEN));
        Selection brush(hdc, GetStockObject(NULL_BRUSH));
        for (RECT r : LinkLineRects(v.layout, v.focusedLink)) {
            InflateRect(&r, 1, 0);
            Rectangle(hdc, r.left, r.top, r.right, r.bottom);
        }
    }
    // The scroll bar: a grey track with a thumb as long as the part in view, when there is more.
    const RECT track{client.right - kBarWidth, client.top, client.right, client.bottom};
    Fill(hdc, track, kFace);
    const int height = client.bottom - client.top;
    if (v.layout.height > height && height > 0) {
        // The thumb is to the view as the view is to the page, but at least 16 pixels. With a view
        // of 300 and a page of 1200 it is 75 long, and at the last scroll position, 900, its top
        // is 225, so it ends at 300.
        const int thumb = std::max(16, height * height / v.layout.height);
        const int top = (height - thumb) * v.scroll / std::max(1, v.layout.height - height);
        Fill(hdc, RECT{track.left + 2, top + 2, track.right - 2, top + thumb - 2}, kShadow);
    }
    // The frame of the view, so that it reads as a page on the grey window.
    Selection pen(hdc, GetStockObject(BLACK_PEN));
    Selection brush(hdc, GetStockObject(NULL_BRUSH));
    Rectangle(hdc, client.left, client.top, client.right, client.bottom);
}

void FollowLink(int index) {
    const Viewer& v = V();
    // -1 is a normal argument here: LinkAt returns it for a click beside the links, and
    // `focusedLink` holds it when no link has the focus.
    if (index < 0 || index >= static_cast<int>(v.layout.links.size())) return;
    // Copied because the layout that owns the string is rebuilt once another page is shown.
    const std::string target = v.layout.links[static_cast<std::size_t>(index)].target;
    ShowKeyword(target, true);
}

int LinkAt(POINT pt) {
    const Viewer& v = V();
    for (const help::Piece& piece : v.layout.pieces) {
        if (piece.link < 0) continue;
        const RECT r = PieceRect(piece);
        if (PtInRect(&r, pt)) return piece.link;
    }
    return -1;
}

// Moves the link focus; false when it would leave the links (the dialog moves on instead).
bool StepLink(HWND view, bool back) {
    Viewer& v = V();
    const int count = static_cast<int>(v.layout.links.size());
    // Without a focused link, Tab starts at the first link and Shift+Tab at the last. With three
    // links, going forward from link 2 gives 3, which is out of range and returns false.
    const int next = v.focusedLink < 0 ? (back ? count - 1 : 0) : v.focusedLink + (back ? -1 : 1);
    if (next < 0 || next >= count) return false;
    v.focusedLink = next;
    RevealFocusedLink(view);
    InvalidateRect(view, nullptr, TRUE);
    return true;
}

// Tells whether StepLink would succeed, without moving the focus. The two must agree: otherwise
// the view would claim a Tab it cannot use, or let the dialog take one that still had a link to go
// to.
bool HasLinkToward(bool back) {
    const Viewer& v = V();
    const int count = static_cast<int>(v.layout.links.size());
    if (count == 0) return false;
    if (v.focusedLink < 0) return true;
    return back ? v.focusedLink > 0 : v.focusedLink + 1 < count;
}

// ---- The topic view's messages, one handler each ---------------------------------------------

LRESULT OnViewPaint(HWND view, Viewer&, WPARAM, LPARAM) {
    PaintView(view);
    return 0;
}

// Reports the background as erased, since PaintView fills the whole client area itself; erasing
// first would add flicker.
LRESULT OnViewEraseBackground(HWND, Viewer&, WPARAM, LPARAM) {
    return 1;
}

// Tab stays in the view while a link lies that way, Enter while a link has the focus.
LRESULT OnViewGetDlgCode(HWND view, Viewer& v, WPARAM wParam, LPARAM) {
    EnsureLayout(view);
    UINT code = DLGC_WANTARROWS;
    const bool back = GetKeyState(static_cast<int>(VK_SHIFT)) < 0;
    if (wParam == VK_TAB && HasLinkToward(back)) code |= DLGC_WANTTAB;
    // Claims Enter for the focused link; without this the dialog would use the key for its default
    // button, Search.
    if (wParam == VK_RETURN && v.focusedLink >= 0) code |= DLGC_WANTALLKEYS;
    return code;
}

LRESULT OnViewSetFocus(HWND view, Viewer& v, WPARAM, LPARAM) {
    v.viewFocused = true;
    InvalidateRect(view, nullptr, TRUE);
    return 0;
}

LRESULT OnViewKillFocus(HWND view, Viewer& v, WPARAM, LPARAM) {
    v.viewFocused = false;
    InvalidateRect(view, nullptr, TRUE);
    return 0;
}

LRESULT OnViewKeyDown(HWND view, Viewer& v, WPARAM wParam, LPARAM) {
    EnsureLayout(view);
    // A page key moves by the view's height less 20 pixels, which keeps some text in sight across
    // the jump, and by 20 at the least.
    const int page = std::max(ViewHeight(view) - 20, 20);
    switch (wParam) {
        case VK_TAB:
            StepLink(view, GetKeyState(static_cast<int>(VK_SHIFT)) < 0);
            break;
        case VK_RETURN:
            FollowLink(v.focusedLink);
            break;
        case VK_BACK:
            Back();
            break;
        case VK_NEXT:
            ScrollTo(view, v.scroll + page);
            break;
        case VK_PRIOR:
            ScrollTo(view, v.scroll - page);
            break;
        case VK_DOWN:
            ScrollTo(view, v.scroll + 16);
            break;
        case VK_UP:
            ScrollTo(view, v.scroll - 16);
            break;
        case VK_HOME:
            ScrollTo(view, 0);
            break;
        case VK_END:
            // Deliberately past the end: ScrollTo clamps it to the last position.
            ScrollTo(view, v.layout.height);
            break;
        default:
            break;
    }
    return 0;
}

LRESULT OnViewLButtonDown(HWND view, Viewer& v, WPARAM, LPARAM lParam) {
    SetFocus(view);
    EnsureLayout(view);
    // The cast to short keeps the sign of a coordinate, as mouse messages pack two signed 16-bit
    // values into lParam.
    const POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    RECT client;
    GetClientRect(view, &client);
    if (pt.x >= client.right - kBarWidth) {
        // A click in the bar pages towards it.
        const int height = ViewHeight(view);
        const int thumbMiddle = height * v.scroll / std::max(1, v.layout.height) + height / 2;
        const int page = std::max(height - 20, 20);
        ScrollTo(view, v.scroll + (pt.y < thumbMiddle ? -page : page));
        return 0;
    }
    FollowLink(LinkAt(pt));
    return 0;
}

LRESULT OnViewMouseWheel(HWND view, Viewer& v, WPARAM wParam, LPARAM) {
    EnsureLayout(view);
    const int notches = static_cast<short>(HIWORD(wParam)) / WHEEL_DELTA;
    // A notch is 3 steps of 16 pixels, so 48. Turning the wheel away from the user gives a
    // positive count and moves the page towards its start.
    ScrollTo(view, v.scroll - notches * kScrollStep * 16);
    return 0;
}

LRESULT OnViewPlatformClick(HWND, Viewer& v, WPARAM, LPARAM) {
    FollowLink(v.focusedLink);
    return TRUE;
}

LRESULT OnViewPlatformDescribe(HWND, Viewer& v, WPARAM, LPARAM lParam) {
    if (!lParam) return FALSE;
    *reinterpret_cast<std::string*>(lParam) += "helptopic " + trace::Quote(v.page.title);
    return TRUE;
}

LRESULT OnViewPlatformLines(HWND view, Viewer& v, WPARAM, LPARAM lParam) {
    if (!lParam) return FALSE;
    EnsureLayout(view);
    *reinterpret_cast<std::vector<std::string>*>(lParam) = v.layout.lines;
    return TRUE;
}

constexpr auto kViewHandlers = std::to_array<MessageHandler<Viewer>>({
    {WM_PAINT, OnViewPaint},
    {WM_ERASEBKGND, OnViewEraseBackground},
    {WM_GETDLGCODE, OnViewGetDlgCode},
    {WM_SETFOCUS, OnViewSetFocus},
    {WM_KILLFOCUS, OnViewKillFocus},
    {WM_KEYDOWN, OnViewKeyDown},
    {WM_LBUTTONDOWN, OnViewLButtonDown},
    {WM_MOUSEWHEEL, OnViewMouseWheel},
    {WM_PLATFORM_CLICK, OnViewPlatformClick},
    {WM_PLATFORM_DESCRIBE, OnViewPlatformDescribe},
    {WM_PLATFORM_LINES, OnViewPlatformLines},
});

// Every handler gets the one shared Viewer whatever `view` is, so the class suits a single topic
// view at a time.
LRESULT TopicViewProc(HWND view, UINT message, WPARAM wParam, LPARAM lParam) {
    if (const auto* handler = HandlerFor(kViewHandlers, message))
        return handler->handle(view, V(), wParam, lParam);
    return DefWindowProc(view, message, wParam, lParam);
}

// ---- The window -----------------------------------------------------------------------------

HWND AddChild(HWND parent, const char* cls, const char* text, DWORD style, RECT r, int id) {
    HWND child = CreateWindow(
        cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left, r.bottom - r.top,
        parent, reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)), nullptr, nullptr);
    SendMessage(child, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(SYSTEM_FONT)), FALSE);
    return child;
}

void BuildControls(HWND window) {
    const int width = V().clientWidth;
    // What three buttons and five gaps leave over. At a client width of 460 that is 460 - 228 - 30
    // = 202, and at the minimum of 360 it is 102.
    const int searchWidth = width - 3 * kButtonWidth - 5 * kGap;
    int x = kGap;
    AddChild(window, "BUTTON", "&Contents", WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON,
             RECT{x, kGap, x + kButtonWidth, kGap + kButtonHeight}, kContentsButton);
    x += kButtonWidth + kGap;
    AddChild(window, "BUTTON", "&Back", WS_TABSTOP | BS_PUSHBUTTON,
             RECT{x, kGap, x + kButtonWidth, kGap + kButtonHeight}, kBackButton);
    x += kButtonWidth + kGap;
    AddChild(window, "EDIT", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL,
             RECT{x, kGap + 1, x + searchWidth, kGap + kButtonHeight - 1}, kSearchEdit);
    x += searchWidth + kGap;
    AddChild(window, "BUTTON", "&Search", WS_TABSTOP | BS_DEFPUSHBUTTON,
             RECT{x, kGap, x + kButtonWidth, kGap + kButtonHeight}, kSearchButton);
    const int top = kGap + kButtonHeight + kGap;
    // WS_GROUP starts a new group here, which ends the one begun at the Contents button, so arrow
    // keys in the row of buttons do not run on into the page.
    AddChild(window, kTopicViewClass, "", WS_TABSTOP | WS_GROUP,
             RECT{kGap, top, width - kGap, kClientHeight - kGap}, kTopicView);
    // Typed text of at most 60 characters stays well within the 128-byte buffer that Search reads
    // it into.
    SendDlgItemMessage(window, kSearchEdit, EM_LIMITTEXT, 60, 0);
    // The page has the keyboard first: Tab reaches its links, the Page keys scroll it.
    SetFocus(GetDlgItem(window, kTopicView));
}

BOOL ViewerProc(HWND window, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            V().window = window;
            V().fonts = std::make_unique<Fonts>();
            BuildControls(window);
            EnableWindow(GetDlgItem(window, kBackButton), FALSE);
            // FALSE tells the dialog code to leave the focus where BuildControls has put it.
            return FALSE;
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case kContentsButton:
                    if (V().document) ShowKeyword(V().document->contents, true);
                    return TRUE;
                case kBackButton:
                    Back();
                    return TRUE;
                case kSearchButton:
                case IDOK:
                    Search();
                    return TRUE;
                case IDCANCEL:
                    // The dialog is modeless, so it is ended with DestroyWindow; EndDialog belongs
                    // to modal ones.
                    DestroyWindow(window);
                    return TRUE;
                default:
                    return FALSE;
            }
        case WM_DESTROY:
            // With `window` cleared, View returns null and Show merely records its page, so later
            // calls do not touch the destroyed window.
            V().window = nullptr;
            V().fonts.reset();
            return FALSE;
        default:
            return FALSE;
    }
}

struct Placing {
    POINT at;
    int clientWidth = kClientWidth;
};

// Beside the window asking for help, on the side with room, narrower when neither side has room
// for the full width; over it only when the screen is too small for both.
Placing Placement(HWND owner, int frameWidth, int outerHeight) {
    const int screenW = GetSystemMetrics(SM_CXSCREEN);
    const int screenH = GetSystemMetrics(SM_CYSCREEN);
    // The owner may be a control, so the loop climbs through the child windows to the top-level
    // window whose place on the screen counts.
    HWND top = owner;
    while (top && (GetWindowLong(top, GWL_STYLE) & WS_CHILD) && GetParent(top))
        top = GetParent(top);
    const int full = kClientWidth + frameWidth;
    // With no window to stand beside, the viewer goes to the screen's top right corner at full
    // width.
    if (!top || !IsWindow(top)) return Placing{POINT{std::max(0, screenW - full), 0}, kClientWidth};
    RECT r;
    GetWindowRect(top, &r);
    const int roomRight = screenW - static_cast<int>(r.right) - kGap;
    const int roomLeft = static_cast<int>(r.left) - kGap;
    // The right side wins when the full width fits there or when it has at least as much room as
    // the left.
    const bool right = roomRight >= full || roomRight >= roomLeft;
    const int room = right ? roomRight : roomLeft;
    // On a screen 1024 wide, with the owner's right edge at 700, its left at 100 and 6 pixels of
    // frame, the room on the right is 318. The width becomes 360, and the clamp of `x` below moves
    // the viewer from 706 to 658, partly over the owner.
    const int width = std::clamp(room - frameWidth, kMinClientWidth, kClientWidth);
    int x = right ? static_cast<int>(r.right) + kGap
                  : static_cast<int>(r.left) - kGap - width - frameWidth;
    x = std::clamp(x, 0, std::max(0, screenW - width - frameWidth));
    const int y = std::clamp(static_cast<int>(r.top), 0, std::max(0, screenH - outerHeight));
    return Placing{POINT{x, y}, width};
}

// Creates the window, or just updates the caption of one already open, which keeps its place and
// size. Load must run first, because the caption comes from the document's title.
void Open(HWND owner) {
    Viewer& v = V();
    if (v.window) {
        SetWindowText(v.window, Caption().c_str());
        return;
    }
    const int frame = GetSystemMetrics(SM_CXDLGFRAME);
    const int outerHeight = kClientHeight + 2 * frame + GetSystemMetrics(SM_CYCAPTION);
    const Placing place = Placement(owner, 2 * frame, outerHeight);
    v.clientWidth = place.clientWidth;
    resource::DialogTemplate t;
    t.name = kViewerName;
    t.className = "CclDlg";
    t.caption = Caption();
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    HWND window = core::CreateModelessDialog(t, nullptr, ViewerProc, 0, core::DialogOptions{});
    if (!window) return;
    MoveWindow(window, place.at.x, place.at.y, place.clientWidth + 2 * frame, outerHeight, FALSE);
    core::SetOwnKeys(window, true);
    // Shown without being activated, so the program's window keeps the keyboard; ShowHelp decides
    // afterwards whether to move the focus.
    ShowWindow(window, SW_SHOWNOACTIVATE);
}

// Carries out one help call: load the file, open the window, then show the keyword's topic or the
// contents. The result is false when no window could be made; a file that cannot be read still
// counts as shown, with its message on the page.
bool ShowHelp(HWND owner, const system::HelpCall& call) {
    Viewer& v = V();
    if (call.command == HELP_QUIT) {
        if (v.window) DestroyWindow(v.window);
        v.history.clear();
        v.page = Topic{};
        return true;
    }
    Load(call.file);
    Open(owner);
    // Each call starts afresh: Back does not lead to pages of an earlier call, which may have come
    // from another file.
    v.history.clear();
    v.page = Topic{};
    if (call.command == HELP_KEY) {
        ShowKeyword(call.keyword, false);
    } else {
        ShowKeyword(v.document ? v.document->contents : std::string(), false);
    }
    if (!v.window) return false;
    // Opened from the program's main window rather than from a dialog, the viewer takes the focus.
    if (owner && owner == core::MainWindow()) {
        SetActiveWindow(v.window);
        SetFocus(View());
    }
    return true;
}

}  // namespace

// Has to run before the first help call: BuildControls creates a child of the class registered
// here, and the help system reaches ShowHelp through the hook set last.
void RegisterHelpViewer() {
    WNDCLASS wc;
    wc.lpfnWndProc = TopicViewProc;
    wc.lpszClassName = kTopicViewClass;
    RegisterClass(&wc);
    system::SetHelpViewer(ShowHelp);
}

HWND HelpViewerWindow() {
    return V().window;
}

void ResetHelpViewer() {
    Viewer& v = V();
    // The window goes first, while the state still holds its handle and fonts; its WM_DESTROY then
    // clears both before the whole state is replaced.
    if (v.window && IsWindow(v.window)) DestroyWindow(v.window);
    v = Viewer{};
}

}  // namespace platform::controls
