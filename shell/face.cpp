// The main window's face: two panels (the month grid, and the date with the clock), and below
// them the computer line, the work line and the status line.
#include "shell/face.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "calendar/date_text.h"
#include "calendar/year_table.h"
#include "common/options.h"
#include "shell/face_text.h"
#include "shell/shell_state.h"
#include "support/3dbutt/gdi_object.h"
#include "support/3dbutt/panel.h"
#include "worklog/worklog.h"

namespace {

// Layout constants, in pixels.
constexpr int kPanelCharsWide = 20;
constexpr int kPanelExtraWidth = 12;
constexpr int kPanelRowsHigh = 7;
constexpr int kPanelExtraHeight = 39;
constexpr int kLineExtraHeight = 11;
constexpr int kMargin = 2;
constexpr int kBaseExtra = 8;
constexpr int kExtraPerLine = 2;
constexpr int kWindowExtraWidth = 8;
constexpr std::size_t kStatusTextLimit = 80;
constexpr int kLabelChars = 8;

constexpr UINT kCentred = DT_SINGLELINE | DT_CENTER | DT_NOCLIP;
constexpr UINT kCentredClipped = DT_SINGLELINE | DT_CENTER;
constexpr UINT kLeftAligned = DT_SINGLELINE | DT_LEFT | DT_NOCLIP;
constexpr UINT kLeftAlignedClipped = DT_SINGLELINE | DT_LEFT;

constexpr char kComputerLabel[] = "Computer";
constexpr char kWorkLabel[] = "Work";
constexpr char kLoggedOn[] = "Logged On";
constexpr char kLoggedOff[] = "Logged Off";
constexpr char kAutoSuffix[] = " (Auto)";

// The day number's font, made for each paint.
constexpr int kDayFontHeight = 24;
constexpr char kDayFontFace[] = "Helv";
// The status line's font, made for each paint: a narrow face, so that the longest menu help
// text fits the status line of the window's fixed width.
constexpr int kStatusFontHeight = -12;  // a 12-pixel character height
constexpr char kStatusFontFace[] = "DejaVu Sans Condensed";

// The single layout the whole face shares. Its rectangles are empty until UpdateLayout first runs.
FaceLayout& CurrentLayout() {
    static FaceLayout layout;
    return layout;
}

RECT Rect(int l, int t, int r, int b) {
    return RECT{l, t, r, b};
}

void MoveDown(RECT& r, int by) {
    OffsetRect(&r, 0, by);
}

void Text(HDC hdc, const std::string& text, RECT r, UINT format) {
    TextOnGrey(hdc, text.c_str(), -1, r, format, TRUE);
}

// The computer line and the work line: a panel, a divider, the label and the state text.
void PaintStateLine(HDC hdc, RECT line, const RECT& labelRect, const char* label,
                    const std::string& state) {
    const int sw = Program().systemWidth;
    // The divider stands eight system characters and 10 pixels in: with sw 8 and line.left 2, x0
    // is 76 and the state text starts at 77. InvalidateStatePart counts on this measure, so the
    // two must change together.
    const int x0 = line.left + kLabelChars * sw + 10;
    RECT panel = line;
    DrawPanel(hdc, panel);
    DrawVerticalDivider(hdc, x0, line.top + 1, line.bottom);
    Text(hdc, label, labelRect, kCentred);
    Text(hdc, state, Rect(x0 + 1, line.top + 6, line.right - 3, line.bottom - 2), kCentredClipped);
}

// One text rectangle walks down the panel: month name, weekday header, then the six grid rows.
// With fh 13 the last row ends 118 pixels below the panel's top, within its height of 130. The
// caller must have selected the fixed font, or the grid's columns do not line up.
void PaintCalendarPanel(HDC hdc, const FaceLayout& layout) {
    const int fh = Program().fixedHeight;
    const CalDate shown = Shell().lastDate;
    RECT panel = layout.calendarPanel;
    const int l = panel.left;
    const int t = panel.top;
    const int r = panel.right;
    DrawPanel(hdc, panel);
    DrawHorizontalDivider(hdc, t + fh + 5, l + 1, r);

    std::string monthName;
    MonthNameToday(monthName);
    RECT text = Rect(l + 3, t + 3, r - 2, t + fh + 3);
    Text(hdc, monthName, text, kCentredClipped);

    MoveDown(text, fh + 3);
    // This leaves W - 10 pixels, which is 20 fixed characters and 2 pixels. A grid row has 21
    // characters, but the last is the blank that closes its cell, so clipping cuts no digit.
    text.left = l + 5;
    text.right = r - 5;
    Text(hdc, kGridHeader, text, kLeftAlignedClipped);

    MoveDown(text, fh + 3);
    YearInfo info;
    // FirstWeekday has to come first: it fills info, which MonthLength then reads.
    const int firstWeekday = FirstWeekday(shown.month, shown.year, info);
    const int length = MonthLength(shown.month, info);
    for (const std::string& row : MonthGridRows(firstWeekday, length)) {
        Text(hdc, row, text, kLeftAlignedClipped);
        MoveDown(text, fh + 1);
    }
}

// The steps between the texts add up so that the last one ends 8 pixels above the time box: with
// fh 13 at 100 and 108 pixels below the panel's top. A change to one step moves everything drawn
// after it.
void PaintDatePanel(HDC hdc, const FaceLayout& layout) {
    const int fh = Program().fixedHeight;
    const CalDate shown = Shell().lastDate;
    RECT panel = layout.datePanel;
    const int l = panel.left;
    const int t = panel.top;
    const int r = panel.right;
    DrawPanel(hdc, panel);

    std::string monthName;
    MonthNameToday(monthName);
    RECT text = Rect(l + 4, t + 5, r - 4, t + fh + 8);
    Text(hdc, " " + monthName + std::to_string(shown.year) + " ", text, kCentredClipped);

    MoveDown(text, fh + 8);
    YearInfo info;
    const int firstWeekday = FirstWeekday(shown.month, shown.year, info);
    Text(hdc, WeekdayNameOf(firstWeekday, shown.day), text, kCentredClipped);

    MoveDown(text, fh + 3);
    // Room for the taller day number: the height grows from fh + 3 to 2 * fh + 8, so 34 pixels
    // with fh 13 for the 24-pixel font.
    text.bottom += fh + 5;
    LOGFONT description;
    description.lfHeight = kDayFontHeight;
    description.lfWeight = FW_BOLD;
    std::strncpy(description.lfFaceName, kDayFontFace, LF_FACESIZE - 1);
    {
        const GdiObject dayFont(CreateFontIndirect(&description));
        SelectObject(hdc, dayFont.Get());
        std::string day = " ";
        day += std::to_string(shown.day);
        day += ' ';
        Text(hdc, day, text, kCentredClipped);
        // The stock font goes back in before dayFont leaves its scope, because GDI does not delete
        // a font that is still selected. The lines below are drawn in it too.
        SelectObject(hdc, GetStockObject(ANSI_FIXED_FONT));
    }

    text.bottom -= fh + 2;
    MoveDown(text, 2 * fh);
    Text(hdc, std::to_string(DaysLeftInYear(shown, info.leap != 0)) + " days", text,
         kCentredClipped);
    MoveDown(text, fh);
    Text(hdc, "until " + std::to_string(shown.year + 1), text, kCentredClipped);

    Text(hdc, TimeText(Shell().lastTime), layout.timeBox, kCentredClipped);
}

}  // namespace

