// The time logger through the real program, headless, on fixture directories: the work log and
// its bill, the computer log, clients, the conversion of older client files, and the log-ons and
// log-offs of start-up and exit.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/scenario/event_files.h"
#include "tests/scenario/program_run.h"
#include "tests/worklog/worklog_fixture.h"

namespace {

using namespace worklog;
using namespace worklog::fixture;
using scenario::ReadText;
using RunResult = scenario::Transcript;

// Each test starts from one client, Acme Widgets with job number 1 and a rate of 20.00, and an
// empty computer log. A test may run the program several times: the runs share nothing but the
// files in `dir`, so what one run leaves there is what the next one starts from.
class WorklogRun : public testing::Test {
  protected:
    void SetUp() override {
        dir = scenario::FreshDirectory("vog-worklog");
        scenario::WriteEventFile(dir / "vog.d8a", {});
        scenario::WriteEventFile(dir / "vog.sav", {});
        WriteClientFile(dir / "vog.cli", {Client("Acme Widgets", "Rockets")});
        // The log begins with an empty record, which the lists do not show.
        WriteComputerLog(dir / "vog.cot", {LogStamp{}});
        Settings("");
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir);
    }

    // vog.ini: no notice when nothing is due, the window stays, the Job menu; then `body`.
    void Settings(const std::string& body) const {
        // `body` is added inside the [vog] section, so it must be whole key lines, each with its
        // line end. Later keys are not checked against the three written here.
        std::ofstream(dir / "vog.ini") << "[vog]\nNotice=NoNotice\nDisplay=Standard\nTask=Job\n"
                                       << body;
    }
    // Reads a setting back after a run. The name must start the line and be followed by `=`, so
    // ComputerLog does not match AutoComputerLogoff. A missing key gives a text that says so in
    // the failure message.
    std::string Key(const std::string& key) const {
        std::istringstream in(ReadText(dir / "vog.ini"));
        for (std::string line; std::getline(in, line);) {
            if (line.starts_with(key + "=")) return line.substr(key.size() + 1);
        }
        return "(no " + key + " key)";
    }
    // The clock is the simulated time at which the program starts; `wait` in a script moves on
    // from there, in seconds.
    RunResult Start(const std::string& script,
                    const std::string& clock = "2024-03-14 09:00") const {
        return scenario::RunProgram(VOG_PROGRAM, dir, clock, script);
    }
    // No script: every dialog takes its default answer and the program ends by Exit.
    RunResult StartUnattended(const std::string& clock = "2024-03-14 09:00") const {
        return scenario::RunProgram(VOG_PROGRAM, dir, clock, std::nullopt);
    }
    std::vector<WorkLogRecord> WorkLog(int job) const {
        return ReadWorkLog(dir / ("C" + std::to_string(job) + ".clm"));
    }

    fs::path dir;
};

// Stops with the task dialog open, so a test can answer it in its own way. LogOnWith types a task
// and closes it.
constexpr char kLogOnAcme[] = "menu CM_WORK_LOG_ON\nselect LIST 0\npress OK\n";

std::string LogOnWith(const std::string& task) {
    return std::string(kLogOnAcme) + "type TASK \"" + task + "\"\npress OK\n";
}

// ---- Work logs and the bill ---------------------------------------------------------------------

// The Log On chooser: Enter with nothing chosen cancels, Enter on a chosen line logs on.
TEST_F(WorklogRun, EnterOnAChosenClientLogsOn) {
    // One record at the end covers both halves: the first Enter wrote nothing, and the second led
    // to the task dialog and a log-on.
    const RunResult r = Start(
        "menu CM_WORK_LOG_ON\nkey Enter\nexpect none\n"
        "menu CM_WORK_LOG_ON\nselect LIST 0\nkey Enter\nexpect caption \"Acme Widgets\"\n"
        "type TASK \"Design\"\npress OK\n");
    ASSERT_EQ(r.code, 0) << r.Text();
    ASSERT_EQ(WorkLog(1).size(), 1U) << r.Text();
}

