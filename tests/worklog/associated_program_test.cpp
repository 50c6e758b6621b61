// The associated program of a client through the real program: started at log-on with its stored
// arguments in its stored directory, never through a shell, and its end logging the work off.
#include <gtest/gtest.h>

#include <unistd.h>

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

// Each test writes a client file into `dir`, runs the program there with a script of user actions,
// and then reads three things: the transcript, the files the program left, and the args- file
// written by the started script. `bin` holds the scripts to be started.
class AssociatedRun : public testing::Test {
  protected:
    void SetUp() override {
        dir = scenario::FreshDirectory("vog-associated");
        scenario::WriteEventFile(dir / "vog.d8a", {});
        scenario::WriteEventFile(dir / "vog.sav", {});
        WriteComputerLog(dir / "vog.cot", {LogStamp{}});
        Settings();
        // The record holds a program path of 79 characters at most: the programs live in a
        // short directory of their own.
        bin = fs::temp_directory_path() / ("vogp-" + std::to_string(::getpid()));
        fs::create_directories(bin);
        fs::create_directories(bin / "work");
        // Writes its arguments, one a line in brackets, and its directory, then ends after
        // the seconds its name says.
        for (const char* pause : {"0", "0.3"}) {
            const fs::path script = bin / (std::string("record-") + pause + ".sh");
            // The target path is absolute, so the record lands in `dir` whatever directory the
            // script runs in. `$$` is the shell's process id and gives each start a file of its
            // own. The sleep comes after the writing, so the record is complete before the program
            // ends.
            std::ofstream(script)
                << "#!/bin/sh\n{ for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; "
                   "pwd; } > \""
                << (dir / "args").string() << "-$$\"\nsleep " << pause << "\n";
            // Without the execute permission the scripts could not be started at all.
            fs::permissions(script, fs::perms::owner_all);
        }
    }
    // After a failure the data directory is kept for a look at its files; the scripts are removed
    // in either case.
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir);
        fs::remove_all(bin);
    }
    // Opening the file truncates it, so this also drops keys that an earlier run wrote.
    void Settings() const {
        std::ofstream(dir / "vog.ini") << "[vog]\nNotice=NoNotice\nDisplay=Standard\nTask=Job\n";
    }

    // hasProgram is set even when the path is empty. Tests use that for a client whose program is
    // still to be chosen.
    static ClientRecord WithProgram(const char* name, const std::string& program,
                                    const char* arguments = "", const std::string& directory = "") {
        ClientRecord c = Client(name, "Project", "10.00", kClientProject);
        c.program.Set(program);
        c.commandLine.Set(arguments);
        c.directory.Set(directory);
        c.hasProgram = 1;
        return c;
    }
    RunResult Start(const std::string& script) const {
        return scenario::RunProgram(VOG_PROGRAM, dir, "2024-03-14 09:00", script);
    }
    std::vector<WorkLogRecord> WorkLog(int job) const {
        return ReadWorkLog(dir / ("C" + std::to_string(job) + ".clm"));
    }
    // What the started program wrote (the only one of its kind in the directory).
    std::string Recorded() const {
        // Directory order is unspecified, so with several args- files any one of them could be
        // returned. Tests that start more than one recording script do not call this.
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (entry.path().filename().string().starts_with("args-"))
                return ReadText(entry.path());
        }
        return "(nothing recorded)";
    }

    fs::path dir;
    fs::path bin;
};

// The first OK takes the chosen client, the second accepts the task dialog as it stands.
std::string LogOn(int line) {
    return "menu CM_WORK_LOG_ON\nselect LIST " + std::to_string(line) + "\npress OK\npress OK\n";
}

TEST_F(AssociatedRun, LogOnStartsTheProgramWithItsWordsAndItsEndLogsOff) {
    const std::string program = (bin / "record-0.sh").string();
    // The stored text splits into six words. Single quotes keep `b c` together, `\"` inside double
    // quotes gives a plain quote, and the semicolon is an ordinary character that stays with
    // `notes.txt;`.
    WriteClientFile(dir / "vog.cli",
                    {WithProgram("Site", program, R"(a 'b c' "d\"e" notes.txt; touch INJECTED)",
                                 (bin / "work").string())});
    const RunResult r = Start(LogOn(0) + "wait ended\nshow main\n");
    ASSERT_EQ(r.code, 0) << r.Text();
    // The transcript quotes the command line, putting a backslash before each quote and each
    // backslash. The stored `"d\"e"` therefore appears as `\"d\\\"e\"`.
    EXPECT_TRUE(
        r.Has("run \"" + program + " a 'b c' \\\"d\\\\\\\"e\\\" notes.txt; touch INJECTED\""))
        << r.Text();
    EXPECT_EQ(r.Starting("ended ").size(), 1U) << r.Text();
    EXPECT_EQ(Recorded(), "[a]\n[b c]\n[d\"e]\n[notes.txt;]\n[touch]\n[INJECTED]\n" +
                              (bin / "work").string() + "\n");
    // A shell would have ended the command at the semicolon and run touch. The file is looked for
    // in the data directory and in the program's own working directory.
    EXPECT_FALSE(fs::exists(dir / "INJECTED"));
    EXPECT_FALSE(fs::exists(bin / "work" / "INJECTED"));
    ASSERT_EQ(WorkLog(1).size(), 2U) << "logged off exactly once when it ended";
    EXPECT_EQ(WorkLog(1)[1].stamp.kind, kLogOff);
    EXPECT_TRUE(r.Has(R"~(menu 46 "Log O&n...\tShift+F2")~")) << r.Text();
}