// Works from its arguments alone and touches no window. With fixedWidth 8, fixedHeight 13 and
// systemHeight 16, W is 172, H 130 and L 27; the panels span 2 to 174 and 176 to 348, and the
// first line runs from 132 to 161.
FaceLayout ComputeFaceLayout(const FaceMetrics& m, bool computerLog, bool clientLoggedOn) {
    FaceLayout f;
    f.W = kPanelCharsWide * m.fixedWidth + kPanelExtraWidth;
    f.H = kPanelRowsHigh * m.fixedHeight + kPanelExtraHeight;
    f.L = m.systemHeight + kLineExtraHeight;
    // Each line slot after the first is L + 2 high while windowHeight counts only L for it, so
    // extra makes up the 2 pixels. With the measures above and one optional line, the status line
    // ends at 190 and the height before menu, caption and borders is 194.
    f.extra = kBaseExtra + (computerLog ? kExtraPerLine : 0) + (clientLoggedOn ? kExtraPerLine : 0);
    const int right = 2 * f.W + 2 * kMargin;
    f.calendarPanel = Rect(kMargin, kMargin, f.W + kMargin, f.H + kMargin);
    f.datePanel = Rect(f.W + 2 * kMargin, kMargin, right, f.H + kMargin);
    const RECT& dp = f.datePanel;
    f.timeBox = Rect(dp.left + 10, dp.bottom - m.fixedHeight - 9, dp.right - 11, dp.bottom - 7);
    f.line1 = Rect(kMargin, f.H + kMargin, right, f.H + f.L + 2 * kMargin);
    f.line2 = Rect(kMargin, f.line1.bottom, right, f.line1.bottom + f.L + kMargin);
    f.line3 = Rect(kMargin, f.line2.bottom, right, f.line2.bottom + f.L + kMargin);
    // The optional lines fill the slots from the top and the status line takes the next free one.
    // With the computer log off and a client logged on, the work line is line1 and the status line
    // is line2.
    f.computerLine = computerLog ? f.line1 : RECT{};
    f.workLine = clientLoggedOn ? (computerLog ? f.line2 : f.line1) : RECT{};
    const int taken = (computerLog ? 1 : 0) + (clientLoggedOn ? 1 : 0);
    f.statusLine = taken == 0 ? f.line1 : taken == 1 ? f.line2 : f.line3;
    const int lines = 1 + taken;
    f.windowWidth = 2 * f.W + 2 * m.cxBorder + kWindowExtraWidth;
    f.windowHeight = f.H + lines * f.L + m.cyMenu + m.cyCaption + f.extra + 2 * m.cyBorder;
    return f;
}

