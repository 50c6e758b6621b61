// The list dialog as the month calendar opens it (its own slot, its own lines) and the guard
// slot that keeps the start-up list from opening twice, in process.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/dialog_conventions.h"
#include "common/options.h"
#include "events/due_list.h"
#include "events/event_file.h"
#include "events/multi_dates.h"
#include "platform/automation/driver.h"
#include "platform/automation/script.h"
#include "platform/resource/resource.h"
#include "shell/program_reset.h"
#include "support/custom_controls.h"
#include "tests/events/event_fixture.h"

namespace {

constexpr GuardedDialog kSlotOneDialog{"DLG_MONTH", GuardSlot::One};

struct Seen {
    int checkDate = -1;
    int calendarList = -1;
};
Seen g;

EventRecord Event(const char* notice, int day, int month, int year) {
    EventRecord e;
    e.SetNotice(notice);
    e.inUse = 1;
    e.day = static_cast<std::int8_t>(day);
    e.month = static_cast<std::int8_t>(month);
    e.year = static_cast<std::int16_t>(year);
    return e;
}

class MultiDates : public EventFiles {
  protected:
    void SetUp() override {
        EventFiles::SetUp();
        g = Seen{};
        platform::trace::SetSink([this](std::string_view line) { lines.emplace_back(line); });
        // A stand-in slot-1 dialog beside the program's own templates, which stay registered.
        if (!platform::resource::FindDialog("DLG_MONTH")) {
            platform::resource::DialogTemplate month;
            month.name = "DLG_MONTH";
            month.caption = "Month";
            month.cx = 100;
            month.cy = 60;
            platform::resource::Script script;
            script.dialogs.push_back(month);
            platform::resource::AddScript(std::move(script));
        }
        ASSERT_TRUE(LoadControlLibrary());
        // Today (the platform's test clock) has no due event in this file.
        std::vector<std::uint8_t> bytes;
        const auto put = [&](const EventRecord& r) {
            const auto b = events::EncodeEvent(r);
            bytes.insert(bytes.end(), b.begin(), b.end());
        };
        put(events::HeaderRecord());
        put(Event("On the 5th of May 1990", 5, 5, 1990));
        put(Event("On the 6th", 6, 0, 0));
        EventRecord deleted = Event("Deleted", 5, 5, 1990);
        deleted.inUse = 0;
        put(deleted);
        put(Event("Every 5th", 5, 0, 0));
        Write(File("vog.d8a"), bytes);
    }
    void TearDown() override {
        platform::automation::ResetDriver();
        ResetProgramState();
        EventFiles::TearDown();
    }

    static void Script(const std::string& text) {
        platform::automation::ScriptError error;
        auto commands = platform::automation::ParseScript(text, &error);
        ASSERT_TRUE(commands) << error.line << ": " << error.message;
        platform::automation::SetScript(std::move(*commands));
    }

    std::vector<std::string> lines;
};

// The calendar's request: the events it places on the 5th of May 1990.
events::MultiDatesRequest FifthOfMay() {
    events::MultiDatesRequest request;
    request.opener = events::MultiDatesOpener::MonthCalendar;
    request.listed = [](const EventRecord& e) {
        return (e.year == 1990 || e.year == 0) && (e.month == 5 || e.month == 0) && e.day == 5;
    };
    return request;
}

// A slot-1 dialog that tries the start-up list and the calendar's list from inside itself.
BOOL SlotOneProc(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message != WM_INITDIALOG) return FALSE;
    g.checkDate = CheckDateDialog(dialog);
    g.calendarList = events::OpenMultiDates(dialog, FifthOfMay());
    EndDialog(dialog, 1);
    return TRUE;
}

TEST_F(MultiDates, TheCalendarListsItsDayInFileOrderWithHelpDisabled) {
    // Choosing a line opens no event dialog here; OK ends the list with 1.
    Script("show\nselect LIST 1\nexpect caption \"Current and Pending Events\"\npress 1\n");
    EXPECT_EQ(events::OpenMultiDates(nullptr, FifthOfMay()), 1);
    const std::vector<std::string> expected = {
        R"(window DLG_MULTIDATES "Current and Pending Events")",
        R"(  103 static "   M  D  Y    Notice")",
        R"(  302 listbox lines=2 selected=-1)",
        R"(    [0] "   5  5  1990 On the 5th of May 1990")",
        R"(    [1] "      5       Every 5th")",
        R"(  1 button "OK")",
        R"(  998 button "Help" disabled)"};
    const auto window = std::find(lines.begin(), lines.end(), expected[0]);
    ASSERT_NE(window, lines.end());
    EXPECT_EQ(std::vector<std::string>(window, window + 7), expected);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), R"(open DLG_SHOWDATE "Event")"), 0);
    EXPECT_EQ(Bytes(File("vog.d8a")).size(), 5 * events::kEventRecordSize);
}

TEST_F(MultiDates, TheStartUpListWaitsForItsSlotWhileTheCalendarsHasItsOwn) {
    Script("press 1\n");  // the calendar's list
    EXPECT_EQ(OpenGuardedDialog(kSlotOneDialog, nullptr, SlotOneProc), 1);
    EXPECT_EQ(g.checkDate, 0) << "slot 1 is taken: nothing is opened";
    EXPECT_EQ(g.calendarList, 1) << "slot 4 is free";
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         R"(open DLG_MULTIDATES "Current and Pending Events")"),
              1);
}

}  // namespace
