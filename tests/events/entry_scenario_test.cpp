// Adding events through the real program: the editor, the category and priority dialogs with
// their defaults, the checks of the editor, the end of the Add Event loop, and where a new event
// is stored with and without the entry order option.
#include <string>

#include "entry_run.h"

namespace entry_test {
namespace {

using AddEvent = EntryRun;

// Each event passes through three dialogs, the editor, the category and the priority, and `press
// 1` accepts each one. Accepting the priority reopens the editor, and this script leaves the loop
// by pressing 2 there.
TEST_F(AddEvent, CategoryAndPriorityDefaultsThenTheLoopEndsOnCancel) {
    const RunResult r = Start(R"~(command CM_ADD_EVENT
expect caption "Add / Edit  Event"
type NOTICE "Dentist"
type MONTH "9"
type DAY "3"
type YEAR "94"
type EARLY "2"
press 1
show
press 1
show
press 1
show
type NOTICE "Phone bill"
type DAY "20"
press 1
click BILL
press 1
show
press 1
expect caption "Add / Edit  Event"
press 2
expect none
)~");
    ASSERT_EQ(r.code, 0) << r.Text();
    // A new event preselects General/Misc. and its priority 1.
    EXPECT_TRUE(r.Has(R"~(  401 radio "General/Misc." checked)~")) << r.Text();
    EXPECT_TRUE(r.Has(R"~(  505 radio " 1 (Lowest Priority)" checked)~")) << r.Text();
    EXPECT_TRUE(r.Has(R"~(  507 static "General/Misc.")~")) << r.Text();
    // The editor opens empty for the next event.
    EXPECT_TRUE(r.Has(R"~(  113 edit "" limit=42)~")) << r.Text();
    // Bill/Expenses preselects priority 4.
    EXPECT_TRUE(r.Has(R"~(  501 radio " 4" checked)~")) << r.Text();
    EXPECT_TRUE(r.Has(R"~(  507 static "Bill/Expenses")~")) << r.Text();
    // Three editors for two events: Dentist, Phone bill, and the one that is cancelled.
    EXPECT_EQ(r.Count(R"~(open DLG_EDITDATE "Add / Edit  Event")~"), 3);

    // An event file without events still has its header as record 0, so the two new events are
    // records 1 and 2.
    const auto records = Records("vog.d8a");
    ASSERT_EQ(records.size(), 3u);
    const EventRecord& dentist = records[1];
    EXPECT_EQ(dentist.Notice(), "Dentist");
    EXPECT_EQ(dentist.inUse, 1);
    EXPECT_EQ(dentist.month, 9);
    EXPECT_EQ(dentist.day, 3);
    // The two digits "94" are stored as a full year, 1994, although the test clock stands in 2026.
    EXPECT_EQ(dentist.year, 1994);
    EXPECT_EQ(dentist.early, 2);
    EXPECT_EQ(dentist.recordNumber, 1);
    EXPECT_EQ(dentist.category, 8);
    EXPECT_EQ(dentist.priority, 1);
    const EventRecord& bill = records[2];
    EXPECT_EQ(bill.Notice(), "Phone bill");
    // Month and year were left blank and are stored as 0; only the day was typed.
    EXPECT_EQ(bill.month, 0);
    EXPECT_EQ(bill.day, 20);
    EXPECT_EQ(bill.year, 0);
    EXPECT_EQ(bill.recordNumber, 2);
    EXPECT_EQ(bill.category, 1);
    EXPECT_EQ(bill.priority, 4);
}

// Pressing 2 in the priority dialog unwinds all three dialogs, each closing with 0, and nothing is
// written. The 998 pressed first opens help and leaves the editor open for typing.
TEST_F(AddEvent, CancelInThePriorityDialogEndsTheWholeEntry) {
    const RunResult r = Start(R"~(command CM_ADD_EVENT
press 998
type NOTICE "Never saved"
press 1
press 1
press 2
expect none
)~");
    ASSERT_EQ(r.code, 0) << r.Text();
    EXPECT_TRUE(r.Has(R"~(help key "Add Event")~")) << r.Text();
    EXPECT_TRUE(r.Has("close DLG_PRIORITY 0")) << r.Text();
    EXPECT_TRUE(r.Has("close DLG_CATAGORY 0")) << r.Text();
    EXPECT_TRUE(r.Has("close DLG_EDITDATE 0")) << r.Text();
    // No second editor opens, unlike after an accepted event.
    EXPECT_EQ(r.Count(R"~(open DLG_EDITDATE "Add / Edit  Event")~"), 1) << r.Text();
    EXPECT_EQ(Records("vog.d8a").size(), 1u);
}

TEST_F(AddEvent, ARejectedFieldKeepsTheDialogOpenWithTheInput) {
    // win.ini has to be in place before Start, since the program runs and ends inside that call.
    ShortDate("dd.MM.yyyy", ".");
    const std::string tooLong(45, 'x');
    // With the day first, the field the script calls MONTH holds the day. So 30 and 2 mean 30
    // February, which is refused, and 28 and 2 mean 28 February. Each `press OK` answers the
    // message box of the refusal before it.
    const RunResult r = Start(R"~(command CM_ADD_EVENT
show
press 1
press OK
type NOTICE ")~" + tooLong + R"~("
type MONTH "30"
type DAY "2"
press 1
press OK
type MONTH "28"
type EARLY "15"
press 1
press OK
show
type EARLY ""
press 1
expect caption "Catagory"
press 1
press 1
press 2
)~");
    ASSERT_EQ(r.code, 0) << r.Text();
    // Day-month-year order: Day, Month, Year from left to right, limits 2, 2, 4.
    EXPECT_TRUE(r.Has(R"~(  104 static "Day")~")) << r.Text();
    EXPECT_TRUE(r.Has(R"~(  111 edit "" limit=4)~")) << r.Text();
    EXPECT_TRUE(r.Has(R"~(msgbox "Event NOT Added" "No Event Was Entered" OK question)~"));
    EXPECT_TRUE(r.Has(R"~(msgbox "Event NOT Added" "Illegal Date Format Entered" OK question)~"));
    EXPECT_TRUE(
        r.Has(R"~(msgbox "Event NOT Added" "Illegal Early Event (0-14) Entered" OK question)~"));
    // The rejected input stays, and 43 or more characters cannot be typed.
    EXPECT_TRUE(r.Has(R"~(  110 edit "28" limit=2)~")) << r.Text();
    EXPECT_TRUE(r.Has(R"~(  112 edit "15" limit=2)~")) << r.Text();
    EXPECT_TRUE(r.Has(R"~(  113 edit ")~" + std::string(42, 'x') + R"~(" limit=42)~")) << r.Text();
    // The category dialog opens once, so none of the three refused attempts got past the editor.
    EXPECT_EQ(r.Count("open DLG_CATAGORY \"Catagory\""), 1) << r.Text();

    const auto records = Records("vog.d8a");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].Notice(), std::string(42, 'x'));
    EXPECT_EQ(records[1].day, 28);
    EXPECT_EQ(records[1].month, 2);
    EXPECT_EQ(records[1].early, 0) << "an empty early field means 0";
}