TEST_F(WorklogRun, TwoAndAHalfHoursAtTwentyBillFifty) {
    const RunResult r = Start(LogOnWith("Design") + "wait 9000\nmenu CM_WORK_LOG_OFF\n" +
                              LogOnWith("Next") + "menu CM_WORK_LIST_LOG\nshow\nscreenshot \"" +
                              (dir / "worklog.png").string() + "\"\npress OK\n");
    ASSERT_EQ(r.code, 0) << r.Text();
    EXPECT_TRUE(r.Has(R"~(open DLG_JOBLOGLIST "Acme Widgets")~")) << r.Text();
    EXPECT_TRUE(r.Has(R"~(    [0] "03/14/24   9:00 AM    Log on   Design           ")~"))
        << r.Text();
    EXPECT_TRUE(r.Has(R"~(    [1] "03/14/24  11:30 AM    Log off                       2:30")~"));
    EXPECT_TRUE(r.Has(R"~(    [3] "  ")~"));
    EXPECT_TRUE(r.Has(R"~(    [4] "Total - 2:30 hours at $20.00 is $50.00")~")) << r.Text();
    EXPECT_EQ(Key("LastClientNumber"), "1");
}

TEST_F(WorklogRun, TheRateTextDecidesTheBill) {
    struct Case {
        const char* rate;
        const char* winIni;
        const char* total;
    };
    // With a comma as the decimal sign, 12,50 is read as twelve and a half, and 2.5 times that is
    // 31.25. The rate is printed as it was typed, while the amount has a point. An empty rate
    // bills nothing.
    const std::vector<Case> cases{
        {"12,50", "[intl]\nsDecimal=,\n", "Total - 2:30 hours at $12,50 is $31.25"},
        {"", "", "Total - 2:30 hours at $ is $0.00"},
    };
    for (const Case& c : cases) {
        Settings("");
        WriteClientFile(dir / "vog.cli", {Client("Acme Widgets", "Rockets", c.rate)});
        WriteWorkLog(dir / "C1.clm", {Work(Stamp(2024, 3, 14, 9, 0, kLogOn), "Design"),
                                      Work(Stamp(2024, 3, 14, 11, 30, kLogOff))});
        // Rewritten for each case, so the comma of the first does not carry over into the second.
        std::ofstream(dir / "win.ini") << c.winIni;
        const RunResult r =
            Start(LogOnWith("Next") + "menu CM_WORK_LIST_LOG\nshow\n", "2024-03-14 12:00");
        ASSERT_EQ(r.code, 0) << r.Text();
        EXPECT_TRUE(r.Has(std::string("    [4] \"") + c.total + "\"")) << c.rate << "\n"
                                                                       << r.Text();
    }
}

TEST_F(WorklogRun, SwitchingTheTaskSplitsTheStretch) {
    const RunResult r =
        Start(LogOnWith("Design") + "wait 3600\nkey Shift+F3\n" +
              "expect caption \"Acme Widgets\"\ntype TASK \"Fifteen chars!!X\"\n"
              "press OK\nwait 5400\nmenu CM_SWITCH_TASK\npress OK\nmenu CM_WORK_LIST_LOG\nshow\n");
    ASSERT_EQ(r.code, 0) << r.Text();
    EXPECT_TRUE(r.Has(R"~(    [1] "03/14/24  10:00 AM    Log off                       1:00")~"))
        << r.Text();
    EXPECT_TRUE(r.Has(R"~(    [2] "03/14/24  10:00 AM    Log on   Fifteen chars!!  ")~"));
    EXPECT_TRUE(r.Has(R"~(    [3] "03/14/24  11:30 AM    Log off                       1:30")~"));
    EXPECT_TRUE(r.Has(R"~(    [4] "03/14/24  11:30 AM    Log on   Fifteen chars!!  ")~"))
        << "the task is offered again";
    EXPECT_TRUE(r.Has(R"~(    [6] "Total - 2:30 hours at $20.00 is $50.00")~"));
}

TEST_F(WorklogRun, LoggingOnAnotherClientLogsTheFirstOff) {
    WriteClientFile(dir / "vog.cli",
                    {Client("Acme Widgets", "Rockets"), Client("Bolt", "Screws", "5.00")});
    // The second client's task dialog is accepted without typing, so the Design found in its log
    // is the task carried over from the first client.
    const RunResult r = Start(LogOnWith("Design") +
                              "wait 600\ncommand CM_WORK_LOG_ON\nselect LIST 1\npress OK\n"
                              "press OK\nshow main\n");
    ASSERT_EQ(r.code, 0) << r.Text();
    ASSERT_EQ(WorkLog(1).size(), 2U);
    EXPECT_EQ(WorkLog(1)[1].stamp.kind, kLogOff);
    ASSERT_EQ(WorkLog(2).size(), 1U);
    EXPECT_EQ(WorkLog(2)[0].task.View(), "Design");
    EXPECT_TRUE(r.Has(R"~(face "Bolt")~")) << r.Text();
    EXPECT_EQ(Key("LastClientNumber"), "2");
}

// ---- The computer log ---------------------------------------------------------------------------

