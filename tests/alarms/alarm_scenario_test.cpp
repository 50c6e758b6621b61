// Alarms and the chime through the real program, headless, on the virtual clock: firing in its
// two-minute window, once a run and in slot order; the alarm dialog's guard slot; edits, Disk and
// memory alarms, the full table and a damaged "vog.ala"; the snooze (its length, its copy held
// apart from the table, the guard slot) and the notification's actions; the chime at the chosen
// quarters; the time entered in both regional formats.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "alarms/alarm_file.h"
#include "alarms/alarm_record.h"
#include "tests/scenario/event_files.h"
#include "tests/scenario/program_run.h"

namespace {

namespace fs = std::filesystem;
using scenario::Transcript;
using namespace alarms;

// Runs the whole program against files in a fresh directory and judges it by its transcript, its
// exit code and the files it leaves. A test writes its settings and alarm file first, then calls
// Start with a clock time and a script; `wait` moves the virtual clock in seconds, and the other
// commands work the menus and dialogs. Index and PerSegment turn the transcript into order and
// counts, and FileRecord reads back what was stored. Since the directory lasts for the whole test,
// a second Start acts as a restart on the same files.
AlarmRecord Alarm(int time, const char* notice) {
    AlarmRecord a;
    a.inUse = 1;
    a.onDisk = 1;
    a.time = static_cast<std::int16_t>(time);
    a.SetNotice(notice);
    return a;
}

// The writers must run before Start, which works on the files as they then stand. Each writer
// replaces its whole file, so a test can loop over cases in one directory.
class AlarmRun : public testing::Test {
  protected:
    void SetUp() override {
        dir = scenario::FreshDirectory("vog-alarms");
        scenario::WriteEventFile(dir / "vog.d8a", {});
        // Opening the stream is enough to create the file, empty; nothing is written to it.
        const std::ofstream oldEvents(dir / "vog.sav", std::ios::binary);
        Settings("");
    }
    void TearDown() override {
        // After a failure the directory stays, so the files that the run left can be looked at.
        if (!HasFailure()) fs::remove_all(dir);
    }

