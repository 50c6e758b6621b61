// The month calendar's cells as plain values: the layout of a month, today's mark, the icon each
// day takes from its events, out-of-range months and the weekend days.
#include <gtest/gtest.h>

#include <unistd.h>
#include "tests/scenario/event_files.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "calendar/year_table.h"
#include "calview/month_build.h"
#include "calview/month_model.h"

namespace {

using calview::Cell;
using calview::MonthGrid;

// Each test starts with a freshly built year table, so none depends on an earlier test having
// prepared it.
class MonthModel : public testing::Test {
  protected:
    void SetUp() override { BuildYearTable(); }
};

// Takes year, month, day in reading order, while CalDate is filled as year, day, month. Swapping
// the last two initialisers would still compile, because both are the same 8-bit type.
constexpr CalDate Date(int year, int month, int day) {
    return CalDate{static_cast<std::int16_t>(year), static_cast<std::int8_t>(day),
                   static_cast<std::int8_t>(month)};
}
// No test lays out a month of 1999, so with this date as today no cell gets the today offset and
// every label is the plain day number.
constexpr CalDate kFarAway = Date(1999, 1, 1);

// Month or year 0 stands for any month or any year. The 0 passed on after the year is the event's
// advance notice, which these tests leave out.
EventRecord Event(int month, int day, int year, int category, int priority) {
    return scenario::MakeEvent("event", month, day, year, 0, category, priority);
}

// The cell indexes that hold a day, in order.
std::vector<int> FilledCells(const MonthGrid& grid) {
    std::vector<int> out;
    // A label of 0 means the cell is empty. The scan runs upwards, so front() and back() of the
    // result are the first and last day's cells.
    for (int k = 0; k < calview::kCellCount; ++k) {
        if (grid.cells[static_cast<std::size_t>(k)].label != 0) out.push_back(k);
    }
    return out;
}

// Compares Day() and not the label, so today's cell is found too: on 10 June its label is 42 but
// its day is 10. The result refers into the grid, so the grid must outlive it.
const Cell& CellOfDay(const MonthGrid& grid, int day) {
    for (const Cell& cell : grid.cells) {
        if (cell.label != 0 && cell.Day() == day) return cell;
    }
    // Static because the function returns a reference, which a plain local would leave dangling.
    // ADD_FAILURE does not stop the test, so the caller still needs a readable, blank cell.
    static const Cell none;
    ADD_FAILURE() << "no cell for day " << day;
    return none;
}

TEST_F(MonthModel, MonthsFillTheCellsFromTheWeekdayOfTheirFirst) {
    struct Case {
        int month, year;
        int firstCell, lastCell;
    };
    // The last cell is the first plus the month's length minus 1: February 2024 starts in cell 4
    // and has 29 days, so it ends in 4 + 29 - 1 = 32.
    const Case cases[] = {
        {2, 2026, 0, 27},  // begins on a Sunday: cells 0 to L - 1
        {8, 2026, 6, 36},  // begins on a Saturday with 31 days: reaches cell 36
        {2, 2024, 4, 32},  // leap February from a Thursday
        {5, 2027, 6, 36},  // another 31-day month from a Saturday
    };
    for (const Case& c : cases) {
        const MonthGrid grid = calview::LayOutMonth(c.month, c.year, kFarAway);
        const std::vector<int> filled = FilledCells(grid);
        // Fatal on purpose: front() and back() of an empty vector are undefined.
        ASSERT_FALSE(filled.empty());
        EXPECT_EQ(filled.front(), c.firstCell) << c.month << "/" << c.year;
        EXPECT_EQ(filled.back(), c.lastCell) << c.month << "/" << c.year;
        // The indexes are ascending and distinct, so the right first, last and count together
        // prove that there is no gap inside the month.
        EXPECT_EQ(static_cast<int>(filled.size()), c.lastCell - c.firstCell + 1);
        for (int k : filled) {
            const Cell& cell = grid.cells[static_cast<std::size_t>(k)];
            EXPECT_EQ(cell.label, k - c.firstCell + 1);
            // Columns start on Sunday, weekday 0, so the cell index modulo 7 is the weekday
            // whatever the month's first cell is.
            EXPECT_EQ(cell.weekday, k % 7) << "column " << k % 7 << " is weekday " << k % 7;
        }
    }
    // Cells outside the month: no label and no weekday.
    const MonthGrid august = calview::LayOutMonth(8, 2026, kFarAway);
    // August 2026 fills cells 6 to 36, so 5 and 37 are the empty neighbours on either side, and 0
    // and 41 lie further out.
    for (int k : {0, 5, 37, 41}) {
        EXPECT_EQ(august.cells[static_cast<std::size_t>(k)].label, 0);
        EXPECT_EQ(august.cells[static_cast<std::size_t>(k)].weekday, kNoWeekday);
        EXPECT_EQ(august.cells[static_cast<std::size_t>(k)].LabelText(), "");
    }
}

// Today is marked by adding kTodayLabelOffset to the label. The offset is 32, so marked labels run
// from 33 to 63 and can't be confused with the plain days 1 to 31; that is how Day() can get the
// day back.
TEST_F(MonthModel, TodayIsMarkedOnlyInItsOwnMonthAndYear) {
    const CalDate today = Date(2026, 8, 7);
    const MonthGrid august = calview::LayOutMonth(8, 2026, today);
    // Day 7 is six cells after the first: 6 + 6 = 12.
    const Cell& seventh = august.cells[12];  // 1 August 2026 is in cell 6
    EXPECT_EQ(seventh.label, 7 + calview::kTodayLabelOffset);
    // The text shows the raw label, 7 + 32 = 39, and not the day.
    EXPECT_EQ(seventh.LabelText(), "39");
    EXPECT_EQ(seventh.Day(), 7);
    EXPECT_EQ(august.cells[13].LabelText(), "8");
    // One grid differs from today only in the year and the other only in the month, so a
    // comparison that skipped either part would mark a cell here.
    for (const MonthGrid& other :
         {calview::LayOutMonth(8, 2025, today), calview::LayOutMonth(7, 2026, today)}) {
        for (const Cell& cell : other.cells) EXPECT_LE(cell.label, 31);
    }
}

TEST_F(MonthModel, CaptionsAndOutOfRangeMonths) {
    EXPECT_EQ(calview::MonthCaption(9, 1994), "September 1994");
    EXPECT_EQ(calview::MonthCaption(1, 2026), "January 2026");
    EXPECT_EQ(calview::MonthCaption(12, 2026), "December 2026");
    // 13 and 0 are the values just outside the range at each end. The year is still printed after
    // the replacement text.
    EXPECT_EQ(calview::MonthCaption(13, 1994), "Out Of Range 1994");
    EXPECT_EQ(calview::MonthCaption(0, 1994), "Out Of Range 1994");

    // Month 13 (typed with Ask For Month): five days from the weekday of 1 December.
    const MonthGrid thirteen = calview::LayOutMonth(13, 2026, kFarAway);
    EXPECT_EQ(thirteen.caption, "Out Of Range 2026");
    EXPECT_EQ(FilledCells(thirteen), (std::vector<int>{2, 3, 4, 5, 6}));  // 1 Dec 2026: Tuesday
    // Month 0 is clamped to January for its first weekday: 1 January 2026 is a Thursday.
    EXPECT_EQ(FilledCells(calview::LayOutMonth(0, 2026, kFarAway)),
              (std::vector<int>{4, 5, 6, 7, 8}));
}

TEST_F(MonthModel, TextsAreReadUpToTheirFirstNonDigit) {
    struct Case {
        const char* text;
        int value;
    };
    // A leading blank and a sign are accepted, and text without leading digits gives 0. The eleven
    // nines don't fit a 32-bit int; the result stops at 1000000 instead of overflowing.
    const Case cases[] = {{"12", 12}, {"2026", 2026}, {" 7", 7},
                          {"1x3", 1}, {"abc", 0},     {"", 0},
                          {"-3", -3}, {"+4", 4},      {"99999999999", 1000000}};
    for (const Case& c : cases) EXPECT_EQ(calview::LeadingNumber(c.text), c.value) << c.text;
}

// PlaceEvent compares each event with what the cell already holds, so the order of the calls below
// matters, just as the order of records in the event file does.
TEST_F(MonthModel, TheHighestPriorityGivesTheIconAndTiesKeepTheEarlierEvent) {
    MonthGrid grid = calview::LayOutMonth(6, 2026, Date(2026, 6, 10));
    // Day 3 gets priorities 3, 5 and 4 in turn. The highest comes in the middle, so neither "first
    // wins" nor "last wins" would give category 2.
    calview::PlaceEvent(grid, Event(6, 3, 2026, 1, 3));
    calview::PlaceEvent(grid, Event(6, 3, 2026, 2, 5));  // higher: takes the cell
    calview::PlaceEvent(grid, Event(6, 3, 2026, 4, 4));  // lower: leaves it
    calview::PlaceEvent(grid, Event(6, 4, 2026, 6, 5));
    calview::PlaceEvent(grid, Event(6, 4, 2026, 7, 5));   // a tie keeps the earlier record
    calview::PlaceEvent(grid, Event(6, 5, 2026, 3, 0));   // priority 0 never shows
    calview::PlaceEvent(grid, Event(6, 10, 2026, 9, 2));  // today's cell, label 42
    EXPECT_EQ(CellOfDay(grid, 3).category, 2);
    EXPECT_EQ(CellOfDay(grid, 3).priority, 5);
    EXPECT_EQ(CellOfDay(grid, 4).category, 6);
    // Category 0 is the mark of a cell without an icon.
    EXPECT_EQ(CellOfDay(grid, 5).category, 0);
    EXPECT_EQ(CellOfDay(grid, 10).category, 9);
    // Placing an event must leave the label alone: 10 + 32 is still 42 afterwards.
    EXPECT_EQ(CellOfDay(grid, 10).label, 42);
}

TEST_F(MonthModel, WhichEventsAMonthShows) {
    struct Case {
        const char* what = "";
        EventRecord event;
        int month = 0;
        int year = 0;
        int shownOnDay = 0;  // 0: shown nowhere
    };
    // Apart from inUse this event matches June 2026 and has a high priority, so only the cleared
    // flag can keep it off the grid.
    EventRecord deleted = Event(6, 8, 2026, 1, 5);
    deleted.inUse = 0;
    // A day past the month's end moves back to the last day, but only in a real month. Month 13
    // has five days, and an event on the 6th is shown nowhere rather than on the 5th. Day 0 and
    // day 40 are not moved either.
    const Case cases[] = {
        {"this month", Event(6, 8, 2026, 1, 1), 6, 2026, 8},
        {"every year", Event(6, 8, 0, 1, 1), 6, 1994, 8},
        {"every month", Event(0, 8, 0, 1, 1), 2, 2030, 8},
        {"every month of this year", Event(0, 8, 2026, 1, 1), 11, 2026, 8},
        {"another year", Event(6, 8, 2025, 1, 1), 6, 2026, 0},
        {"another month", Event(7, 8, 2026, 1, 1), 6, 2026, 0},
        // A day the month lacks comes on its last day.
        {"the 31st in a 30-day month", Event(0, 31, 0, 1, 1), 6, 2026, 30},
        {"the 29th of February in a common year", Event(2, 29, 0, 1, 1), 2, 2026, 28},
        {"the 30th in February of a leap year", Event(0, 30, 2028, 1, 1), 2, 2028, 29},
        {"31 April given in full", Event(4, 31, 2027, 1, 1), 4, 2027, 30},
        {"the 29th of February in a leap year", Event(2, 29, 0, 1, 1), 2, 2028, 29},
        {"no day", Event(6, 0, 2026, 1, 1), 6, 2026, 0},
        {"a day out of range", Event(6, 40, 2026, 1, 1), 6, 2026, 0},
        {"deleted", deleted, 6, 2026, 0},
        {"every month, in month 13", Event(0, 3, 0, 1, 1), 13, 2026, 3},
        {"every month on the 6th, in month 13", Event(0, 6, 0, 1, 1), 13, 2026, 0},
    };
    for (const Case& c : cases) {
        MonthGrid grid = calview::LayOutMonth(c.month, c.year, kFarAway);
        calview::PlaceEvent(grid, c.event);
        int shownOn = 0;
        for (const Cell& cell : grid.cells) {
            // Every event in the table has category 1, so a non-zero category means that the event
            // was placed in this cell.
            if (cell.category != 0) shownOn = cell.Day();
        }
        EXPECT_EQ(shownOn, c.shownOnDay) << c.what;
        // The day list takes exactly the events the grid places.
        if (c.shownOnDay != 0) {
            EXPECT_TRUE(calview::PlacedOn(c.event, c.shownOnDay, c.month, c.year)) << c.what;
        }
    }
}

// Category 8 and the values beyond the known ones share NOTEPAD; only 0 gives an empty name, which
// means no icon.
TEST_F(MonthModel, CategoryIconsAndWeekendDays) {
    EXPECT_EQ(calview::CategoryIconName(0), "");
    EXPECT_EQ(calview::CategoryIconName(1), "BILL");
    EXPECT_EQ(calview::CategoryIconName(2), "BIRTHDAY");
    EXPECT_EQ(calview::CategoryIconName(5), "LAW");
    EXPECT_EQ(calview::CategoryIconName(8), "NOTEPAD");
    EXPECT_EQ(calview::CategoryIconName(10), "VEHICLE");
    EXPECT_EQ(calview::CategoryIconName(11), "NOTEPAD") << "any other non-zero value";
    EXPECT_EQ(calview::CategoryIconName(-2), "NOTEPAD");

    // Indexed by weekday from Sunday, 0, to Saturday, 6; a non-zero entry makes that day a weekend
    // day.
    const std::array<std::uint16_t, 7> saturdayAndSunday{1, 0, 0, 0, 0, 0, 1};
    const std::array<std::uint16_t, 7> none{};
    EXPECT_TRUE(calview::IsWeekendDay(kSunday, saturdayAndSunday));
    EXPECT_TRUE(calview::IsWeekendDay(kSaturday, saturdayAndSunday));
    EXPECT_FALSE(calview::IsWeekendDay(3, saturdayAndSunday));
    // With all seven days set, only the weekday itself can make this false: a cell outside the
    // month is never a weekend day.
    EXPECT_FALSE(calview::IsWeekendDay(kNoWeekday, {1, 1, 1, 1, 1, 1, 1}));
    EXPECT_FALSE(calview::IsWeekendDay(kSunday, none));
}

// ---- From the event file ----------------------------------------------------------------------

class MonthFromFile : public MonthModel {
  protected:
    void SetUp() override {
        // This override replaces the base SetUp, so the year table is built only if the base is
        // called here.
        MonthModel::SetUp();
        // The process id keeps test processes that run at the same time from writing to each
        // other's file.
        path = (std::filesystem::temp_directory_path() /
                ("vog-calview-model-" + std::to_string(::getpid()) + ".d8a"))
                   .string();
    }
    // Removing a file that does not exist is not an error, so a test that wrote nothing ends
    // cleanly too.
    void TearDown() override { std::filesystem::remove(path); }