// Needs the font metrics that MeasureFaceFonts stores. The result also depends on the computer log
// option and the logged-on client, so it must run again whenever either changes.
void UpdateLayout() {
    const ProgramState& s = Program();
    FaceMetrics m;
    m.fixedWidth = s.fixedWidth;
    m.fixedHeight = s.fixedHeight;
    m.systemWidth = s.systemWidth;
    m.systemHeight = s.systemHeight;
    m.cyMenu = GetSystemMetrics(SM_CYMENU);
    m.cyCaption = GetSystemMetrics(SM_CYCAPTION);
    m.cxBorder = GetSystemMetrics(SM_CXBORDER);
    m.cyBorder = GetSystemMetrics(SM_CYBORDER);
    CurrentLayout() = ComputeFaceLayout(m, Opt().computerLog != 0, ClientLoggedOn());
}

const FaceLayout& Layout() {
    return CurrentLayout();
}

RECT StatusTextRect() {
    const RECT& s = CurrentLayout().statusLine;
    return Rect(s.left + 8, s.top + 6, s.right - 8, s.bottom - 3);
}

LOGFONT StatusFontDescription() {
    LOGFONT description;
    description.lfHeight = kStatusFontHeight;
    description.lfWeight = FW_NORMAL;
    std::strncpy(description.lfFaceName, kStatusFontFace, LF_FACESIZE - 1);
    return description;
}

// A null text clears the line, and a longer one is cut to 80 characters. Erasing is asked for so
// that a short text does not leave the end of a longer one standing.
void SetStatusText(HWND hwnd, const char* text) {
    std::string& status = Shell().statusText;
    status = text ? text : "";
    if (status.size() > kStatusTextLimit) status.resize(kStatusTextLimit);
    const RECT r = StatusTextRect();
    InvalidateRect(hwnd, &r, TRUE);
}