TEST_F(WorklogRun, AFreshComputerLogListsOnlyItsTotal) {
    // The time separator from win.ini also shapes durations, hence 0.00 and not 0:00 in the total.
    std::ofstream(dir / "win.ini") << "[intl]\nsTime=.\n";
    const RunResult r = Start("menu CM_COMPUTER_LIST_LOG\nshow\n");
    ASSERT_EQ(r.code, 0) << r.Text();
    EXPECT_TRUE(r.Has(R"~(open DLG_LOGLIST "Computer Time")~"));
    // The two lines are the blank one and the total; the empty first record is left out.
    EXPECT_TRUE(r.Has("  302 listbox lines=2 selected=-1")) << r.Text();
    EXPECT_TRUE(r.Has(R"~(    [1] "Total Computer Time - 0.00")~")) << r.Text();
}

TEST_F(WorklogRun, ForcedLogOnsAndLogOffsAskFirst) {
    Settings("ComputerLog=YouBetcha\n");
    // The first log-on goes through without a question. The second is forced with Yes and the
    // third refused, and so is the second log-off. That leaves two log-ons at 9:00 and one log-off
    // at 10:00.
    const RunResult r = Start(
        "command CM_COMPUTER_LOG_ON\ncommand CM_COMPUTER_LOG_ON\nexpect text \"Force another "
        "log-on?\"\npress Yes\n"
        "command CM_COMPUTER_LOG_ON\npress No\nwait 3600\ncommand CM_COMPUTER_LOG_OFF\ncommand "
        "CM_COMPUTER_LOG_OFF\npress No\nmenu CM_COMPUTER_LIST_LOG\nshow\n");
    ASSERT_EQ(r.code, 0) << r.Text();
    EXPECT_TRUE(r.Has(
        R"~(msgbox "Date Vog" "Computer is logged on. Force another log-on?" Yes/No question)~"))
        << r.Text();
    EXPECT_TRUE(r.Has(
        R"~(msgbox "Date Vog" "Computer is logged off. Force another log-off?" Yes/No question)~"));
    EXPECT_TRUE(r.Has("  302 listbox lines=5 selected=-1")) << "three lines, blank, total";
    EXPECT_TRUE(r.Has(R"~(    [2] "03/14/24  10:00 AM    Log off      1:00")~")) << r.Text();
    // The doubled log-on does not double the time: one hour is counted, not two.
    EXPECT_TRUE(r.Has(R"~(    [4] "Total Computer Time - 1:00")~"));
}

TEST_F(WorklogRun, ComputerLogStretchesAcrossTheNight) {
    WriteComputerLog(dir / "vog.cot",
                     {LogStamp{}, Stamp(2024, 3, 12, 10, 0, kLogOff),  // no log-on before it
                      Stamp(2024, 3, 12, 8, 0, kLogOn), Stamp(2024, 3, 12, 8, 59, kLogOff),
                      Stamp(2024, 3, 12, 8, 0, kLogOn), Stamp(2024, 3, 12, 18, 0, kLogOff),
                      Stamp(2024, 3, 12, 20, 0, kLogOn), Stamp(2024, 3, 13, 6, 0, kLogOff)});
    const RunResult r = Start("menu CM_COMPUTER_LIST_LOG\nshow\n");
    ASSERT_EQ(r.code, 0) << r.Text();
    EXPECT_TRUE(r.Has(R"~(    [0] "03/12/24  10:00 AM    Log off  ")~")) << r.Text();
    EXPECT_TRUE(r.Has(R"~(    [2] "03/12/24   8:59 AM    Log off      0:59")~"));
    EXPECT_TRUE(r.Has(R"~(    [4] "03/12/24   6:00 PM    Log off     10:00")~"));
    EXPECT_TRUE(r.Has(R"~(    [6] "03/13/24   6:00 AM    Log off     10:00")~"));
    EXPECT_TRUE(r.Has(R"~(    [8] "Total Computer Time - 20:59")~"));
}