// The work log's list open when the program ends shows the log-off its end wrote.
TEST_F(AssociatedRun, TheOpenWorkLogShowsTheLogOffOfTheProgramsEnd) {
    // The 0.3 seconds keep the program running while the list is opened, so its log-off has to
    // reach a dialog that is already on screen.
    WriteClientFile(dir / "vog.cli", {WithProgram("Site", (bin / "record-0.3.sh").string())});
    const RunResult r = Start(LogOn(0) + "menu CM_WORK_LIST_LOG\nwait ended\n" +
                              "expect line LIST \"Log off\"\npress OK\n");
    ASSERT_EQ(r.code, 0) << r.Text();
    ASSERT_EQ(WorkLog(1).size(), 2U);
}

TEST_F(AssociatedRun, AnEmptyCommandLineRunsThePathAlone) {
    const std::string program = (bin / "record-0.sh").string();
    WriteClientFile(dir / "vog.cli", {WithProgram("Site", program)});
    const RunResult r = Start(LogOn(0) + "wait ended\n");
    ASSERT_EQ(r.code, 0) << r.Text();
    // The closing quote follows the path directly: an empty command line adds no trailing blank.
    EXPECT_TRUE(r.Has("run \"" + program + "\"")) << r.Text();
    // The script printed no bracketed line, only its directory, which is the one it inherited.
    EXPECT_EQ(Recorded(), fs::current_path().string() + "\n") << "no argument, Vog's directory";
}

TEST_F(AssociatedRun, AProgramThatCannotStartSaysWhyAndNothingRuns) {
    // The file exists but is not executable, which sets this case apart from the missing file.
    std::ofstream(bin / "plain.txt") << "not a program\n";
    struct Case {
        std::string program, arguments, directory, caption, text;
    };
    // Each case has one fault only. The directory and quote cases name a script that would start,
    // so the message must come from the directory or the command line.
    const std::vector<Case> cases{
        {(bin / "missing.sh").string(), "", "", "Run Application Error", "File not found"},
        {(bin / "plain.txt").string(), "", "", "Run Application Error", "Invalid .EXE file"},
        {(bin / "record-0.sh").string(), "", (bin / "nowhere").string(),
         "Working (Command) Directory Error", "Path Not Found"},
        {(bin / "record-0.sh").string(), "a 'b c", "", "Run Application Error",
         "The Command Line Has An Unmatched Quote"},
        {(bin / "record-0.sh").string(), "\"a b", "", "Run Application Error",
         "The Command Line Has An Unmatched Quote"},
    };
    for (const Case& c : cases) {
        // The run before logged a client on and so left LastClientNumber in vog.ini. With that key
        // the next start would log on by itself and the script would meet dialogs it does not
        // expect.
        Settings();
        WriteClientFile(dir / "vog.cli",
                        {WithProgram("Site", c.program, c.arguments.c_str(), c.directory)});
        const RunResult r = Start(LogOn(0) + "press OK\nshow main\n");
        ASSERT_EQ(r.code, 0) << r.Text();
        EXPECT_TRUE(r.Has("msgbox \"" + c.caption + "\" \"" + c.text + "\" OK stop")) << r.Text();
        // No `run ` line means that nothing was started. The failure concerns the program alone
        // and does not undo the log-on.
        EXPECT_TRUE(r.Starting("run ").empty());
        EXPECT_TRUE(r.Has(R"~(face "Site")~")) << "the work stays logged on";
    }
}