// One setting of SaveEventOrder, the index where the new event must land, and the record count
// afterwards. Both numbers count the header as record 0.
struct OrderCase {
    const char* option;
    std::size_t position;
    std::size_t records;
};

class EntryOrder : public EntryRun, public testing::WithParamInterface<OrderCase> {};

TEST_P(EntryOrder, ANewEventTakesTheFirstFreeSlotOrGoesToTheEnd) {
    const OrderCase& c = GetParam();
    Settings(std::string("SaveEventOrder=") + c.option + "\n");
    // Slots after the header: One 1, Two 2, free 3, Four 4.
    WriteEvents("vog.d8a",
                {Event("One", 1, 2, 0), Event("Two", 2, 3, 0), FreeSlot(), Event("Four", 4, 5, 0)});
    const RunResult r = Start(R"~(command CM_ADD_EVENT
type NOTICE "New"
type MONTH "8"
press 1
press 1
press 1
press 2
)~");
    ASSERT_EQ(r.code, 0) << r.Text();
    const auto records = Records("vog.d8a");
    // Stops here on a wrong count, because the lines below index into the vector.
    ASSERT_EQ(records.size(), c.records);
    EXPECT_EQ(records[c.position].Notice(), "New");
    EXPECT_EQ(records[c.position].inUse, 1);
    EXPECT_EQ(records[c.position].recordNumber, static_cast<std::int32_t>(c.position));
    // Four stays at 4 in both cases: adding an event moves no other record.
    EXPECT_EQ(records[4].Notice(), "Four");
}

// "No" reuses free slot 3, so the count stays 5; "Yes" appends at 5, which makes 6.
INSTANTIATE_TEST_SUITE_P(Option, EntryOrder,
                         testing::Values(OrderCase{"No", 3, 5}, OrderCase{"Yes", 5, 6}));

}  // namespace
}  // namespace entry_test