TEST_F(WorklogRun, SaveComputerTimeAndItsAutoLogOff) {
    WriteComputerLog(dir / "vog.cot", {LogStamp{}, Stamp(2024, 3, 14, 8, 0, kLogOff)});
    const RunResult r = Start("menu CM_AUTO_COMPUTER_LOG_OFF\n"  // grayed while the log is off: the
                                                                 // script fails here if it is not
                              ,
                              "2024-03-14 09:00");
    // Choosing a grayed entry ends the script with code 1, which is how the grayed state is
    // observed here.
    EXPECT_EQ(r.code, 1) << "Auto Computer Log Off is grayed while the log is not in use";

    const RunResult on = Start(
        "menu CM_SAVE_COMPUTER_TIME\nmenu CM_AUTO_COMPUTER_LOG_OFF\nshow main\nmenu "
        "CM_SAVE_COMPUTER_TIME\nshow main\n");
    ASSERT_EQ(on.code, 0) << on.Text();
    EXPECT_TRUE(on.Has(R"~(face "Logged On (Auto)")~")) << on.Text();
    const std::vector<std::uint8_t> log = Bytes(dir / "vog.cot");
    // Four records of 10 bytes: the empty one, the log-off from the fixture, and the pair written
    // by this run.
    ASSERT_EQ(log.size(), 40U) << "on at the toggle, off when it goes off again";
    // The kind of a stamp is byte 8 of its record, so 28 and 38 belong to the third and fourth
    // records.
    EXPECT_EQ(log[28], kLogOn);
    EXPECT_EQ(log[38], kLogOff);
    EXPECT_EQ(Key("ComputerLog"), "NoWhy");
    EXPECT_EQ(Key("AutoComputerLogoff"), "NoWhy") << "it goes off with the log";
}

TEST_F(WorklogRun, DeleteLogAsksAndKeepsOneEmptyRecord) {
    Settings("ComputerLog=YouBetcha\nAutoComputerLogoff=YouBetcha\n");
    WriteComputerLog(dir / "vog.cot", {LogStamp{}, Stamp(2024, 3, 14, 8, 0, kLogOn)});
    // The first answer is Cancel and the log must survive it. Only the second request, answered
    // with OK, empties the file.
    const RunResult r =
        Start("menu CM_COMPUTER_DELETE_LOG\npress Cancel\nmenu CM_COMPUTER_DELETE_LOG\npress OK\n");
    ASSERT_EQ(r.code, 0) << r.Text();
    EXPECT_TRUE(r.Has(
        R"~(msgbox "vog" "If you continue, you will delete the computer log" OK/Cancel information)~"));
    // Ten zero bytes are one empty record, the same start as that of a fresh log. Deleting also
    // switches off the log and its automatic log-off.
    EXPECT_EQ(Bytes(dir / "vog.cot"), std::vector<std::uint8_t>(10, 0));
    EXPECT_EQ(Key("ComputerLog"), "NoWhy");
    EXPECT_EQ(Key("AutoComputerLogoff"), "NoWhy");
}

// ---- Clients ------------------------------------------------------------------------------------

TEST_F(WorklogRun, JobNumbersAreNeverReused) {
    WriteClientFile(dir / "vog.cli", {});
    // Create repeats the type and client dialogs until one is cancelled.
    std::string script = "menu CM_WORK_LOG_ON\nshow\npress Cancel\nmenu CM_CLIENT_CREATE\n";
    for (const char* name : {"One", "Two", "Three"}) {
        script += "click PERSON\npress OK\ntype NAME \"" + std::string(name) +
                  "\"\ntype DESCRIPTION \"d\"\npress OK\n";
    }
    script +=
        "press Cancel\nmenu CM_CLIENT_DELETE\nselect LIST 1\npress OK\nexpect caption \"Delete "
        "Person\"\n"
        "press OK\nmenu CM_CLIENT_CREATE\nclick PROJECT\npress OK\ntype NAME \"Four\"\npress "
        "OK\npress Cancel\n"
        "menu CM_WORK_LOG_ON\nshow\n";
    const RunResult r = Start(script);
    ASSERT_EQ(r.code, 0) << r.Text();
    EXPECT_TRUE(r.Has("  302 listbox lines=0 selected=-1")) << "a new file lists nothing";
    EXPECT_TRUE(r.Has(R"~(    [0] "      1  One  (d)")~")) << r.Text();
    EXPECT_TRUE(r.Has(R"~(    [1] "      3  Three  (d)")~"));
    EXPECT_TRUE(r.Has(R"~(    [2] "      4  Four  ()")~"));
    const std::vector<ClientRecord> clients = ReadClientFile(dir / "vog.cli");
    // The header and four slots: a client's index in the file is its job number. The slot of Two
    // is emptied rather than closed up, so Three keeps its place and Four gets number 4, not the
    // free 2.
    ASSERT_EQ(clients.size(), 5U);
    EXPECT_EQ(clients[2], ClientRecord{}) << "the deleted slot stays empty";
    EXPECT_EQ(clients[4].jobNumber, 4);
    EXPECT_EQ(clients[4].type, kClientProject);
    // CalDate takes the day before the month: this is 14 March 2024, the day of the simulated
    // clock.
    EXPECT_EQ(clients[4].startDate, (CalDate{2024, 14, 3}));
    EXPECT_EQ(clients[4].rate.View(), "0.00") << "the standard rate";
}

