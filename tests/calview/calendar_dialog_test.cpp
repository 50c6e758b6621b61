// The month calendar and the weekend dialog in process, driven by automation scripts: what the
// day buttons draw, the month steps, the day list, Ask For Month, the weekend days and the guard
// slots.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "calendar/year_table.h"
#include "calview/calendar_dialogs.h"
#include "calview/calview_commands.h"
#include "calview/month_model.h"
#include "common/dialog_conventions.h"
#include "common/options.h"
#include "events/due_list.h"
#include "events/event_dialogs.h"
#include "events/event_file.h"
#include "events/multi_dates.h"
#include "platform/automation/driver.h"
#include "platform/automation/script.h"
#include "platform/resource/resource.h"
#include "platform/system/clock.h"
#include "shell/program_reset.h"
#include "support/custom_controls.h"
#include "tests/events/event_fixture.h"

namespace {

// Month 0 and year 0 make an event that recurs: the rent event, entered as 0, 13, 0, is expected
// on 13 June 2026 and on 13 December 2025 alike.
EventRecord Event(const char* notice, int month, int day, int year, int category, int priority) {
    EventRecord e = MakeEvent(notice, month, day, year);
    e.category = static_cast<std::int16_t>(category);
    e.priority = static_cast<std::int16_t>(priority);
    return e;
}

// Runs each test on a fixed clock, a small event file and a recorded trace. A test sets its script
// first, then calls the dialog command, which returns once the script has closed the dialog, and
// last compares the lines the trace left behind.
class CalendarDialogs : public EventFiles {
  protected:
    void SetUp() override {
        EventFiles::SetUp();
        ASSERT_TRUE(platform::clock::Init("2026-06-10 09:00"));  // a Wednesday
        // The view is copied into an owned string, so the line can still be read after the dialog
        // has closed.
        platform::trace::SetSink([this](std::string_view line) { lines.emplace_back(line); });
        ASSERT_TRUE(LoadControlLibrary());
        BuildYearTable();
        // Index 0 is Sunday and index 6 is Saturday, so these two ones give red numbers in the
        // first and last columns.
        Opt().weekend = {1, 0, 0, 0, 0, 0, 1};
        EventRecord deleted = Event("Deleted on the 3rd", 6, 3, 2026, 6, 5);
        // The record stays in the file but must not count: it shares the 3rd and priority 5 with
        // the court event, yet the tests expect the LAW icon and a list of two events for that
        // day.
        deleted.inUse = 0;
        WriteEvents({
            Event("Birthday on the 3rd", 6, 3, 2026, 2, 2),
            Event("Court on the 3rd", 6, 3, 2026, 5, 5),
            deleted,
            Event("Rent every month", 0, 13, 0, 1, 1),
            Event("Doctor today", 6, 10, 2026, 6, 3),
            Event("Never shown", 6, 20, 2026, 9, 0),
        });
    }
    // Options and the shown month live in the program, not in the fixture. SetUp does not set
    // askForMonth, so the tests that turn it on rely on this reset to leave it off for the next
    // one. The base class goes last, the reverse of SetUp.
    void TearDown() override {
        platform::automation::ResetDriver();
        ResetProgramState();
        EventFiles::TearDown();
    }

    // Encodes the header and all records into one buffer and writes it in one go. A test that
    // calls this again before opening the calendar works with its own events instead of those from
    // SetUp; an empty list still writes the header.
    void WriteEvents(const std::vector<EventRecord>& records) const {
        std::vector<std::uint8_t> bytes;
        const auto put = [&](const EventRecord& r) {
            const auto b = events::EncodeEvent(r);
            bytes.insert(bytes.end(), b.begin(), b.end());
        };
        put(events::HeaderRecord());
        for (const EventRecord& r : records) put(r);
        Write(File("vog.d8a"), bytes);
    }