TEST_F(AssociatedRun, APathWithBlanksIsOneWord) {
    fs::create_directories(bin / "my tools");
    const fs::path program = bin / "my tools" / "record 0.sh";
    // The copy keeps the execute permission of the original.
    fs::copy_file(bin / "record-0.sh", program);
    // With an empty path the first log-on starts nothing and shows no message, so the script can
    // go straight on to the Associated File dialog.
    WriteClientFile(dir / "vog.cli", {WithProgram("Site", "")});
    // Chosen in the file-open dialog by its full name, then started as one word.
    const RunResult r = Start(LogOn(0) + "menu CM_ASSOCIATED_FILE\nclick CHANGE\ntype 101 \"" +
                              program.string() + "\"\npress OK\ntype TEXT \"x\"\npress OK\n" +
                              "press OK\nshow\npress OK\nwait ended\n");
    ASSERT_EQ(r.code, 0) << r.Text();
    EXPECT_TRUE(r.Starting("msgbox ").empty()) << r.Text();
    // Record 0 of the client file is its header, so the first client is at index 1.
    EXPECT_EQ(ReadClientFile(dir / "vog.cli")[1].program.View(), program.string());
    EXPECT_EQ(Recorded(), "[x]\n" + fs::current_path().string() + "\n");
}

TEST_F(AssociatedRun, AClientWithoutAProgramStartsNothing) {
    WriteClientFile(dir / "vog.cli", {Client("Acme", "Rockets")});
    const RunResult r = Start(LogOn(0) + "show main\n");
    ASSERT_EQ(r.code, 0) << r.Text();
    EXPECT_TRUE(r.Starting("run ").empty());
    EXPECT_TRUE(r.Starting("msgbox ").empty()) << r.Text();
}

TEST_F(AssociatedRun, LoggingOnAnotherClientForgetsTheFirstProgram) {
    const std::string slow = (bin / "record-0.3.sh").string();
    // Both programs are still running when the clients change, so two ends arrive. Only the second
    // may write a log-off, since the first client was logged off by the change itself.
    WriteClientFile(dir / "vog.cli", {WithProgram("First", slow), WithProgram("Second", slow)});
    const RunResult r = Start(LogOn(0) +
                              "command CM_WORK_LOG_ON\nselect LIST 1\npress OK\npress OK\n"
                              "wait ended\nshow main\nwait ended\nshow main\n");
    ASSERT_EQ(r.code, 0) << r.Text();
    EXPECT_EQ(r.Starting("run ").size(), 2U) << r.Text();
    EXPECT_TRUE(r.Has(R"~(face "Second")~")) << "the first program's end logs nothing off";
    ASSERT_EQ(WorkLog(1).size(), 2U) << "on, and off when the second client was logged on";
    ASSERT_EQ(WorkLog(2).size(), 2U) << "on, and off when its own program ended";
    EXPECT_EQ(WorkLog(2)[1].stamp.kind, kLogOff);
}

TEST_F(AssociatedRun, TheClientLoggedOnAgainAtStartGetsItsProgramOnceTheWindowIsShown) {
    WriteClientFile(dir / "vog.cli", {WithProgram("Site", (bin / "record-0.sh").string())});
    // Appending keeps the [vog] section that Settings wrote, and the key falls under it. It makes
    // the program log client 1 on at its start, where the script's first OK answers the task
    // dialog.
    std::ofstream(dir / "vog.ini", std::ios::app) << "LastClientNumber=1\n";
    const RunResult r = Start("press OK\nwait ended\n");
    ASSERT_EQ(r.code, 0) << r.Text();
    const auto& lines = r.lines;
    // Both iterators point into the same list of lines, so comparing them compares their order in
    // time. Were the window never shown, `shown` would be the end iterator and the comparison
    // below would fail.
    const auto shown = std::ranges::find(lines, "main shown");
    const auto run =
        std::ranges::find_if(lines, [](const std::string& l) { return l.starts_with("run "); });
    ASSERT_NE(run, lines.end()) << r.Text();
    EXPECT_LT(shown, run) << r.Text();
    ASSERT_EQ(WorkLog(1).size(), 2U);
    EXPECT_EQ(WorkLog(1)[1].stamp.kind, kLogOff);
}

// ---- Choosing the program -----------------------------------------------------------------------