TEST_F(WorklogRun, DeletingAClientRemovesItsWorkLog) {
    WriteWorkLog(dir / "C1.clm", {Work(Stamp(2024, 3, 1, 9, 0, kLogOn), "x")});
    // The first OK only opens the client's data for a last look, with its fields disabled and a
    // Delete button. The second OK deletes.
    const RunResult r = Start("menu CM_CLIENT_DELETE\nselect LIST 0\npress OK\nshow\npress OK\n");
    ASSERT_EQ(r.code, 0) << r.Text();
    EXPECT_TRUE(r.Has(R"~(  801 edit "Acme Widgets" limit=30 disabled)~")) << r.Text();
    EXPECT_TRUE(r.Has(R"~(  1 button "Delete")~"));
    EXPECT_FALSE(fs::exists(dir / "C1.clm"));
    EXPECT_EQ(ReadClientFile(dir / "vog.cli")[1], ClientRecord{});
}

TEST_F(WorklogRun, AWorkLogThatCannotBeRemovedKeepsItsClient) {
    WriteWorkLog(dir / "C1.clm", {Work(Stamp(2024, 3, 1, 9, 0, kLogOn), "x")});
    // The fault setting makes the first unlink of the run fail, which is the removal of C1.clm.
    // The client record must then stay too, since clearing it would leave a work log without an
    // owner.
    const RunResult r =
        scenario::RunProgram(VOG_FAULTS_PROGRAM, dir, "2024-03-14 09:00",
                             "menu CM_CLIENT_DELETE\nselect LIST 0\npress OK\npress OK\n", "", {},
                             "VOG_FAULT=fail:1:unlink");
    EXPECT_TRUE(
        r.Has(R"~(msgbox "Date Vog" "An Error Occurred\r\nThe Client Was NOT Deleted" OK stop)~"))
        << r.Text();
    EXPECT_TRUE(fs::exists(dir / "C1.clm"));
    EXPECT_EQ(ReadClientFile(dir / "vog.cli")[1].name.View(), "Acme Widgets");
}

TEST_F(WorklogRun, ALogOffThatFailsLeavesTheWorkLoggedOn) {
    // Without the automatic log-off this exit leaves a lone log-on in C1.clm and the client's
    // number in vog.ini, so the next run logs the client on again.
    ASSERT_EQ(Start(LogOnWith("Design") + "menu CM_EXIT\n").code, 0);
    // The second write is the log-off's record; the first is the log-on again at the start.
    const RunResult r =
        scenario::RunProgram(VOG_FAULTS_PROGRAM, dir, "2024-03-14 10:00",
                             "press OK\nmenu CM_WORK_LOG_OFF\npress OK\nshow main\n", "", {},
                             "VOG_FAULT=nospace:2:write");
    EXPECT_TRUE(
        r.Has(R"~(msgbox "Date Vog" "An Error Occurred\r\nThe Work Log Was NOT Saved" OK stop)~"))
        << r.Text();
    EXPECT_TRUE(r.Has(R"~(face "Acme Widgets")~")) << r.Text();
    // Both records are log-ons, one from each run. The failed write added nothing to the file.
    ASSERT_EQ(WorkLog(1).size(), 2U);
    EXPECT_EQ(WorkLog(1)[1].stamp.kind, kLogOn) << "the file still ends with a log-on";
    EXPECT_EQ(Key("LastClientNumber"), "1");
}

TEST_F(WorklogRun, TheClientDialogShowsTheStartDateInTheRegionalLayout) {
    // The fixture's client starts on 3 March 1994, which this layout shows as 03.03.94.
    std::ofstream(dir / "win.ini") << "[intl]\niDate=1\nsShortDate=dd.MM.yy\nsDate=.\n";
    const RunResult r = Start(LogOnWith("Design") + "menu CM_CLIENT_EDIT\nshow\nscreenshot \"" +
                              (dir / "company.png").string() +
                              "\"\ntype PHONE \"555-0199\"\n"
                              "press OK\nshow main\n");
    ASSERT_EQ(r.code, 0) << r.Text();
    EXPECT_TRUE(r.Has(R"~(open DLG_COMPANYJOB "Edit Company")~")) << r.Text();
    EXPECT_TRUE(r.Has(R"~(  804 static "03.03.94")~")) << r.Text();
    EXPECT_TRUE(r.Has(R"~(  805 static "1")~"));
    EXPECT_TRUE(r.Has(R"~(  812 edit "20.00" limit=8)~"));
    EXPECT_EQ(ReadClientFile(dir / "vog.cli")[1].phone.View(), "555-0199");
}