    static void Script(const std::string& text) {
        platform::automation::ScriptError error;
        auto commands = platform::automation::ParseScript(text, &error);
        // ASSERT_TRUE leaves only this function, so a bad script is reported with its line and
        // never dereferenced, while the calling test runs on without the new script.
        ASSERT_TRUE(commands) << error.line << ": " << error.message;
        platform::automation::SetScript(std::move(*commands));
    }

    bool Has(const std::string& line) const {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    int Count(const std::string& line) const {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    // The n-th `show` of a window, its window line and its control lines.
    std::vector<std::string> Shown(const std::string& window, int n = 0) const {
        // A window line opens a block and the indented lines after it belong to it, including the
        // list box entries, which are indented further. Any other line ends the block. If there is
        // no n-th block the result is empty, which is why the tests check for that before reading
        // shown[0].
        std::vector<std::string> out;
        int seen = -1;
        bool inside = false;
        for (const std::string& l : lines) {
            if (l.rfind("window ", 0) == 0) {
                // The counter starts at -1 and, through the short circuit, rises only on a
                // matching window name, so the first match gives 0. The space after the name keeps
                // a longer name with the same beginning from matching.
                inside = l.rfind("window " + window + " ", 0) == 0 && ++seen == n;
            } else if (!l.starts_with("  ")) {
                inside = false;
            }
            if (inside) out.push_back(l);
        }
        return out;
    }
    // The line of control `id` in a shown window.
    static std::string ControlLine(const std::vector<std::string>& shown, int id) {
        // The space after the number keeps control 1 from matching 13. The first match wins, so
        // number 2 finds the close button, which is listed ahead of the day button with that
        // number.
        const std::string prefix = "  " + std::to_string(id) + " ";
        for (const std::string& l : shown) {
            if (l.starts_with(prefix)) return l;
        }
        // A readable text instead of an empty one, so that a failed comparison names the control
        // that was not found.
        return "(no control " + std::to_string(id) + ")";
    }
    // The line of day button `id` (the close button shares number 2 with a day button).
    static std::string CellLine(const std::vector<std::string>& shown, int id) {
        const std::string prefix = "  " + std::to_string(id) + " ownerdraw";
        for (const std::string& l : shown) {
            if (l.starts_with(prefix)) return l;
        }
        return "(no day button " + std::to_string(id) + ")";
    }
    std::string Text() const {
        std::string all;
        for (const std::string& l : lines) all += l + "\n";
        return all;
    }

    // Grows through the whole test. Count and the n of Shown therefore refer to everything since
    // the last clear, and a test that opens the calendar again clears it first where older lines
    // would mislead.
    std::vector<std::string> lines;
};

TEST_F(CalendarDialogs, TodaysMonthWithIconsWeekendDaysAndTodayInBrackets) {
    Script("show\npress Cancel\n");
    calview::ShowCalendarCommand(nullptr);
    EXPECT_TRUE(Has(R"(open DLG_MONTH "June 2026")")) << Text();
    EXPECT_TRUE(Has("close DLG_MONTH 1")) << Text();
    const std::vector<std::string> shown = Shown("DLG_MONTH");
    ASSERT_FALSE(shown.empty()) << Text();
    EXPECT_EQ(shown[0], R"(window DLG_MONTH "June 2026")");
    // 1 June 2026 is a Monday: the 1st is in cell 1.
    EXPECT_EQ(CellLine(shown, 0), R"(  0 ownerdraw)");
    // A day's cell is the column of the 1st plus the day minus one. June 2026 starts in column 1,
    // so the 3rd is in cell 1 + 3 - 1 = 3, and cells 0 and 31 stay without a number.
    EXPECT_EQ(CellLine(shown, 1), R"(  1 ownerdraw drew "1")");
    EXPECT_EQ(CellLine(shown, 3), R"(  3 ownerdraw drew "3" icon LAW)") << "priority 5 wins";
    // The column is the cell modulo 7: cell 6 is column 6, Saturday, and cell 7 is column 0,
    // Sunday. Cells 13 and 20 are Saturdays too, hence their colour.
    EXPECT_EQ(CellLine(shown, 6), R"(  6 ownerdraw drew "6" color FF0000)") << "Saturday";
    EXPECT_EQ(CellLine(shown, 7), R"(  7 ownerdraw drew "7" color FF0000)") << "Sunday";
    EXPECT_EQ(CellLine(shown, 10), R"(  10 ownerdraw drew "[10]" icon MEDICAL)");
    EXPECT_EQ(CellLine(shown, 13), R"(  13 ownerdraw drew "13" color FF0000 icon BILL)");
    EXPECT_EQ(CellLine(shown, 20), R"(  20 ownerdraw drew "20" color FF0000)")
        << "priority 0 shows no icon";
    EXPECT_EQ(CellLine(shown, 30), R"(  30 ownerdraw drew "30")");
    EXPECT_EQ(CellLine(shown, 31), R"(  31 ownerdraw)");
    EXPECT_EQ(ControlLine(shown, 158),
              R"(  158 static "  Sun      Mon     Tue      Wed     Thur     Fri       Sat")");
    EXPECT_EQ(ControlLine(shown, 2), R"(  2 button "Cancel")") << "the close button";
    EXPECT_EQ(ControlLine(shown, 42), R"(  42 button "Last Month")");
    EXPECT_EQ(ControlLine(shown, 43), R"(  43 button "Next Month")");
}

TEST_F(CalendarDialogs, MonthStepsCrossTheYearAndKeepTheShownMonth) {
    calview::SetShownMonth("12", "2026");
    Script(
        "press NEXT_MONTH\nexpect caption \"January 2027\"\n"
        "press LAST_MONTH\npress LAST_MONTH\nexpect caption \"November 2026\"\n"
        "press Cancel\n");
    EXPECT_EQ(calview::OpenMonthCalendar(nullptr), 1);
    // Each month step ends the dialog with 0 and shows it again for the new month: December to
    // January, back to December, then to November makes three. Only Cancel ends it with 1.
    EXPECT_EQ(Count("close DLG_MONTH 0"), 3) << Text();
    EXPECT_EQ(Count("close DLG_MONTH 1"), 1);
    // The next opening starts on the month the calendar was closed on.
    lines.clear();
    Script("show\nkey Escape\n");
    EXPECT_EQ(calview::OpenMonthCalendar(nullptr), 1);
    EXPECT_TRUE(Has(R"(window DLG_MONTH "November 2026")")) << Text();

    lines.clear();
    calview::SetShownMonth("1", "2026");
    Script("press LAST_MONTH\nshow\nkey Escape\n");
    EXPECT_EQ(calview::OpenMonthCalendar(nullptr), 1);
    EXPECT_TRUE(Has(R"(window DLG_MONTH "December 2025")")) << Text();
    // Every month has the every-month event's icon; today's mark is not in December.
    const std::vector<std::string> december = Shown("DLG_MONTH");
    EXPECT_EQ(CellLine(december, 13), R"(  13 ownerdraw drew "13" color FF0000 icon BILL)")
        << Text();
    // The month window has no list box, so a bracket in its lines could only be today's mark.
    EXPECT_EQ(std::count_if(december.begin(), december.end(),
                            [](const std::string& l) { return l.find('[') != std::string::npos; }),
              0);
}

TEST_F(CalendarDialogs, ADayWithMoreEventsThanAListHoldsCountsTheRest) {
    // All 32800 events fall on one day, but the list stops at 32767 lines. The last line, index
    // 32766, is given to the remark, so 32766 events are listed and 32800 - 32766 = 34 are left
    // over.
    WriteEvents(std::vector<EventRecord>(32800, Event("Busy", 6, 3, 2026, 1, 1)));  // DAY4
    Script("click DAY4\nshow\npress 1\npress Cancel\n");
    calview::ShowCalendarCommand(nullptr);
    const std::vector<std::string> list = Shown("DLG_MULTIDATES");
    // Guards the access to list[2] below. The trace holds tens of thousands of lines here, so the
    // failure message is cut to its beginning.
    ASSERT_GT(list.size(), 3U) << Text().substr(0, 2000);
    EXPECT_EQ(list[2], "  302 listbox lines=32767 selected=-1");
    // The expected text itself ends in a bracket and a quote, which would close a plain raw string
    // early; the ~ in the delimiter prevents that.
    EXPECT_NE(std::ranges::find(list, R"~(    [32766] "(34 more are not shown)")~"), list.end());
    EXPECT_EQ(Count(R"(msgbox "Date Vog" "Out Of Memory" OK stop)"), 0);
}

TEST_F(CalendarDialogs, PressingADayWithAnIconListsItsEvents) {
    // Button names count from 1 and control numbers from 0: DAY4 is cell 3, the 3rd of June, and
    // DAY5 is cell 4, the 4th, which has no event.
    Script(
        "click DAY4\nshow\npress 1\n"
        "click DAY5\nexpect caption \"June 2026\"\n"  // no icon: nothing opens
        "click DAY4\nexpect caption \"Current and Pending Events\"\npress 1\n"
        "press Cancel\n");
    calview::ShowCalendarCommand(nullptr);
    // Three clicks but two lists, as the click on the day without an icon opens none.
    EXPECT_EQ(Count(R"(open DLG_MULTIDATES "Current and Pending Events")"), 2) << Text();
    const std::vector<std::string> list = Shown("DLG_MULTIDATES");
    const std::vector<std::string> expected = {
        R"(window DLG_MULTIDATES "Current and Pending Events")",
        R"(  103 static "   M  D  Y    Notice")",
        R"(  302 listbox lines=2 selected=-1)",
        R"(    [0] "   6  3  2026 Birthday on the 3rd")",
        R"(    [1] "   6  3  2026 Court on the 3rd")",
        R"(  1 button "OK")",
        R"(  998 button "Help" disabled)",
    };
    EXPECT_EQ(list, expected) << Text();
    EXPECT_TRUE(Has("close DLG_MONTH 1"));
    EXPECT_EQ(Count("fail"), 0);
}

TEST_F(CalendarDialogs, TheThirdDayButtonDoesNotCloseTheCalendar) {
    // In a month that begins on a Sunday the 3rd is in cell 2, which shares its number with the
    // close button.
    calview::SetShownMonth("2", "2026");
    WriteEvents({Event("On the 3rd", 2, 3, 2026, 3, 1)});
    // Three Tabs lead from Cancel past the two month buttons to the first day button, and two more
    // to cell 2, which Space then presses. The caption expected after the list is closed shows
    // that the calendar is still open.
    Script(
        "key Tab\nkey Tab\nkey Tab\nkey Tab\nkey Tab\nkey Space\nshow\npress 1\n"
        "expect caption \"February 2026\"\npress Cancel\n");
    EXPECT_EQ(calview::OpenMonthCalendar(nullptr), 1);
    EXPECT_TRUE(Has(R"(open DLG_MULTIDATES "Current and Pending Events")")) << Text();
    // The single close with 1 belongs to the Cancel at the end of the script.
    EXPECT_EQ(Count("close DLG_MONTH 1"), 1) << Text();
    EXPECT_FALSE(Text().find("fail") != std::string::npos) << Text();
}

TEST_F(CalendarDialogs, AskForMonthTakesTheTypedMonthAndYear) {
    Opt().askForMonth = 1;
    // Both questions use the same dialog template, first with the month field and then with the
    // year field. The value 13 fits the month field's limit of two characters, so it gets through
    // to the calendar, whose title then reads Out Of Range.
    Script(
        "show\ntype FIRST \"13\"\npress OK\n"
        "show\ntype THIRD \"2026\"\npress OK\n"
        "show\npress Cancel\n");
    calview::ShowCalendarCommand(nullptr);
    // The value dialog starts with today's month, then today's year.
    EXPECT_EQ(ControlLine(Shown("DLG_GETSEARCH", 0), 304), R"(  304 edit "6" limit=2)") << Text();
    EXPECT_EQ(ControlLine(Shown("DLG_GETSEARCH", 1), 306), R"(  306 edit "2026" limit=4)");
    const std::vector<std::string> shown = Shown("DLG_MONTH");
    ASSERT_FALSE(shown.empty()) << Text();
    EXPECT_EQ(shown[0], R"(window DLG_MONTH "Out Of Range 2026")");
    // Five days from the column of 1 December 2026, a Tuesday.
    EXPECT_EQ(CellLine(shown, 1), R"(  1 ownerdraw)");
    EXPECT_EQ(CellLine(shown, 2), R"(  2 ownerdraw drew "1")");
    // The 1st is in column 2, so day 5 is in cell 2 + 5 - 1 = 6, a Saturday, and cell 7 is already
    // empty.
    EXPECT_EQ(CellLine(shown, 6), R"(  6 ownerdraw drew "5" color FF0000)");
    EXPECT_EQ(CellLine(shown, 7), R"(  7 ownerdraw)");
}

TEST_F(CalendarDialogs, CancelInEitherValueDialogShowsNoCalendar) {
    Opt().askForMonth = 1;
    // The first script cancels the month question; the second accepts the month and cancels the
    // year question.
    for (const char* script : {"press Cancel\n", "press OK\npress Cancel\n"}) {
        lines.clear();
        Script(script);
        calview::ShowCalendarCommand(nullptr);
        EXPECT_FALSE(Has(R"(open DLG_MONTH "June 2026")")) << Text();
        EXPECT_GE(Count("close DLG_GETSEARCH 0"), 1) << Text();
    }
}

TEST_F(CalendarDialogs, WeekendBoxesConfirmedAndCancelled) {
    Script("show\nclick SATURDAY\nclick SUNDAY\nclick MONDAY\nshow\npress OK\n");
    EXPECT_EQ(calview::WeekendDialog(nullptr), 1);
    const std::vector<std::string> before = Shown("DLG_WEEKEND", 0);
    ASSERT_FALSE(before.empty()) << Text();
    EXPECT_EQ(before[0], R"(window DLG_WEEKEND "Weekend Days")");
    EXPECT_EQ(ControlLine(before, 101), R"(  101 check "Monday" unchecked)");
    EXPECT_EQ(ControlLine(before, 106), R"(  106 check "Saturday" checked)");
    EXPECT_EQ(ControlLine(before, 107), R"(  107 check "Sunday" checked)");
    const std::vector<std::string> after = Shown("DLG_WEEKEND", 1);
    EXPECT_EQ(ControlLine(after, 101), R"(  101 check "Monday" checked)");
    EXPECT_EQ(ControlLine(after, 106), R"(  106 check "Saturday" unchecked)");
    // The boxes run from Monday, 101, to Sunday, 107, but the array starts with Sunday. Clearing
    // 106 and 107 empties indexes 6 and 0, and ticking 101 sets index 1.
    EXPECT_EQ(Opt().weekend, (std::array<WORD, 7>{0, 1, 0, 0, 0, 0, 0}));

    Script("click FRIDAY\nclick MONDAY\npress Cancel\n");
    EXPECT_EQ(calview::WeekendDialog(nullptr), 0);
    EXPECT_EQ(Opt().weekend, (std::array<WORD, 7>{0, 1, 0, 0, 0, 0, 0})) << "unchanged";

    // No weekend day: no red day numbers.
    Opt().weekend = {};
    lines.clear();
    Script("show\npress Cancel\n");
    calview::ShowCalendarCommand(nullptr);
    const std::vector<std::string> shown = Shown("DLG_MONTH");
    ASSERT_FALSE(shown.empty()) << Text();
    EXPECT_EQ(
        std::count_if(shown.begin(), shown.end(),
                      [](const std::string& l) { return l.find("color") != std::string::npos; }),
        0);
}

// A slot-1 dialog that tries the calendar from inside itself; the weekend dialog (slot 4) opens.
struct Tried {
    // -1 means the call was never made, which keeps that case apart from the results 0 and 1.
    int calendar = -1;
    int weekend = -1;
};
// The dialog procedure is a plain function and cannot capture anything from the test, so its
// results go through this static. The test resets it before use.
Tried& Seen() {
    static Tried tried;
    return tried;
}

// Both attempts happen during WM_INITDIALOG, while this dialog already holds slot one. EndDialog
// then closes it without any script input, so the script's one press of OK is left for the weekend
// dialog.
BOOL SlotOneProc(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message != WM_INITDIALOG) return FALSE;
    Seen().calendar = calview::OpenMonthCalendar(dialog);
    Seen().weekend = calview::WeekendDialog(dialog);
    EndDialog(dialog, 1);
    return TRUE;
}

TEST_F(CalendarDialogs, TheCalendarRefusesWhileItsSlotIsTaken) {
    constexpr GuardedDialog kSlotOne{"DLG_SETOPTIONS", GuardSlot::One};
    Seen() = Tried{};
    Script("press OK\n");
    // A stand-in slot-1 template beside the program's own.
    platform::resource::DialogTemplate options;
    if (!platform::resource::FindDialog("DLG_SETOPTIONS")) {
        options.name = "DLG_SETOPTIONS";
        options.cx = 80;
        options.cy = 40;
        platform::resource::Script script;
        script.dialogs.push_back(options);
        platform::resource::AddScript(std::move(script));
    }
    EXPECT_EQ(OpenGuardedDialog(kSlotOne, nullptr, SlotOneProc), 1);
    // Refusal means a result of 0 and no open line in the trace, while the weekend dialog in its
    // own slot opens as usual.
    EXPECT_EQ(Seen().calendar, 0);
    EXPECT_EQ(Seen().weekend, 1);
    EXPECT_FALSE(Has(R"(open DLG_MONTH "June 2026")")) << Text();
    EXPECT_EQ(Count(R"(open DLG_WEEKEND "Weekend Days")"), 1) << Text();
}

}  // namespace

namespace {

// Counts the pixels of one colour in a PNG.
int CountPixels(const std::filesystem::path& png, std::uint32_t rgb) {
    cairo_surface_t* surface = cairo_image_surface_create_from_png(png.c_str());
    // A picture that cannot be read gives -1, so a check for exactly 0 pixels fails instead of
    // passing by accident. Cairo returns a surface object even on error, and it is released here
    // as well.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return -1;
    }
    // Cairo requires a flush before the pixel memory is read directly.
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int count = 0;
    for (int y = 0; y < height; ++y) {
        // Rows are stride bytes apart, which may be more than width times four, so the row start
        // is computed in bytes and only then read as 32-bit pixels.
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        // The mask drops the top byte, which holds alpha or nothing, and leaves red, green and
        // blue to compare.
        for (int x = 0; x < width; ++x) count += (row[x] & 0xFFFFFFu) == rgb ? 1 : 0;
    }
    cairo_surface_destroy(surface);
    return count;
}

// The calendar as a person sees it: the day numbers, the red weekend days, the icons below the
// numbers and the month buttons' faces. VOG_CALENDAR_PICTURE keeps a copy of the screenshot.
TEST_F(CalendarDialogs, AScreenshotShowsTheIconsAndTheRedWeekendNumbers) {
    std::vector<EventRecord> everyCategory;
    // Day n gets category n, so each icon is drawn on a day of its own. The loop goes one past
    // kCategoryCount to cover a category outside the range.
    for (int category = 1; category <= calview::kCategoryCount + 1; ++category) {
        everyCategory.push_back(Event("icon", 6, category, 2026, category, 1));
    }
    WriteEvents(everyCategory);
    const std::filesystem::path withIcons = dir / "icons.png";
    Script("show\nscreenshot \"" + withIcons.string() + "\"\npress Help\npress Cancel\n");
    calview::ShowCalendarCommand(nullptr);
    ASSERT_TRUE(std::filesystem::exists(withIcons)) << Text();
    const std::vector<std::string> shown = Shown("DLG_MONTH");
    EXPECT_EQ(CellLine(shown, 2), R"(  2 ownerdraw drew "2" icon BIRTHDAY)");
    EXPECT_EQ(CellLine(shown, 9), R"(  9 ownerdraw drew "9" icon SPORTS)");
    EXPECT_EQ(CellLine(shown, 11), R"(  11 ownerdraw drew "11" icon NOTEPAD)") << "category 11";
    EXPECT_TRUE(Has(R"(help key "Show Event Calendar")")) << Text();
    EXPECT_TRUE(Has("help quit")) << "closing the calendar closes the help file";
    if (const char* keep = std::getenv("VOG_CALENDAR_PICTURE")) {
        // Without overwrite_existing, copy_file would throw when a picture from an earlier run is
        // already there.
        std::filesystem::copy_file(withIcons, keep,
                                   std::filesystem::copy_options::overwrite_existing);
    }

    // With no events and no weekend days, the second picture keeps only what is drawn in any case
    // and serves as the baseline for the colour counts.
    WriteEvents({});
    Opt().weekend = {};
    const std::filesystem::path plain = dir / "plain.png";
    Script("screenshot \"" + plain.string() + "\"\npress Cancel\n");
    calview::ShowCalendarCommand(nullptr);

    constexpr std::uint32_t kRed = 0xFF0000;
    constexpr std::uint32_t kMagenta = 0xFF00FF;  // the birthday cake's icing
    constexpr std::uint32_t kCyan = 0x00FFFF;     // the computer's screen, the car's windows
    EXPECT_GT(CountPixels(withIcons, kMagenta), 20);
    EXPECT_GT(CountPixels(withIcons, kCyan), 20);
    EXPECT_EQ(CountPixels(plain, kMagenta), 0);
    EXPECT_EQ(CountPixels(plain, kCyan), 0);
    // Red: the month buttons' arrows in both; the weekend numbers and the icons only in one.
    const int redPlain = CountPixels(plain, kRed);
    EXPECT_GT(redPlain, 100) << "the arrows";
    // The arrows are red in both pictures, so the first must exceed the second by a margin; a
    // plain lower bound could be met by the arrows alone.
    EXPECT_GT(CountPixels(withIcons, kRed), redPlain + 200);
}

// The focused day shows a dotted focus frame (the grey face inverted to dark grey, a colour
// nothing else in the calendar has); when the focus moves on, the old frame goes.
TEST_F(CalendarDialogs, TheFocusedDayShowsAFocusFrame) {
    const std::filesystem::path onCancel = dir / "cancel.png";
    const std::filesystem::path onFirst = dir / "first.png";
    const std::filesystem::path onSecond = dir / "second.png";
    Script("screenshot \"" + onCancel.string() + "\"\nkey Tab\nkey Tab\nkey Tab\nscreenshot \"" +
           onFirst.string() + "\"\nkey Tab\nscreenshot \"" + onSecond.string() +
           "\"\npress Cancel\n");
    calview::ShowCalendarCommand(nullptr);
    // The face colour C0C0C0 inverted: FF - C0 = 3F in each channel.
    constexpr std::uint32_t kFaceInverted = 0x3F3F3F;
    EXPECT_EQ(CountPixels(onCancel, kFaceInverted), 0) << Text();
    const int frame = CountPixels(onFirst, kFaceInverted);
    EXPECT_GT(frame, 20) << "the first day has the focus";
    // Equal counts show that the frame moved: had the old one stayed, there would be about twice
    // as many pixels.
    EXPECT_EQ(CountPixels(onSecond, kFaceInverted), frame) << "one frame, on the next day";
}

}  // namespace