TEST_F(AssociatedRun, AProgramChosenWithItsCommandLineAndDirectoryIsStoredAndStarted) {
    ClientRecord c = WithProgram("Site", "");
    WriteClientFile(dir / "vog.cli", {c});
    const std::string program = (bin / "record-0.sh").string();
    const RunResult r =
        Start(LogOn(0) +
              "menu CM_ASSOCIATED_FILE\nexpect caption \"Associated File\"\nclick CHANGE\nshow\n" +
              "type 101 \"" + (bin / "nothing-here").string() + "\"\npress OK\npress OK\n" +
              "type 101 \"" + bin.string() + "\"\npress OK\nshow\ntype 101 \"*\"\npress OK\n" +
              "select 103 1\npress OK\nexpect caption \"Site\"\nshow\n" +
              "type TEXT \"one two\"\npress OK\ntype TEXT \"" + (bin / "work").string() +
              "\"\npress OK\nshow\npress OK\nwait ended\n");
    ASSERT_EQ(r.code, 0) << r.Text();
    EXPECT_TRUE(r.Has("open FILEOPEN \"Associate File To Site\"")) << r.Text();
    EXPECT_TRUE(r.Has("  105 listbox lines=4 selected=0")) << r.Text();
    EXPECT_TRUE(r.Has("    [3] \"All Files(*)\""));
    EXPECT_TRUE(r.Has("  102 static \"/usr/bin\"")) << "no program yet: the system's programs";
    EXPECT_TRUE(r.Has("msgbox \"Associate File To Site\" \"This file does not exist:\\r\\n" +
                      (bin / "nothing-here").string() + "\" OK exclamation"))
        << r.Text();
    EXPECT_TRUE(r.Has("  102 static \"" + bin.string() + "\"")) << "a directory typed is entered";
    EXPECT_TRUE(r.Has("    [0] \"..\"")) << r.Text();
    EXPECT_TRUE(r.Has("    [1] \"work\""));
    // The same ids serve two dialogs. In the file dialog 102 shows the current directory; in the
    // Associated File dialog 102 is the program and 103 its command line, which reads
    // "Command-Line" while there is none.
    EXPECT_TRUE(r.Has("  103 static \"Command-Line\"")) << r.Text();
    EXPECT_TRUE(r.Has("  102 static \"" + program + "\"")) << r.Text();
    EXPECT_TRUE(r.Has("run \"" + program + " one two\"")) << r.Text();
    const ClientRecord stored = ReadClientFile(dir / "vog.cli")[1];
    EXPECT_EQ(stored.program.View(), program);
    EXPECT_EQ(stored.commandLine.View(), "one two");
    EXPECT_EQ(stored.directory.View(), (bin / "work").string());
    EXPECT_EQ(Recorded(), "[one]\n[two]\n" + (bin / "work").string() + "\n");
}

TEST_F(AssociatedRun, CancellingTheCommandLineKeepsTheNewPathButTheOldWords) {
    // old.sh does not exist, so the log-on brings an error box, which the first `press OK` of the
    // script after the log-on answers.
    WriteClientFile(dir / "vog.cli",
                    {WithProgram("Site", (bin / "old.sh").string(), "old words", bin.string())});
    const std::string program = (bin / "record-0.3.sh").string();
    // The first Cancel leaves only the command line question, and the new path already stands in
    // the dialog. The second Cancel leaves the Associated File dialog itself.
    const RunResult r =
        Start(LogOn(0) + "press OK\nmenu CM_ASSOCIATED_FILE\nclick CHANGE\nshow\ntype 101 \"" +
              program + "\"\npress OK\npress Cancel\nshow\npress Cancel\n");
    ASSERT_EQ(r.code, 0) << r.Text();
    // Either form of the transcript will do, as long as the pattern is taken from the old
    // program's name.
    EXPECT_TRUE(r.Has("  101 edit \"*.sh\" limit=0") ||
                r.Text().find("\"*.sh\"") != std::string::npos)
        << "the old program's extension\n"
        << r.Text();
    EXPECT_TRUE(r.Has("  102 static \"" + program + "\"")) << r.Text();
    EXPECT_TRUE(r.Has("  103 static \"old words\""));
    EXPECT_EQ(ReadClientFile(dir / "vog.cli")[1].program.View(), (bin / "old.sh").string())
        << "Cancel drops the working copy";
}

TEST_F(AssociatedRun, RemovingTheAssociationAsksFirst) {
    WriteClientFile(dir / "vog.cli", {WithProgram("Site", (bin / "gone.sh").string(), "a")});
    // The question is put three times. Cancel returns to the Associated File dialog, where OK asks
    // again. No keeps the association, so the program is tried once more and its error box needs
    // an OK. Yes removes it.
    const RunResult r =
        Start(LogOn(0) +
              "press OK\nmenu CM_ASSOCIATED_FILE\nclick DELETE\npress OK\npress Cancel\n"
              "expect caption \"Associated File\"\npress OK\npress No\n"
              "press OK\nmenu CM_ASSOCIATED_FILE\nclick DELETE\npress OK\npress Yes\nshow main\n");
    ASSERT_EQ(r.code, 0) << r.Text();
    EXPECT_EQ(r.Count("msgbox \"vog\" \"Remove File Association\" Yes/No/Cancel question"), 3)
        << r.Text();
    // One failed start comes from the log-on and one from the answer No; after Yes nothing is
    // tried.
    EXPECT_EQ(r.Count("msgbox \"Run Application Error\" \"File not found\" OK stop"), 2)
        << "kept after No, so started again";
    const ClientRecord stored = ReadClientFile(dir / "vog.cli")[1];
    EXPECT_EQ(stored.hasProgram, 0);
    EXPECT_TRUE(stored.program.Empty());
    EXPECT_TRUE(stored.commandLine.Empty());
    EXPECT_TRUE(r.Has(R"~(menu 81 "&Asssociated File..." grayed)~")) << r.Text();
}

}  // namespace