TEST_F(WorklogRun, PersonsAndProjectsHaveFewerFields) {
    WriteClientFile(dir / "vog.cli", {Client("Pat", "Tutor", "1.00", kClientPerson),
                                      Client("Site", "Web", "1.00", kClientProject)});
    // The Person dialog is shown first and cancelled, then the second client is logged on, because
    // the edit command opens the client that is logged on.
    const RunResult r = Start(LogOnWith("a") +
                              "menu CM_CLIENT_EDIT\nshow\npress Cancel\ncommand CM_WORK_LOG_ON\n"
                              "select LIST 1\npress OK\npress OK\nmenu CM_CLIENT_EDIT\nshow\n");
    ASSERT_EQ(r.code, 0) << r.Text();
    EXPECT_TRUE(r.Has(R"~(window DLG_COMPANYJOB "Edit Person")~")) << r.Text();
    EXPECT_TRUE(r.Has(R"~(window DLG_COMPANYJOB "Edit Project")~"));
    EXPECT_TRUE(r.Has(R"~(  802 edit "" limit=30 disabled)~"));
    EXPECT_TRUE(r.Has(R"~(  803 edit "" limit=17 disabled)~"));
}

// ---- Conversion of an older client file ---------------------------------------------------------

void WriteVersion7(const fs::path& dir) {
    // The old record is the beginning of the present one, so encoding a present record and cutting
    // it to the old size gives the old form.
    const auto old = [](const ClientRecord& c) {
        const ClientBytes b = EncodeClient(c);
        return std::vector<std::uint8_t>(b.begin(), b.begin() + kOldClientRecordSize);
    };
    ClientRecord header;
    // The header keeps the file's version in its name field.
    header.name.Set("7");
    // Append adds to what is there, so the file made by SetUp has to go first. The same holds for
    // the work logs below.
    fs::remove(dir / "vog.cli");
    Append(dir / "vog.cli", old(header));
    for (int job : {1, 2}) {
        ClientRecord c = Client(job == 1 ? "Acme Widgets" : "Bolt", "Old", "");
        c.jobNumber = job;
        c.phone.Set("555");
        Append(dir / "vog.cli", old(c));
        fs::remove(dir / ("C" + std::to_string(job) + ".clm"));
        // Old work logs hold bare stamps in the form of the computer log, without a task text.
        Append(dir / ("C" + std::to_string(job) + ".clm"),
               EncodeComputerLog(Stamp(2024, 3, 1, 9, 0, kLogOn)));
        Append(dir / ("C" + std::to_string(job) + ".clm"),
               EncodeComputerLog(Stamp(2024, 3, 1, 10, 15, kLogOff)));
    }
}

TEST_F(WorklogRun, AVersion7ClientFileIsConvertedWithItsWorkLogs) {
    WriteVersion7(dir);
    // The old records have no rate, so the conversion fills in the standard one by these settings:
    // a comma and three digits, 0,000.
    std::ofstream(dir / "win.ini") << "[intl]\nsDecimal=,\niCurrDigits=3\n";
    const RunResult r = Start(LogOnWith("New") + "menu CM_WORK_LIST_LOG\nshow\n");
    ASSERT_EQ(r.code, 0) << r.Text();
    const std::vector<ClientRecord> clients = ReadClientFile(dir / "vog.cli");
    ASSERT_EQ(clients.size(), 3U);
    EXPECT_EQ(clients[0].name.View(), "8");
    EXPECT_EQ(clients[2].name.View(), "Bolt");
    EXPECT_EQ(clients[2].phone.View(), "555");
    EXPECT_EQ(clients[2].jobNumber, 2);
    EXPECT_EQ(clients[2].startDate, (CalDate{1994, 3, 3}));
    EXPECT_EQ(clients[2].rate.View(), "0,000");
    EXPECT_EQ(clients[2].hasProgram, 0);
    // The second client's log is measured because the first one gets a further record from the
    // log-on of this run.
    EXPECT_EQ(fs::file_size(dir / "C2.clm"), 2 * kWorkLogRecordSize);
    EXPECT_TRUE(r.Has(R"~(    [1] "03/01/24  10:15 AM    Log off                       1:15")~"))
        << r.Text();
    EXPECT_FALSE(fs::exists(dir / "vog.tmp"));
}