    // vog.ini: no notice message when nothing is due, the window stays; then `body`.
    void Settings(const std::string& body) const {
        // `body` lands in the [vog] section because no other section follows the fixed keys.
        std::ofstream(dir / "vog.ini") << "[vog]\nNotice=NoNotice\nDisplay=Standard\n" << body;
    }
    // iTime=1 is the Windows setting for a 24-hour clock; leaving the file out gives the 12-hour
    // forms.
    void TwentyFourHours() const { std::ofstream(dir / "win.ini") << "[intl]\niTime=1\n"; }
    // "vog.ala" holding `alarms` in its first records, the rest blank; cut short by `cut` bytes.
    void AlarmFile(const std::vector<AlarmRecord>& alarms, std::size_t cut = 0) const {
        // Writes a fixed number of records, so entries of `alarms` beyond kAlarmFileRecords would
        // be left out. `cut` must not exceed the file's size, as it is subtracted from an unsigned
        // value.
        std::vector<std::uint8_t> bytes;
        for (int n = 0; n < kAlarmFileRecords; ++n) {
            AlarmRecord a = static_cast<std::size_t>(n) < alarms.size() ? alarms[n] : BlankAlarm();
            // An alarm in use carries the number of its own record; a blank one keeps its -1.
            if (a.inUse) a.fileRecord = n;
            const AlarmBytes b = EncodeAlarm(a);
            bytes.insert(bytes.end(), b.begin(), b.end());
        }
        bytes.resize(bytes.size() - cut);
        std::ofstream(dir / "vog.ala", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    AlarmRecord FileRecord(int n) const {
        // Reads the file afresh, so the result is the state after the latest run. A record past
        // the end makes at() throw, which fails the test instead of reading stray bytes.
        const std::string bytes = scenario::ReadText(dir / "vog.ala");
        AlarmBytes b{};
        for (std::size_t i = 0; i < b.size(); ++i)
            b[i] = static_cast<std::uint8_t>(bytes.at(n * kAlarmRecordSize + i));
        return DecodeAlarm(b);
    }

    Transcript Start(const std::string& clock, const std::string& script) const {
        return scenario::RunProgram(VOG_PROGRAM, dir, clock, script);
    }

    fs::path dir;
};

// Compares whole lines and gives the first match; -1 stands for no match and sorts before each
// real position.
int Index(const Transcript& t, const std::string& line) {
    for (std::size_t i = 0; i < t.lines.size(); ++i)
        if (t.lines[i] == line) return static_cast<int>(i);
    return -1;
}

// The number of `line` between the markers that `show main` writes: one count per segment.
std::vector<int> PerSegment(const Transcript& t, const std::string& line) {
    // Begins with one open segment, so n markers give n + 1 counts. A script that ends on `show
    // main` therefore has a last count for the lines after that marker, mostly 0.
    std::vector<int> counts{0};
    for (const std::string& l : t.lines) {
        if (l == "window main \"Date Vog\"") {
            counts.push_back(0);
        } else if (l == line) {
            ++counts.back();
        }
    }
    return counts;
}

// ---- Firing -----------------------------------------------------------------------------------

TEST_F(AlarmRun, FiresOnTheFirstTickOfItsTwoMinutesAndNeverTwice) {
    struct Case {
        const char* clock;
        int fired;
    };
    // The first start reaches 10:00:10 after its wait, the second begins in the last second of the
    // window, and the third begins just past it.
    for (const Case& c : {Case{"2026-12-22 09:59:50", 1}, Case{"2026-12-22 10:01:59", 1},
                          Case{"2026-12-22 10:02:00", 0}}) {
        // Written anew for each case, so an earlier firing cannot carry over.
        AlarmFile({Alarm(600, "Stand up")});
        // The long wait after OK runs past the window and would bring out a second firing. When
        // nothing fires, `press OK` finds no dialog and the script ends with code 1, which is what
        // the third case expects.
        const Transcript t = Start(c.clock, "wait 20\npress OK\nwait 600\n");
        ASSERT_EQ(t.code, c.fired ? 0 : 1) << c.clock << "\n" << t.Text();
        EXPECT_EQ(t.Count(R"(open DLG_VIEWALARM "Alarm")"), c.fired) << c.clock;
        EXPECT_EQ(t.Count(R"(notify "10:00 AM" "Stand up" actions=snooze,dismiss)"), c.fired)
            << c.clock;
    }
}

TEST_F(AlarmRun, DueAtStartUpItFiresBeforeTheWindowIsShown) {
    AlarmFile({Alarm(600, "At once")});
    const Transcript t = Start("2026-12-22 10:00:30", "show\npress OK\nexpect none\n");
    ASSERT_EQ(t.code, 0) << t.Text();
    EXPECT_TRUE(t.Has(R"(  101 static "At once")")) << t.Text();
    // Fixes the order at start-up: the window is raised and the beep given before the dialog
    // opens, and the main window is shown after it.
    const int opened = Index(t, R"(open DLG_VIEWALARM "Alarm")");
    EXPECT_LT(Index(t, "main raised"), opened);
    EXPECT_LT(Index(t, "beep"), opened);
    EXPECT_LT(opened, Index(t, "main shown"));
}

TEST_F(AlarmRun, SettingTheSystemDateRunsATickAtOnce) {
    AlarmFile({Alarm(600, "After the date")});
    // The first wait brings the clock to 10:00:00, already the alarm's minute. The script does not
    // wait again after the date dialog, so the alarm has to come from a tick that the date change
    // itself runs.
    const Transcript t =
        Start("2026-12-22 09:59:55",
              "wait 5\nmenu CM_SET_SYSTEM_DATE\ntype FIRST \"12\"\ntype SECOND \"23\"\n"
              "type THIRD \"2026\"\npress 1\nshow\npress OK\n");
    ASSERT_EQ(t.code, 0) << t.Text();
    const int closed = Index(t, "close DLG_ENTERDATE 1");
    ASSERT_GE(closed, 0) << t.Text();
    // Opening after the close shows that the alarm did not come up on top of the date dialog.
    EXPECT_GT(Index(t, R"(open DLG_VIEWALARM "Alarm")"), closed);
    EXPECT_TRUE(t.Has(R"(  101 static "After the date")"));
}

TEST_F(AlarmRun, TheDaysLastMinuteAndTimesBeyondIt) {
    // 1439 is the last minute a clock can show; 1440 and 2500 are stored as given but match no
    // minute.
    AlarmFile({Alarm(1439, "Midnight"), Alarm(1440, "Never"), Alarm(2500, "Never either")});
    // Fires at 23:59:10 at the latest, then waits on to 00:04:10, so a window that wrapped round
    // midnight would show as another notification.
    const Transcript t = Start("2026-12-22 23:58:50", "wait 20\npress OK\nwait 300\n");
    ASSERT_EQ(t.code, 0) << t.Text();
    EXPECT_EQ(t.Count(R"(notify "11:59 PM" "Midnight" actions=snooze,dismiss)"), 1);
    EXPECT_EQ(t.Starting("notify").size(), 1u) << t.Text();
}

TEST_F(AlarmRun, AlarmsDueOnOneTickShowOneAfterTheOtherInSlotOrder) {
    AlarmFile({Alarm(600, "First"), Alarm(600, "Second")});
    // A single wait reaches 10:00:10, and the second dialog follows the first OK without more time
    // passing. Both alarms thus belong to one tick.
    const Transcript t =
        Start("2026-12-22 09:59:55", "wait 15\nshow\npress OK\nshow\npress OK\nexpect none\n");
    ASSERT_EQ(t.code, 0) << t.Text();
    EXPECT_EQ(t.Count(R"(open DLG_VIEWALARM "Alarm")"), 2);
    const int first = Index(t, R"(  101 static "First")");
    EXPECT_GE(first, 0) << t.Text();
    EXPECT_GT(Index(t, R"(  101 static "Second")"), first);
}

TEST_F(AlarmRun, ATickWhileTheAlarmDialogIsOpenFiresWithoutADialog) {
    AlarmFile({Alarm(600, "First"), Alarm(601, "Second")});
    // The first dialog is open by 10:00:10, and the next minute passes under it, so the alarm of
    // 10:01 falls due while the slot is taken. The last wait gives a postponed dialog the time to
    // appear.
    const Transcript t =
        Start("2026-12-22 09:59:55", "wait 15\nwait 60\nshow\npress OK\nexpect none\nwait 120\n");
    ASSERT_EQ(t.code, 0) << t.Text();
    EXPECT_EQ(t.Count(R"(open DLG_VIEWALARM "Alarm")"), 1);
    EXPECT_EQ(t.Count(R"(notify "10:01 AM" "Second" actions=snooze,dismiss)"), 1) << t.Text();
    // The second alarm still beeps and notifies; the dialog is all that it loses.
    EXPECT_EQ(t.Count("beep"), 2);
    EXPECT_TRUE(t.Has(R"(  101 static "First")"));
}

// The alarm dialog shares its guard slot with the event entry's priority dialog.
TEST_F(AlarmRun, WhileThePriorityDialogIsOpenAnAlarmFiresWithoutADialog) {
    AlarmFile({Alarm(600, "Behind the priority")});
    // The wait of 30 takes the clock from 09:59:50 to 10:00:20 with the priority dialog open. The
    // closing `expect none` shows that no alarm dialog is made up for once the slot is free.
    const Transcript t =
        Start("2026-12-22 09:59:50",
              "command CM_ADD_EVENT\ntype NOTICE \"Dentist\"\ntype MONTH \"9\"\ntype DAY \"3\"\n"
              "type YEAR \"2027\"\npress 1\npress 1\nexpect caption "
              "\"Display Priority\"\nwait 30\npress 1\npress 2\nexpect none\n");
    ASSERT_EQ(t.code, 0) << t.Text();
    EXPECT_EQ(t.Count(R"(notify "10:00 AM" "Behind the priority" actions=snooze,dismiss)"), 1)
        << t.Text();
    EXPECT_EQ(t.Count(R"(open DLG_VIEWALARM "Alarm")"), 0);
}

TEST_F(AlarmRun, AFiredAlarmEditedIsActiveAgainAndFiresAtItsNewTime) {
    AlarmFile({Alarm(600, "Tea")});
    // The alarm fires at start-up and is listed as Inactive; saving it must clear that state, or
    // the new time would pass unnoticed. The last wait ends exactly on 10:05:00.
    const Transcript t = Start("2026-12-22 10:00:00",
                               "press OK\nmenu CM_EDIT_ALARM\nexpect line LIST \"Inactive\"\n"
                               "select LIST 0\ntype MINUTE \"05\"\npress 1\n"
                               "expect line LIST \"Active\"\nshow\npress 2\nwait 300\n");
    ASSERT_EQ(t.code, 0) << t.Text();
    EXPECT_EQ(t.Count(R"(notify "10:05 AM" "Tea" actions=snooze,dismiss)"), 1) << t.Text();
    EXPECT_EQ(FileRecord(0).time, 605);
    EXPECT_EQ(FileRecord(0).inUse, 1);
}

// The alarm list open while its alarm fires shows it fired once the alarm's dialog is closed.
TEST_F(AlarmRun, TheOpenListShowsAnAlarmThatFires) {
    AlarmFile({Alarm(600, "Tea")});
    // The clock reaches 10:00:10 with the list open. The list does not hold the guard slot, so the
    // alarm dialog opens over it and the list has to refresh beneath.
    const Transcript t = Start("2026-12-22 09:59:30",
                               "menu CM_EDIT_ALARM\nexpect line LIST \"Active\"\nwait 40\n"
                               "expect caption \"Alarm\"\npress OK\n"
                               "expect caption \"Edit Alarm\"\nexpect line LIST \"Inactive\"\n"
                               "press 2\n");
    ASSERT_EQ(t.code, 0) << t.Text();
}

TEST_F(AlarmRun, DiskToMemoryFreesTheRecordAndTheAlarmIsGoneAfterARestart) {
    AlarmFile({Alarm(900, "Dentist")});
    const Transcript t = Start("2026-12-22 08:00:00",
                               "menu CM_EDIT_ALARM\nselect LIST 0\nclick MEMORY\npress 1\n"
                               "expect line LIST \"Mem\"\npress 2\n");
    ASSERT_EQ(t.code, 0) << t.Text();
    // The alarm lives on in memory, but its record must be free, or the next start would load it
    // again.
    EXPECT_EQ(FileRecord(0).inUse, 0);
    // A second run in the same directory finds no alarm to view or edit, so both items are grey.
    const Transcript again = Start("2026-12-22 08:00:00", "show main\n");
    EXPECT_TRUE(again.Has("menu 65 \"&View Alarm\" grayed")) << again.Text();
    EXPECT_TRUE(again.Has("menu 64 \"&Edit Alarm\" grayed"));
}

TEST_F(AlarmRun, TwentyAlarmsGreyAddAndADeletionEnablesIt) {
    std::vector<AlarmRecord> all;
    all.reserve(kAlarmFileRecords);
    // The times run from 100 to 119, well before the 08:00 start, so none of the twenty falls due
    // and opens a dialog in the middle of the script.
    for (int i = 0; i < kAlarmFileRecords; ++i) all.push_back(Alarm(100 + i, "One of twenty"));
    AlarmFile(all);
    const Transcript t = Start("2026-12-22 08:00:00",
                               "show main\nmenu CM_DELETE_ALARM\nexpect caption \"Delete Alarm\"\n"
                               "select LIST 0\nexpect caption \"Delete Alarm Entry\"\npress 1\n"
                               "press 2\nshow main\n");
    ASSERT_EQ(t.code, 0) << t.Text();
    // Count matches whole lines, so the grey item and the enabled one are told apart: the first
    // comes from the `show main` before the deletion, the second from the one after it.
    EXPECT_EQ(t.Count("menu 62 \"&Add Alarm\\tF5\" grayed"), 1) << t.Text();
    EXPECT_EQ(t.Count("menu 62 \"&Add Alarm\\tF5\""), 1);
    EXPECT_EQ(FileRecord(0).inUse, 0);
    // Deleting the first alarm frees its record alone; the others are not moved up in the file.
    EXPECT_EQ(FileRecord(1).inUse, 1);
}

// Delete Alarm Entry only shows the alarm: its fields are grey and take no typing, OK deletes.
TEST_F(AlarmRun, DeleteAlarmEntryTakesNoTyping) {
    AlarmFile({Alarm(600, "Tea")});
    const Transcript t = Start("2026-12-22 08:00:00",
                               "menu CM_DELETE_ALARM\nselect LIST 0\nshow\n"
                               "press 1\npress 2\n");
    ASSERT_EQ(t.code, 0) << t.Text();
    EXPECT_TRUE(t.Has("  101 edit \"Tea\" limit=30 disabled")) << t.Text();
    EXPECT_EQ(FileRecord(0).inUse, 0);
}

TEST_F(AlarmRun, TheListStaysOpenAsLinesAreEditedTwiceOrDeleted) {
    AlarmFile({Alarm(600, "Only"), Alarm(700, "Other")});
    const Transcript t =
        Start("2026-12-22 08:00:00",
              "menu CM_EDIT_ALARM\nselect LIST 1\ntype NOTICE \"Once\"\npress 1\n"
              "select LIST 1\ntype NOTICE \"Twice\"\npress 1\nshow\npress 2\n"
              "menu CM_DELETE_ALARM\nselect LIST 0\npress 1\nselect LIST 0\npress 1\nshow\n"
              "press 2\nshow main\n");
    ASSERT_EQ(t.code, 0) << t.Text();
    EXPECT_TRUE(t.Has("  302 listbox lines=0 selected=-1")) << t.Text();
    // "Twice" and 26 spaces fill the notice's 31 columns; 700 is 11 * 60 + 40.
    EXPECT_TRUE(t.Has("    [1] \"11:40 AM   Twice" + std::string(26, ' ') + "Disk  Active   \""));
    EXPECT_EQ(FileRecord(0).inUse, 0);
    EXPECT_EQ(FileRecord(1).inUse, 0);
    for (const char* item : {"menu 64 \"&Edit Alarm\" grayed", "menu 63 \"&Delete Alarm\" grayed",
                             "menu 65 \"&View Alarm\" grayed"}) {
        EXPECT_TRUE(t.Has(item)) << item;
    }
}

TEST_F(AlarmRun, AShortAlarmFileIsReportedAndItsWholeRecordsLoad) {
    std::vector<AlarmRecord> some(11, BlankAlarm());
    some[0] = Alarm(600, "Kept first");
    some[10] = Alarm(610, "Kept eleventh");
    // Leaves 500 of the 860 bytes. With 43 bytes a record that is eleven whole ones, 473 bytes,
    // and 27 bytes of a twelfth, so the alarm at index 10 is the last that can load.
    AlarmFile(some, 860 - 500);
    // The first `press OK` answers the message box, which comes before the menu can be used.
    const Transcript t =
        Start("2026-12-22 08:00:00", "press OK\nmenu CM_VIEW_ALARM\nshow\npress 2\n");
    ASSERT_EQ(t.code, 0) << t.Text();
    EXPECT_TRUE(t.Has(R"(msgbox "Date Vog" "Problem With Alarm File" OK question)")) << t.Text();
    EXPECT_TRUE(t.Has("  302 listbox lines=2 selected=-1")) << t.Text();
    // Loading a short file must not pad it or write it again.
    EXPECT_EQ(fs::file_size(dir / "vog.ala"), 500u);
}

TEST_F(AlarmRun, AMissingAlarmFileIsCreatedBlank) {
    const Transcript t = Start("2026-12-22 08:00:00", "show main\n");
    ASSERT_EQ(t.code, 0) << t.Text();
    // Twenty records of 43 bytes.
    ASSERT_EQ(fs::file_size(dir / "vog.ala"), 860u);
    // The last record is compared, so the blanks must be properly encoded up to the end of the
    // file and not merely be zero bytes.
    EXPECT_EQ(FileRecord(19), BlankAlarm());
    EXPECT_TRUE(t.Has("menu 63 \"&Delete Alarm\" grayed"));
    EXPECT_FALSE(t.Has("menu 62 \"&Add Alarm\\tF5\" grayed"));
}

// "vog.ala" that cannot be used: the new Disk alarm is kept in memory only, listed "Mem", and
// the user is told.
TEST_F(AlarmRun, ADiskAlarmThatCannotBeSavedIsKeptInMemoryAndTheUserIsTold) {
    // A directory under the file's name can be neither read nor written as a file, which forces
    // the save to fail.
    fs::create_directories(dir / "vog.ala");
    const Transcript t =
        Start("2026-12-22 08:00:00",
              "command CM_ADD_ALARM\ntype NOTICE \"Not on disk\"\ntype HOUR \"9\"\n"
              "type MINUTE \"00\"\nclick DISK\npress 1\npress OK\npress 2\n"
              "menu CM_VIEW_ALARM\nexpect line LIST \"Mem\"\npress 2\n");
    ASSERT_EQ(t.code, 0) << t.Text();
    EXPECT_TRUE(t.Has(
        R"(msgbox "Date Vog" "Alarm NOT Saved To Disk\r\nIt Is Kept In Memory Only" OK exclamation)"))
        << t.Text();
    // The program must not have removed or replaced what stood under the name.
    EXPECT_TRUE(fs::is_directory(dir / "vog.ala"));
}

// ---- Snooze -------------------------------------------------------------------------------------

constexpr char kTeaNotice[] = R"(notify "10:00 AM" "Tea" actions=snooze,dismiss)";

// Snoozed twice, then OK: it fires at 10:00, 10:10 and 10:20, each time as the alarm of 10:00
// with its beep, the window raised and its notification.
TEST_F(AlarmRun, SnoozedTwiceItFiresTenAndTwentyMinutesLaterAsItself) {
    AlarmFile({Alarm(600, "Tea")});
    // Snoozed at 10:00:10, the alarm is still away at 10:09:50 and back by 10:10:10; the second
    // round runs the same way to 10:20:10. The hour after OK shows that the snooze has ended.
    const Transcript t = Start("2026-12-22 09:59:50",
                               "wait 20\nshow\npress SNOOZE\nwait 580\nexpect none\nwait 20\n"
                               "show\npress SNOOZE\nwait 580\nexpect none\nwait 20\nshow\n"
                               "press OK\nwait 3600\nexpect none\n");
    ASSERT_EQ(t.code, 0) << t.Text();
    EXPECT_EQ(t.Count(R"(open DLG_VIEWALARM "Alarm")"), 3);
    EXPECT_EQ(t.Count(kTeaNotice), 3) << t.Text();
    // The dialog keeps the alarm's own time, not the minute it was put off to.
    EXPECT_EQ(t.Count(R"(  112 static "10:00 AM")"), 3);
    EXPECT_EQ(t.Count(R"(  120 button "&Snooze")"), 3);
    EXPECT_EQ(t.Count("close DLG_VIEWALARM 120"), 2);
    EXPECT_EQ(t.Count("close DLG_VIEWALARM 1"), 1);
    EXPECT_EQ(t.Count("beep"), 3);
    EXPECT_EQ(t.Count("main raised"), 3);
    // Each firing raises the window, beeps and notifies before its dialog opens.
    for (std::size_t i = 0; i + 3 < t.lines.size(); ++i) {
        if (t.lines[i + 3] != R"(open DLG_VIEWALARM "Alarm")") continue;
        EXPECT_EQ(std::vector<std::string>(t.lines.begin() + static_cast<long>(i),
                                           t.lines.begin() + static_cast<long>(i) + 3),
                  (std::vector<std::string>{"main raised", "beep", kTeaNotice}));
    }
}

TEST_F(AlarmRun, SnoozeMinutesFromTheSettingsFile) {
    struct Case {
        const char* setting;  // null: no key
        int minutes;
    };
    // Whole numbers from 1 to 240 are taken, with spaces around them allowed. A value outside that
    // range, or with other text in it, falls back to 10, so "12 minutes" does not count as 12.
    for (const Case& c : {Case{nullptr, 10}, Case{"1", 1}, Case{"240", 240}, Case{" 25 ", 25},
                          Case{"0", 10}, Case{"241", 10}, Case{"-5", 10}, Case{"soon", 10},
                          Case{"12 minutes", 10}, Case{"", 10}}) {
        Settings(c.setting ? "SnoozeMinutes=" + std::string(c.setting) + "\n" : std::string());
        AlarmFile({Alarm(600, "Tea")});
        // Snoozed at 10:00:10: still waiting at 10:MM-1:50, shown again by 10:MM:10.
        const std::string before = std::to_string(c.minutes * 60 - 20);
        const Transcript t = Start("2026-12-22 09:59:50", "wait 20\npress SNOOZE\nwait " + before +
                                                              "\nexpect none\nwait 20\n"
                                                              "expect caption \"Alarm\"\n");
        EXPECT_EQ(t.code, 0) << (c.setting ? c.setting : "(none)") << "\n" << t.Text();
        // A snooze of 1 minute ends at 10:01, still within the alarm's own window. A total of two
        // shows that the snoozed copy fired and the original did not fire again beside it.
        EXPECT_EQ(t.Count(kTeaNotice), 2) << (c.setting ? c.setting : "(none)");
    }
}

// Snoozed past midnight it comes the next day, at the minute it was put off to.
TEST_F(AlarmRun, ASnoozeRunsOnPastMidnight) {
    AlarmFile({Alarm(1435, "Late")});
    // Snoozed at 23:55:10, the alarm is still away at 00:04:50 and back by 00:05:10.
    const Transcript t = Start("2026-12-22 23:54:50",
                               "wait 20\npress SNOOZE\nwait 580\nexpect none\nwait 20\nshow\n");
    ASSERT_EQ(t.code, 0) << t.Text();
    // Both notifications name 11:55 PM, as the copy keeps the time it was set for.
    EXPECT_EQ(t.Count(R"(notify "11:55 PM" "Late" actions=snooze,dismiss)"), 2) << t.Text();
}

// Two snoozed alarms fall due while the priority dialog holds the alarm dialog's guard slot:
// nothing rings then, and both fire whole, earliest first, on the first tick after the slot is
// free.
TEST_F(AlarmRun, SnoozedAlarmsWaitForTheGuardSlotAndFireOnTheFirstFreeTick) {
    AlarmFile({Alarm(600, "Tea"), Alarm(602, "Cake")});
    // Tea is put off to 10:10 and Cake, snoozed at 10:02:10, to 10:12. The priority dialog opens
    // at 10:09:30 and stays until 10:14:30, so both return times pass under it. Tea is then more
    // than two minutes late and still fires: the window that limits a table alarm does not limit a
    // snoozed one.
    const Transcript t = Start(
        "2026-12-22 09:59:50",
        "wait 20\npress SNOOZE\nwait 120\nexpect text \"Cake\"\npress SNOOZE\nwait 440\n"
        "command CM_ADD_EVENT\ntype NOTICE \"Dentist\"\ntype MONTH \"9\"\ntype DAY \"3\"\n"
        "type YEAR \"2027\"\npress 1\npress 1\nexpect caption \"Display Priority\"\n"
        "wait 300\nexpect caption \"Display Priority\"\npress 1\nwait 15\n"
        "expect text \"Tea\"\npress OK\nexpect text \"Cake\"\npress OK\npress 2\nexpect none\n");
    ASSERT_EQ(t.code, 0) << t.Text();
    const int opened = Index(t, R"(open DLG_PRIORITY "Display Priority")");
    const int closed = Index(t, "close DLG_PRIORITY 1");
    ASSERT_GE(opened, 0) << t.Text();
    ASSERT_GT(closed, opened);
    // Table alarms ring even while the slot is taken; snoozed ones must stay silent until their
    // dialog can open.
    for (int i = opened; i < closed; ++i) EXPECT_NE(t.lines[i], "beep") << t.Text();
    EXPECT_EQ(t.Count(kTeaNotice), 2);
    EXPECT_EQ(t.Count(R"(notify "10:02 AM" "Cake" actions=snooze,dismiss)"), 2);
    EXPECT_EQ(t.Count("close DLG_VIEWALARM 1"), 2);
    // The first dialog ended with OK belongs to the time after the priority dialog, since the
    // earlier two were ended with Snooze.
    EXPECT_GT(Index(t, "close DLG_VIEWALARM 1"), closed);
}

// The snoozed alarm is the copy it was: its alarm deleted or changed, it still fires as it was,
// and the changed alarm fires at its own new time too.
TEST_F(AlarmRun, ASnoozedAlarmOutlivesTheDeletionOrEditOfItsAlarm) {
    struct Case {
        const char* change;
        std::vector<std::string> notices;
    };
    const std::vector<Case> cases = {
        {"menu CM_DELETE_ALARM\nselect LIST 0\npress 1\npress 2\n", {kTeaNotice, kTeaNotice}},
        {"menu CM_EDIT_ALARM\nselect LIST 0\ntype NOTICE \"Coffee\"\ntype MINUTE \"15\"\npress 1\n"
         "press 2\n",
         {kTeaNotice, kTeaNotice, R"(notify "10:15 AM" "Coffee" actions=snooze,dismiss)"}},
    };
    for (const Case& c : cases) {
        AlarmFile({Alarm(600, "Tea")});
        // Tea returns by 10:10:10, and the next wait passes 10:15, when the edited alarm is due.
        // After the deletion no dialog is open at the second `press OK` and the script stops
        // there, so the exit code is left out of the checks.
        const Transcript t =
            Start("2026-12-22 09:59:50", std::string("wait 20\npress SNOOZE\n") + c.change +
                                             "wait 600\nshow\npress OK\nwait 600\npress OK\n"
                                             "wait 600\n");
        // Compares the notifications in order, so an extra one or a changed text fails as well as
        // a lost one.
        EXPECT_EQ(t.Starting("notify"), c.notices) << t.Text();
        // `show` runs while the snoozed dialog is open, so the old text must appear there even
        // after the notice was changed to "Coffee".
        EXPECT_EQ(t.Count(R"(  101 static "Tea")"), 1) << t.Text();
    }
}

TEST_F(AlarmRun, TheNotificationsActionsAnswerTheDialog) {
    struct Case {
        const char* action;
        const char* closed;  // how the dialog ended
        int firings;         // within the ten minutes after
    };
    for (const Case& c : {Case{"snooze", "close DLG_VIEWALARM 120", 2},
                          Case{"dismiss", "close DLG_VIEWALARM 1", 1}}) {
        AlarmFile({Alarm(600, "Tea")});
        // The final wait runs from 10:00:10 to 10:10:20, just past the end of a ten-minute snooze,
        // so a dismissed alarm would have had time to return.
        const Transcript t =
            Start("2026-12-22 09:59:50",
                  std::string("wait 20\nnotify-action ") + c.action + "\nexpect none\nwait 610\n");
        EXPECT_EQ(t.code, 0) << c.action << "\n" << t.Text();
        // The close must be the very next line after the open: the action alone ended the dialog,
        // without a press on one of its buttons.
        EXPECT_EQ(Index(t, c.closed), Index(t, R"(open DLG_VIEWALARM "Alarm")") + 1) << t.Text();
        EXPECT_EQ(t.Count(kTeaNotice), c.firings) << c.action;
    }
}

// The click on the notification leaves the open dialog as it is, on top.
TEST_F(AlarmRun, TheNotificationsClickKeepsTheDialog) {
    AlarmFile({Alarm(600, "Tea")});
    // `press OK` still finds the dialog after the click, and the single close line shows that the
    // click did not open a second one.
    const Transcript t = Start("2026-12-22 09:59:50",
                               "wait 20\nnotify-action default\nexpect caption \"Alarm\"\n"
                               "press OK\nexpect none\n");
    ASSERT_EQ(t.code, 0) << t.Text();
    EXPECT_EQ(t.Count("close DLG_VIEWALARM 1"), 1);
}

// An alarm that fired behind the priority dialog has no dialog, but its notification acts: Snooze
// puts it off, and its click opens the dialog once the guard slot is free.
TEST_F(AlarmRun, TheNotificationOfAnAlarmWithoutItsDialogActs) {
    // Ends at 10:00:20 with the priority dialog open and the alarm already fired behind it, which
    // leaves the notification as the one way to answer it.
    const std::string priority =
        "command CM_ADD_EVENT\ntype NOTICE \"Dentist\"\ntype MONTH \"9\"\ntype DAY \"3\"\n"
        "type YEAR \"2027\"\npress 1\npress 1\nwait 30\n";
    AlarmFile({Alarm(600, "Tea")});
    // Here the action comes while the priority dialog is still open. Snoozed at 10:00:20, the
    // alarm returns by 10:10:20, when the slot is free.
    const Transcript snoozed =
        Start("2026-12-22 09:59:50", priority +
                                         "notify-action snooze\npress 1\npress 2\n"
                                         "wait 600\nexpect caption \"Alarm\"\npress OK\n");
    ASSERT_EQ(snoozed.code, 0) << snoozed.Text();
    EXPECT_EQ(snoozed.Count(kTeaNotice), 2);
    // The single dialog is that of the second firing, as the first had none.
    EXPECT_EQ(snoozed.Count(R"(open DLG_VIEWALARM "Alarm")"), 1);

    // The second run needs an alarm that has not fired yet, so the file is written again.
    AlarmFile({Alarm(600, "Tea")});
    // Both dialogs are closed first, and `expect none` shows that the alarm's dialog does not come
    // by itself; the click brings it up.
    const Transcript clicked =
        Start("2026-12-22 09:59:50", priority +
                                         "press 1\npress 2\nexpect none\n"
                                         "notify-action default\nexpect caption \"Alarm\"\n"
                                         "press SNOOZE\nwait 600\nexpect caption \"Alarm\"\n");
    ASSERT_EQ(clicked.code, 0) << clicked.Text();
    // Opening the dialog by a click is no new firing: the second notification comes from the
    // snooze alone.
    EXPECT_EQ(clicked.Count(kTeaNotice), 2) << clicked.Text();
}

TEST_F(AlarmRun, NotifyActionFailsWithoutANotificationOrSuchAnAction) {
    AlarmFile({Alarm(600, "Tea")});
    struct Case {
        const char* script;
        const char* failure;
    };
    for (const Case& c :
         {Case{"notify-action snooze\n", "fail 1: no desktop notification is shown"},
          Case{"wait 20\nnotify-action later\n", "fail 2: the notification has no action later"},
          Case{"wait 20\npress OK\nnotify-action dismiss\n",
               "fail 3: no desktop notification is shown"}}) {
        const Transcript t = Start("2026-12-22 09:59:50", c.script);
        EXPECT_EQ(t.code, 1) << t.Text();
        EXPECT_TRUE(t.Has(c.failure)) << t.Text();
    }
}

// ---- The add loop -----------------------------------------------------------------------------

TEST_F(AlarmRun, TheEditorReopensWithTheValuesJustEnteredUntilTheTableIsFull) {
    std::vector<AlarmRecord> eighteen;
    eighteen.reserve(18);
    // Eighteen leave room for two more. Their times, 100 to 117, lie before 08:00, so none fires
    // during the script.
    for (int i = 0; i < 18; ++i) eighteen.push_back(Alarm(100 + i, "Old"));
    AlarmFile(eighteen);
    // The second entry types its notice alone and takes the hour, minute and Memory choice from
    // the first. After it `expect none` must hold, since a full table ends the loop.
    const Transcript t =
        Start("2026-12-22 08:00:00",
              "menu CM_ADD_ALARM\ntype NOTICE \"Nineteenth\"\ntype HOUR \"9\"\ntype MINUTE \"15\"\n"
              "click MEMORY\npress 1\nshow\ntype NOTICE \"Twentieth\"\npress 1\n"
              "expect none\nshow main\n");
    ASSERT_EQ(t.code, 0) << t.Text();
    EXPECT_EQ(t.Count(R"(open DLG_EDITTIME "Make New Alarm Entry")"), 2);
    EXPECT_TRUE(t.Has(R"(  101 edit "Nineteenth" limit=30)")) << t.Text();
    EXPECT_TRUE(t.Has(R"(  105 edit "15" limit=2)"));
    EXPECT_TRUE(t.Has(R"(  109 radio " Memory" checked)"));
    // Memory alarms fill the table just as Disk alarms do.
    EXPECT_TRUE(t.Has("menu 62 \"&Add Alarm\\tF5\" grayed"));
}

// ---- Time entry -------------------------------------------------------------------------------

TEST_F(AlarmRun, TwelveHourEntryIsStoredAndShownAsEntered) {
    struct Entry {
        const char* hour;
        const char* minute;
        int radio;  // 106 AM, 107 PM
    };
    std::string script = "menu CM_ADD_ALARM\nclick DISK\n";
    // The editor reopens with the last values, so each entry sets the hour, minute and AM or PM
    // again, while the Disk choice made once carries over.
    for (const Entry& e : {Entry{"12", "30", 106}, Entry{"12", "30", 107}, Entry{"11", "59", 107},
                           Entry{"10", "75", 106}}) {
        script += std::string("type HOUR \"") + e.hour + "\"\ntype MINUTE \"" + e.minute +
                  "\"\nclick " + std::to_string(e.radio) + "\npress 1\n";
    }
    script += "press 2\nmenu CM_EDIT_ALARM\nselect LIST 1\nshow\npress 2\nshow\npress 2\n";
    const Transcript t = Start("2026-12-22 08:00:00", script);
    ASSERT_EQ(t.code, 0) << t.Text();
    // The records follow the order of entry: 12:30 AM is minute 30, and 12:30 PM is 720 + 30 =
    // 750.
    EXPECT_EQ(FileRecord(0).time, 30);
    EXPECT_EQ(FileRecord(1).time, 750);
    EXPECT_EQ(FileRecord(2).time, 1439);
    EXPECT_EQ(FileRecord(3).time, 675);
    EXPECT_TRUE(t.Has(R"(  103 edit "12" limit=2)")) << t.Text();
    EXPECT_TRUE(t.Has(R"(  105 edit "30" limit=2)"));
    EXPECT_TRUE(t.Has(R"(  107 radio " PM" checked)"));
    const std::string blankNotice(31, ' ');
    EXPECT_TRUE(t.Has("    [0] \"12:30 AM   " + blankNotice + "Disk  Active   \""));
    // Entered as 10:75, stored as 675 and shown as 11:15, because the spare minutes go into the
    // hour.
    EXPECT_TRUE(t.Has("    [3] \"11:15 AM   " + blankNotice + "Disk  Active   \""));
}

TEST_F(AlarmRun, TwentyFourHourEntryIsRightAligned) {
    // Must come before Start, as the program has to find the format when it runs.
    TwentyFourHours();
    const Transcript t =
        Start("2026-12-22 08:00:00",
              "menu CM_ADD_ALARM\nshow\nclick DISK\ntype HOURS \"930\"\npress 1\n"
              "type HOURS \"7\"\npress 1\npress 2\nmenu CM_EDIT_ALARM\nselect LIST 0\nshow\n"
              "press 2\nshow\npress 2\n");
    ASSERT_EQ(t.code, 0) << t.Text();
    // "930" is read as 0930, so 9 * 60 + 30 = 570, while the lone "7" of the next record counts as
    // minutes past midnight.
    EXPECT_EQ(FileRecord(0).time, 570);
    EXPECT_EQ(FileRecord(1).time, 7);
    // The 12-hour fields stay in the dialog but are disabled, and the single four-digit field
    // takes their place.
    EXPECT_TRUE(t.Has(R"(  103 edit "" limit=2 disabled)")) << t.Text();
    EXPECT_TRUE(t.Has(R"(  102 edit "0930" limit=4)"));
    EXPECT_TRUE(t.Has("    [1] \"0007       " + std::string(31, ' ') + "Disk  Active   \""));
}

TEST_F(AlarmRun, ViewingShowsOnlyCancelAndHelp) {
    AlarmFile({Alarm(600, "Look only")});
    // `press 998` asks for help and leaves the entry open; `press 2` then closes it and `press 1`
    // the list behind it.
    const Transcript t =
        Start("2026-12-22 08:00:00",
              "menu CM_VIEW_ALARM\nselect LIST 0\nexpect caption \"View Alarm Entry\"\nshow\n"
              "press 998\npress 2\npress 1\n");
    ASSERT_EQ(t.code, 0) << t.Text();
    EXPECT_TRUE(t.Has(R"(  1 button "OK" disabled)")) << t.Text();
    EXPECT_TRUE(t.Has(R"(  101 edit "Look only" limit=30 disabled)"));
    EXPECT_TRUE(t.Has(R"(help key "View Alarm")"));
}

// ---- The chime --------------------------------------------------------------------------------

TEST_F(AlarmRun, ChimeAtTheChosenQuarters) {
    struct Case {
        const char* tone;
        const char* clock;
        std::string script;
        std::vector<int> beeps;  // between the markers
    };
    // Each wait ends a second or so around a quarter. In the first case 61 seconds lead to
    // 10:00:01, 3598 more to 10:59:59, still silent, and 2 more to 11:00:01, which gives 1, 0, 1
    // and nothing after the last marker. In Tone, 1 is quarter past, 2 half past, 3 quarter to and
    // 4 the full hour.
    const std::vector<Case> cases = {
        // Only the full hour: 10:00, nothing at the quarters, next at 11:00.
        {"4",
         "2026-12-22 09:59:00",
         "wait 61\nshow main\nwait 3598\nshow main\nwait 2\nshow main\n",
         {1, 0, 1, 0}},
        // All four: one beep at each.
        {"1234",
         "2026-12-22 09:59:00",
         "wait 61\nshow main\nwait 900\nshow main\nwait 900\nshow main\nwait 900\nshow main\n"
         "wait 898\nshow main\n",
         {1, 1, 1, 1, 0, 0}},
        // Started at 10:14 it beeps at 10:15; started at 10:15, first at 10:30.
        {"12", "2026-12-22 10:14:00", "wait 61\nshow main\n", {1, 0}},
        {"12", "2026-12-22 10:15:00", "wait 120\nshow main\nwait 781\nshow main\n", {0, 1, 0}},
        // Quarter past is not chosen: 10:15 leaves the chime armed, 10:30 beeps.
        {"2", "2026-12-22 10:14:00", "wait 120\nshow main\nwait 841\nshow main\n", {0, 1, 0}},
    };
    for (const Case& c : cases) {
        Settings(std::string("Tone=") + c.tone + "\n");
        const Transcript t = Start(c.clock, c.script);
        ASSERT_EQ(t.code, 0) << t.Text();
        EXPECT_EQ(PerSegment(t, "beep"), c.beeps) << c.tone << " from " << c.clock;
        // BringToTop is not set in these runs, so the chime must leave the window where it is.
        EXPECT_EQ(t.Count("main raised"), 0);
    }
}

TEST_F(AlarmRun, HourToneDialogKeepsItsChoicesOnlyOnOk) {
    // The first dialog is cancelled after Quarter and Bring To Top are chosen; the second starts
    // anew, picks Hour and Bring To Top and ends with OK.
    const Transcript t = Start(
        "2026-12-22 08:00:00",
        "menu CM_HOUR_TONE\nexpect caption \"Hour Tone\"\nshow\nclick QUARTER\nshow\n"
        "click BRING_TO_TOP\npress 2\nmenu CM_HOUR_TONE\nshow\nclick HOUR\nclick BRING_TO_TOP\n"
        "press 998\npress 1\n");
    ASSERT_EQ(t.code, 0) << t.Text();
    // One such line comes from each opening before a chime point is chosen. The second shows that
    // the cancelled choices were forgotten.
    EXPECT_EQ(t.Count(R"(  709 radio "Bring To Top" unchecked disabled)"), 2) << t.Text();
    EXPECT_EQ(t.Count(R"(  710 radio "No Change" checked disabled)"), 2);
    // Once a quarter is ticked, the same radio button is listed without "disabled": the window
    // choice can be made when there is a chime for it to go with.
    EXPECT_TRUE(t.Has(R"(  710 radio "No Change" checked)"));
    EXPECT_TRUE(t.Has(R"(  705 check " 1/4 Hour" checked)"));
    EXPECT_TRUE(t.Has(R"(help key "Hour Chime")"));
    const std::string ini = scenario::ReadText(dir / "vog.ini");
    // Quarter would have added a 1 before the 4, so this text also shows that the cancelled tick
    // did not reach the file.
    EXPECT_NE(ini.find("Tone=4"), std::string::npos) << ini;
    EXPECT_NE(ini.find("BringToTop=Yes"), std::string::npos) << ini;
}

TEST_F(AlarmRun, BringToTopRaisesTheWindowWithTheBeep) {
    Settings("Tone=4\nBringToTop=Yes\n");
    const Transcript t = Start("2026-12-22 09:59:00", "wait 61\n");
    ASSERT_EQ(t.code, 0) << t.Text();
    const int beep = Index(t, "beep");
    ASSERT_GE(beep, 0) << t.Text();
    // The chime beeps first and raises the window next, the reverse of an alarm, which raises
    // before it beeps.
    EXPECT_EQ(Index(t, "main raised"), beep + 1);
}

}  // namespace