// Draws the whole face whatever was invalidated; the clipping set up by BeginPaint limits what
// reaches the screen. The order matters for the fonts: the state lines need the system font, the
// panels the fixed one.
void PaintFace(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    const FaceLayout& layout = CurrentLayout();
    const Options& o = Opt();
    const int sw = Program().systemWidth;

    SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    RECT status = layout.statusLine;
    DrawGrooveFrame(hdc, status);
    {
        const LOGFONT description = StatusFontDescription();
        const GdiObject statusFont(CreateFontIndirect(&description));
        SelectObject(hdc, statusFont.Get());
        Text(hdc, Shell().statusText, StatusTextRect(), kLeftAligned);
        SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    }

    // The option is read now, but the rectangle dates from the last UpdateLayout. After a change
    // of the option the layout must be renewed before the next paint, or the line is drawn in a
    // stale place.
    if (o.computerLog) {
        const RECT& line = layout.computerLine;
        std::string state = ComputerLogState() == kComputerLoggedOn ? kLoggedOn : kLoggedOff;
        if (o.autoComputerLogoff) state += kAutoSuffix;
        PaintStateLine(
            hdc, line,
            Rect(line.left + 10, line.top + 6, line.left + kLabelChars * sw + 2, line.bottom - 2),
            kComputerLabel, state);
    }
    if (ClientLoggedOn()) {
        const RECT& line = layout.workLine;
        // A null name becomes an empty text, since a std::string must not be built from a null
        // pointer.
        std::string state = LoggedOnClientName() ? LoggedOnClientName() : "";
        if (o.autoClientLogoff) state += kAutoSuffix;
        PaintStateLine(
            hdc, line,
            Rect(line.left + 4, line.top + 6, line.left + kLabelChars * sw + 1, line.bottom - 2),
            kWorkLabel, state);
    }

    SelectObject(hdc, GetStockObject(ANSI_FIXED_FONT));
    PaintCalendarPanel(hdc, layout);
    SelectObject(hdc, GetStockObject(ANSI_FIXED_FONT));
    PaintDatePanel(hdc, layout);
    EndPaint(hwnd, &ps);
}

// The time box lies inside the date panel, so a new date repaints the clock as well.
void InvalidateDateAreas(HWND hwnd) {
    InvalidateRect(hwnd, &CurrentLayout().calendarPanel, FALSE);
    InvalidateRect(hwnd, &CurrentLayout().datePanel, FALSE);
}

void InvalidateTimeBox(HWND hwnd) {
    InvalidateRect(hwnd, &CurrentLayout().timeBox, FALSE);
}

namespace {

// Starts 4 pixels left of the divider, so the divider is redrawn with the state text while the
// label is left alone.
void InvalidateStatePart(HWND hwnd, const RECT& line) {
    const RECT part = Rect(line.left + kLabelChars * Program().systemWidth + 6, line.top + 2,
                           line.right - 1, line.bottom);
    InvalidateRect(hwnd, &part, FALSE);
}

}  // namespace

// SendMessage returns only after OnSize has renewed the layout and resized the window, so the
// rectangle read next is the new one. When the log has just been turned off, the resize is all
// that is needed.
void UpdateComputerLine(HWND hwnd) {
    SendMessage(hwnd, WM_SIZE, 0, 0);
    if (Opt().computerLog) InvalidateStatePart(hwnd, CurrentLayout().computerLine);
}

// The same order matters here, because the work line's slot depends on whether the computer line
// is shown.
void UpdateWorkLine(HWND hwnd) {
    SendMessage(hwnd, WM_SIZE, 0, 0);
    if (ClientLoggedOn()) InvalidateStatePart(hwnd, CurrentLayout().workLine);
}