TEST_F(WorklogRun, AConversionThatFailsKeepsTheOriginalsAndRunsAgain) {
    WriteVersion7(dir);
    const auto client = Bytes(dir / "vog.cli");
    const auto log2 = Bytes(dir / "C2.clm");
    // Opening the link succeeds, but each write to /dev/full fails for lack of space. The
    // conversion thus breaks off while writing its temporary file, before the originals are
    // replaced.
    fs::create_symlink("/dev/full", dir / "vog.tmp");  // the disk is full
    const RunResult r = Start("");
    EXPECT_TRUE(r.Has(
        "msgbox \"Date Vog\" \"An Error Occurred\\r\\nThe Client File Was NOT Converted\\r\\nIt "
        "Will Be Tried Again At The Next Start\" OK exclamation"))
        << r.Text();
    EXPECT_EQ(Bytes(dir / "vog.cli"), client);
    EXPECT_EQ(Bytes(dir / "C2.clm"), log2);

    // Halfway: the first work log was converted when the client file could not be replaced.
    fs::remove(dir / "vog.tmp");
    // The first log is already in the new form while the client file is still old. The next run
    // has to recognise this and convert only the second log.
    WriteWorkLog(dir / "C1.clm",
                 {Work(Stamp(2024, 3, 1, 9, 0, kLogOn)), Work(Stamp(2024, 3, 1, 10, 15, kLogOff))});
    const RunResult again = Start("");
    // No message box had to be answered, so this time the conversion went through.
    EXPECT_FALSE(again.Has("answer OK")) << again.Text();
    EXPECT_EQ(ReadClientFile(dir / "vog.cli").size(), 3U);
    EXPECT_EQ(WorkLog(1).size(), 2U) << "the log converted before is left as it is";
    // Converting the first log a second time would have garbled its records; the stamp still reads
    // 10:15.
    EXPECT_EQ(WorkLog(1)[1].stamp, Stamp(2024, 3, 1, 10, 15, kLogOff));
    EXPECT_EQ(WorkLog(2).size(), 2U);
    EXPECT_EQ(WorkLog(2)[1].stamp, Stamp(2024, 3, 1, 10, 15, kLogOff));
}

TEST_F(WorklogRun, AMissingClientFileIsCreatedWithItsHeader) {
    fs::remove(dir / "vog.cli");
    // A start with an empty script is enough, as the file is created before any command is given.
    Start("");
    const ClientBytes header = EncodeClient(ClientHeader());
    EXPECT_EQ(Bytes(dir / "vog.cli"), std::vector<std::uint8_t>(header.begin(), header.end()));
}

// ---- Start-up and exit --------------------------------------------------------------------------

TEST_F(WorklogRun, AutoWorkLogOffLogsOffAtExitAndOnAgainAtStart) {
    Settings("AutoClientLogoff=YouBetcha\n");
    // The exit command writes the log-off here, one hour after the log-on; the script gives no
    // log-off of its own.
    ASSERT_EQ(Start(LogOnWith("Design") + "wait 3600\nmenu CM_EXIT\n").code, 0);
    ASSERT_EQ(WorkLog(1).size(), 2U);
    EXPECT_EQ(WorkLog(1)[1].stamp.kind, kLogOff);
    EXPECT_EQ(Key("LastClientNumber"), "1") << "the client is offered again";

    // The script begins with the answer to the task dialog, which the program opens by itself for
    // the stored client.
    const RunResult next =
        Start("type TASK \"Design\"\npress OK\nshow main\nmenu CM_EXIT\n", "2024-03-15 08:00");
    EXPECT_TRUE(next.Has(R"~(open DLG_TASK "Acme Widgets")~")) << next.Text();
    EXPECT_TRUE(next.Has(R"~(face "Acme Widgets (Auto)")~"));
    ASSERT_EQ(WorkLog(1).size(), 4U) << "a log-on at the start, a log-off at the exit";
    EXPECT_EQ(WorkLog(1)[2].stamp, Stamp(2024, 3, 15, 8, 0, kLogOn));
    EXPECT_EQ(WorkLog(1)[2].task.View(), "Design");
}

TEST_F(WorklogRun, CancellingTheTaskAtStartLeavesNothingLoggedOn) {
    // The key alone makes the program offer client 1, without an earlier run or a work log.
    Settings("LastClientNumber=1\n");
    const RunResult r = Start("press Cancel\nshow main\n");
    ASSERT_EQ(r.code, 0) << r.Text();
    EXPECT_TRUE(r.Has("close DLG_TASK 0"));
    EXPECT_FALSE(r.Has(R"~(face "Acme Widgets")~"));
    EXPECT_TRUE(r.Has(R"~(menu 46 "Log O&n...\tShift+F2")~")) << r.Text();
    // The log file is created by the first log-on, so a cancelled one leaves no file behind.
    EXPECT_FALSE(fs::exists(dir / "C1.clm"));
}