    // Writes the header, the records in the given order, and then extraBytes filler bytes, which
    // stand for a record cut short.
    void Write(const std::vector<EventRecord>& records, std::size_t extraBytes = 0) const {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        const auto put = [&](const EventRecord& r) {
            const auto bytes = events::EncodeEvent(r);
            out.write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<std::streamsize>(bytes.size()));
        };
        put(events::HeaderRecord());
        for (const EventRecord& r : records) put(r);
        out << std::string(extraBytes, '\x01');
    }

    std::string path;
};

TEST_F(MonthFromFile, EveryWholeRecordAfterTheHeaderIsPlaced) {
    // Priority 5 on day 4 is above the 1 of the real event on that day. Category 10 in that cell
    // therefore shows that the first record was skipped for its position and not for its contents.
    EventRecord header = events::HeaderRecord();
    header.inUse = 1;  // even a header that looks in use is not an event
    header.day = 4;
    header.priority = 5;
    header.category = 5;
    // Both events on the 3rd have priority 2, so the one earlier in the file, category 2, keeps
    // the cell.
    Write({Event(6, 3, 2026, 2, 2), Event(0, 4, 0, 10, 1), Event(6, 3, 2026, 1, 2)},
          /*a torn last record*/ 30);
    {
        // Opening for both input and output keeps the existing contents; output alone would empty
        // the file. The write starts at offset 0 and so replaces just the header. The block closes
        // the stream, so the bytes are on file before BuildMonth reads it.
        std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
        const auto bytes = events::EncodeEvent(header);
        f.write(reinterpret_cast<const char*>(bytes.data()),
                static_cast<std::streamsize>(bytes.size()));
    }
    const MonthGrid grid = calview::BuildMonth("6", "2026", Date(2026, 6, 4), path);
    EXPECT_EQ(grid.caption, "June 2026");
    EXPECT_EQ(CellOfDay(grid, 3).category, 2);
    EXPECT_EQ(CellOfDay(grid, 4).category, 10);
    // The 4th is today here, so its label is 4 + 32 = 36.
    EXPECT_EQ(CellOfDay(grid, 4).LabelText(), "36");
}

// The layout does not depend on the event file: month 13 still gets its caption and five days,
// only without icons.
TEST_F(MonthFromFile, AMissingFileGivesAMonthWithoutIcons) {
    const MonthGrid grid = calview::BuildMonth("13", "1994", kFarAway, path + ".missing");
    EXPECT_EQ(grid.caption, "Out Of Range 1994");
    EXPECT_EQ(FilledCells(grid).size(), 5u);
    for (const Cell& cell : grid.cells) EXPECT_EQ(cell.category, 0);
}

}  // namespace