TEST_F(WorklogRun, WithoutAutoWorkLogOffTheNextStartAddsASecondLogOn) {
    ASSERT_EQ(Start(LogOnWith("Design") + "menu CM_EXIT\n").code, 0);
    ASSERT_EQ(WorkLog(1).size(), 1U) << "nothing is written at the exit";
    const RunResult r =
        Start("press OK\nwait 3600\nmenu CM_WORK_LIST_LOG\nshow\n", "2024-03-14 10:00");
    // By now the log holds log-ons at 9:00 and 10:00 and no log-off, so the total further down
    // stays at 0:00.
    ASSERT_EQ(r.code, 0) << r.Text();
    // The 17 blanks are the task column of 15 characters and the two blanks after it.
    EXPECT_TRUE(r.Has("    [1] \"03/14/24  10:00 AM    Log on   " + std::string(17, ' ') + "\""))
        << "the task text starts empty at each start\n"
        << r.Text();
    EXPECT_TRUE(r.Has(R"~(    [3] "Total - 0:00 hours at $20.00 is $0.00")~"));
    // This start adds a third log-on at 11:00 before the command logs off, which makes four
    // records.
    Start("press OK\ncommand CM_WORK_LOG_OFF\n", "2024-03-14 11:00");
    ASSERT_EQ(WorkLog(1).size(), 4U);
    const RunResult list =
        Start(LogOnWith("x") + "menu CM_WORK_LIST_LOG\nshow\n", "2024-03-14 11:00");
    // The stretch runs from 9:00 to 11:00. The log-ons at 10:00 and 11:00 do not start it afresh.
    EXPECT_TRUE(list.Has(R"~(    [3] "03/14/24  11:00 AM    Log off                       2:00")~"))
        << "timed from the first log-on\n"
        << list.Text();
}

TEST_F(WorklogRun, DisplayModeZeroRunsTheExitLogOffs) {
    // This file replaces the one from Settings because it needs another Display value. With it the
    // program does its start-up work and ends without showing its main window.
    std::ofstream(dir / "vog.ini") << "[vog]\nNotice=NoNotice\nDisplay=CheckThenQuit\n"
                                      "ComputerLog=YouBetcha\nAutoComputerLogoff=YouBetcha\n"
                                      "AutoClientLogoff=YouBetcha\nLastClientNumber=1\n";
    WriteComputerLog(dir / "vog.cot", {LogStamp{}, Stamp(2024, 3, 13, 18, 0, kLogOff)});
    // The task dialog still opens and takes its default answer, which logs the client on.
    const RunResult r = StartUnattended();
    EXPECT_FALSE(r.Has("main shown")) << r.Text();
    EXPECT_TRUE(r.Has(R"~(open DLG_TASK "Acme Widgets")~"));
    const std::vector<std::uint8_t> log = Bytes(dir / "vog.cot");
    // Two records of 10 bytes were there before, and the run added a log-on and a log-off.
    ASSERT_EQ(log.size(), 40U) << "logged on at the start and off at the exit";
    EXPECT_EQ(log[28], kLogOn);
    EXPECT_EQ(log[38], kLogOff);
    ASSERT_EQ(WorkLog(1).size(), 2U);
    EXPECT_EQ(WorkLog(1)[1].stamp.kind, kLogOff);
}

TEST_F(WorklogRun, BothLogsOnShowTheirLinesAndTheJobMenu) {
    // Only the computer log has its automatic log-off switched on, so its line carries `(Auto)`
    // and the client's line does not.
    Settings("ComputerLog=YouBetcha\nAutoComputerLogoff=YouBetcha\nLastClientNumber=1\n");
    WriteComputerLog(dir / "vog.cot", {LogStamp{}, Stamp(2024, 3, 13, 18, 0, kLogOff)});
    const RunResult r =
        Start("press OK\nshow main\nscreenshot " + (dir / "main.png").string() + " main\n");
    ASSERT_EQ(r.code, 0) << r.Text();
    EXPECT_TRUE(r.Has(R"~(face "Logged On (Auto)")~")) << r.Text();
    EXPECT_TRUE(r.Has(R"~(face "Acme Widgets")~"));
    EXPECT_TRUE(r.Has(R"~(menu 47 "Log O&ff\tShift+F4")~"));
    EXPECT_TRUE(r.Has(R"~(menu 49 "&Create..." grayed)~"));
}

}  // namespace
