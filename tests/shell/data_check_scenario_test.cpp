// The real program, headless, on fixture directories: the data-file check at start-up (first
// start, declined creation, old layouts) and the current and pending events list (its header and
// lines in each date order, deleting and saving events, nothing due).
#include <gtest/gtest.h>
#include <optional>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "events/event_record.h"
#include "tests/scenario/event_files.h"
#include "tests/scenario/program_run.h"

namespace fs = std::filesystem;

namespace {

// Runs the real program against files laid out in a fresh home directory, then judges the run by
// the transcript it wrote and the bytes it left behind. The record helpers build event files in
// memory through events::EncodeEvent, so a test can compare whole files or single records with
// what it expects. A test writes its event, settings and regional files first and then calls
// Start, since the program reads them during the run. The home directory lasts for the whole test,
// so a second Start sees what the first one left. The clock is pinned to kToday, and the fixture
// dates and the expected list lines are chosen around that day.
constexpr char kToday[] = "2026-12-22 09:00";
// The message constants hold a complete transcript line, because std::find compares them with a
// line for equality. A change in the caption, text, buttons or icon therefore breaks the match.
constexpr char kCreateQuestion[] =
    R"(msgbox "Date Vog" "Data File NOT Located. Create It ?" OK/Cancel question)";
constexpr char kMustBeCreated[] = R"(msgbox "Date Vog" "Data/Option File MUST Be Created" OK stop)";
// In a raw string \r\n stays as typed, backslashes included, so the transcript has to write line
// breaks in that escaped form. The date in the text follows from kToday and must change with it.
constexpr char kNothingFound[] =
    R"(msgbox "Date Vog" "No Events Were Located For\r\nDecember 22, 2026" OK information)";
constexpr char kListOpen[] = R"(open DLG_MULTIDATES "Current and Pending Events")";

using Bytes = std::vector<std::uint8_t>;

// A file that cannot be opened reads as an empty vector, so a comparison with expected content
// fails instead of throwing. The stream-buffer iterators deliver the bytes raw, without skipping
// whitespace.
Bytes ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

using scenario::ReadText;

void WriteBytes(const fs::path& p, const Bytes& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

void Append(Bytes& out, const EventRecord& r) {
    const auto b = events::EncodeEvent(r);
    out.insert(out.end(), b.begin(), b.end());
}

// Takes the day first, while scenario::MakeEvent takes the month first, so the two are swapped
// here. A month or year of 0 leaves that part of the date open: 22, 0, 0 is listed on the 22nd
// with blanks for month and year. early is the number of days ahead at which the event starts to
// be listed.
EventRecord Event(const char* notice, int day, int month, int year, int early = 0) {
    return scenario::MakeEvent(notice, month, day, year, early, 3, 2);
}

// The version is the notice text of the header record, and that text is what the tests vary to
// present a file as old or current.
EventRecord Header(const char* version) {
    EventRecord h = events::HeaderRecord();
    h.SetNotice(version);
    return h;
}

// The bytes of an event file: the header, then each event numbered with its position.
Bytes EventFileBytes(std::vector<EventRecord> events, const char* version = "8") {
    // The events come in by value because they are numbered here, and the caller's records stay as
    // they were. The event at index 0 gets number 1, as the header takes position 0. An empty list
    // gives a file of one header record, 61 bytes.
    Bytes bytes;
    Append(bytes, Header(version));
    for (std::size_t i = 0; i < events.size(); ++i) {
        events[i].recordNumber = static_cast<std::int32_t>(i + 1);
        Append(bytes, events[i]);
    }
    return bytes;
}

// Record n of an event file as stored bytes.
Bytes RecordBytes(const Bytes& file, std::size_t n) {
    // Position 0 is the header, so with 61-byte records n = 2 starts at byte 122, which is the
    // second event. The file must hold at least n + 1 records; nothing here checks that.
    const auto begin = file.begin() + static_cast<std::ptrdiff_t>(n * events::kEventRecordSize);
    return {begin, begin + static_cast<std::ptrdiff_t>(events::kEventRecordSize)};
}

EventRecord RecordAt(const Bytes& file, std::size_t n) {
    // The span passed on only views the bytes, so the copy needs a name that lives until decoding
    // is done. Its length must equal the fixed extent of the span.
    const Bytes b = RecordBytes(file, n);
    return events::DecodeEvent(
        std::span<const std::uint8_t, events::kEventRecordSize>(b.data(), b.size()));
}

// A record of the first older layout (55 bytes): the current layout's first 53 bytes and a
// 16-bit record number.
void AppendVersionOne(Bytes& out, const EventRecord& r, std::int16_t recordNumber) {
    // The number is passed separately and written low byte first: -2 becomes FE FF. The sum is 53
    // + 2 = 55 bytes, and records follow one another without padding.
    const auto b = events::EncodeEvent(r);
    out.insert(out.end(), b.begin(), b.begin() + 53);
    out.push_back(static_cast<std::uint8_t>(recordNumber & 0xFF));
    out.push_back(static_cast<std::uint8_t>((recordNumber >> 8) & 0xFF));
}

// Adds no fields to the transcript, which lets Start build it with plain braces around the result
// of RunProgram.
struct RunResult : scenario::Transcript {
    // The lines `show` wrote for the window whose line is `window`, up to the next event line.
    std::vector<std::string> Shown(const std::string& window, int occurrence = 0) const {
        std::vector<std::string> out;
        auto it = lines.begin();
        // Counting from -1 makes the search run occurrence + 1 times, so occurrence 0 stops at the
        // first match. A window that does not appear gives an empty result, which is why callers
        // assert a size before they index into it.
        for (int seen = -1; seen < occurrence; ++seen) {
            it = std::find(it == lines.begin() ? it : it + 1, lines.end(), window);
            if (it == lines.end()) return out;
        }
        // Two leading spaces mark a line as belonging to the window. List rows start with four and
        // pass the same test, so for the events list element 0 is the column header, element 1 the
        // list box and element 2 its first row.
        for (++it; it != lines.end() && it->rfind("  ", 0) == 0; ++it) out.push_back(*it);
        return out;
    }
};

std::ostream& operator<<(std::ostream& os, const RunResult& r) {
    // Streamed into the assertions, this puts the whole run into the message of a failed check.
    for (const auto& l : r.lines) os << l << "\n";
    return os;
}

class DataCheckRun : public ::testing::Test {
  protected:
    void SetUp() override {
        root = scenario::FreshDirectory("vog-datacheck");
        home = root / "home";
        fs::create_directories(home);
        fs::create_directories(root / "run");
    }
    void TearDown() override {
        // After a failure the directory stays on disk, with the files and the transcript of the
        // run that failed.
        if (!HasFailure()) fs::remove_all(root);
    }

    void Settings(const std::string& body) const {
        // Opening the stream truncates the file, so a second call replaces the earlier settings,
        // along with anything the program wrote to vog.ini in between.
        std::ofstream(home / "vog.ini") << "[vog]\n" << body;
    }

    // The regional date layout: a short-date picture and its separator.
    void Regional(const char* iDate, const char* picture, const char* separator) const {
        std::ofstream(home / "win.ini") << "[intl]\niDate=" << iDate << "\nsShortDate=" << picture
                                        << "\nsDate=" << separator << "\n";
    }

    // A current event file holding `events`, and an old-event file with its header only.
    void Events(const std::vector<EventRecord>& events) const {
        // Both files have to be there for a start that goes straight to the list, without the
        // question about creating them.
        WriteBytes(home / "vog.d8a", EventFileBytes(events));
        WriteBytes(home / "vog.sav", EventFileBytes({}));
    }

    // An empty script runs with none. The transcript and the script stay out of the home
    // directory, so that it holds only what the program made.
    RunResult Start(const std::string& script = "") const {
        // A run without a script still gets past its message boxes: the first-start test passes
        // none and finds the creation question answered with OK.
        const std::optional<std::string> withScript =
            script.empty() ? std::nullopt : std::optional<std::string>(script);
        return {scenario::RunProgram(VOG_PROGRAM, home, kToday, withScript, "", root / "run")};
    }

    std::vector<std::string> HomeFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(home))
            names.push_back(entry.path().filename());
        // A directory iterator gives no fixed order, so the names are sorted before they are
        // compared with a list.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path root;
    fs::path home;
};

// ---- The data-file check ----------------------------------------------------------------------

TEST_F(DataCheckRun, FirstStartCreatesTheFilesAndTheFirstStartOptions) {
    const RunResult r = Start();
    EXPECT_EQ(r.code, 0) << r;
    const auto question = std::find(r.lines.begin(), r.lines.end(), kCreateQuestion);
    ASSERT_NE(question, r.lines.end()) << r;
    // The neighbouring lines pin the order: the beep comes right before the question and the
    // answer right after it, with nothing in between.
    EXPECT_EQ(*(question - 1), "beep");
    EXPECT_EQ(*(question + 1), "answer OK");
    EXPECT_TRUE(r.Has("main shown")) << r;

    EXPECT_EQ(ReadBytes(home / "vog.d8a"), EventFileBytes({}));
    EXPECT_EQ(ReadBytes(home / "vog.sav"), EventFileBytes({}));
    EXPECT_EQ(ReadBytes(home / "vog.cot"), Bytes(10, 0));
    // The expected weekly file is 47 bytes, all zero but for a 7 at offset 39. Comparing the whole
    // vector checks the length too.
    Bytes blankWeekly(47, 0);
    blankWeekly[39] = 7;
    EXPECT_EQ(ReadBytes(home / "vog.wee"), blankWeekly);
    // The work file used during creation must be gone once the run has succeeded.
    EXPECT_FALSE(fs::exists(home / "vog.tmp"));
    // The settings are compared as one text, so the order of the keys and the blank after SA count
    // as well.
    EXPECT_EQ(ReadText(home / "vog.ini"),
              "[vog]\nDisplay=Standard\nNotice=HasNotice\nSortByDate=No\nSearch=Yes\nTask=Vog\n"
              "ComputerLog=NoWhy\nAutoComputerLogoff=NoWhy\nAutoClientLogoff=NoWhy\n"
              "AskForMonth=Yes\nAskForPrint=No\nSaveEventOrder=No\nWeekend=SU SA \n");
    // The new file holds no event, and the notice option is now on.
    EXPECT_TRUE(r.Has(kNothingFound)) << r;

    // The next start finds everything in place and asks nothing.
    const RunResult again = Start();
    EXPECT_FALSE(again.Has(kCreateQuestion)) << again;
    EXPECT_TRUE(again.Has("main shown")) << again;
}

TEST_F(DataCheckRun, DecliningTheCreationEndsTheProgramAndLeavesOnlyTheWeeklyAndAlarmFiles) {
    // Two answers are needed: Cancel for the question, then OK for the stop message that follows.
    // The exit code is still 0, so declining counts as a normal end.
    const RunResult r = Start("press Cancel\npress OK\n");
    EXPECT_EQ(r.code, 0) << r;
    const auto question = std::find(r.lines.begin(), r.lines.end(), kCreateQuestion);
    ASSERT_NE(question, r.lines.end()) << r;
    // Keeps the three reads below inside the transcript: the line three after the question must
    // exist before it is dereferenced.
    ASSERT_LT(question + 3, r.lines.end()) << r;
    EXPECT_EQ(*(question + 1), "answer Cancel");
    EXPECT_EQ(*(question + 2), kMustBeCreated);
    EXPECT_EQ(*(question + 3), "answer OK");
    EXPECT_FALSE(r.Has(kListOpen)) << r;
    // The alarm file is loaded, and made when missing, before the event file is looked for (the
    // directory's lock file is made first of all, and stays).
    EXPECT_EQ(HomeFiles(), (std::vector<std::string>{"vog.ala", "vog.lck", "vog.wee"}));

    // Nothing was created, so the next start asks again.
    EXPECT_TRUE(Start("press Cancel\npress OK\n").Has(kCreateQuestion));
}

TEST_F(DataCheckRun, ACreationThatFailsLeavesNoEventFileBehind) {
    // A directory of that name stands where the program wants its work file. The question is still
    // answered with OK, so what is tested is a failure after consent, and it ends in the same stop
    // message as declining.
    fs::create_directories(home / "vog.tmp");  // the work file cannot be made
    const RunResult r = Start();
    EXPECT_TRUE(r.Has(kCreateQuestion)) << r;
    EXPECT_TRUE(r.Has(kMustBeCreated)) << r;
    EXPECT_FALSE(r.Has(kNothingFound)) << r;
    EXPECT_FALSE(fs::exists(home / "vog.d8a"));
    EXPECT_FALSE(fs::exists(home / "vog.ini"));

    // fs::remove also deletes an empty directory. With the obstacle gone the same home directory
    // must recover on the next start, ending with an event file that holds just the 61-byte
    // header.
    fs::remove(home / "vog.tmp");
    const RunResult again = Start();
    EXPECT_TRUE(again.Has(kCreateQuestion)) << again;
    EXPECT_FALSE(again.Has(kMustBeCreated)) << again;
    EXPECT_EQ(fs::file_size(home / "vog.d8a"), 61u);
}

TEST_F(DataCheckRun, AVersionOneFileIsConvertedAndItsEventsListed) {
    Bytes d8a;
    AppendVersionOne(d8a, Header("1"), 0);
    AppendVersionOne(d8a, Event("Bill due", 22, 12, 2026), 1);
    // The number is negative on purpose: the conversion widens it from 16 to 32 bits and has to
    // keep the sign. Read as unsigned, the stored FE FF would come out as 65534 instead of the -2
    // checked below.
    AppendVersionOne(d8a, Event("Not due", 1, 6, 2026), -2);
    WriteBytes(home / "vog.d8a", d8a);
    Bytes sav;
    AppendVersionOne(sav, Header("1"), 0);
    WriteBytes(home / "vog.sav", sav);
    Regional("0", "M/d/yyyy", "/");

    const RunResult r = Start("press OK\nshow\n");
    EXPECT_TRUE(r.Has(
        R"(msgbox "Date Vog" "An OLD Data Format Was Located. Convert It ?" OK/Cancel question)"))
        << r;
    const Bytes converted = ReadBytes(home / "vog.d8a");
    // Three records of 55 bytes, 165 in all, must become three of 61, or 183. A wrong stride while
    // reading would change the count or garble the records that follow.
    ASSERT_EQ(converted.size(), 3 * events::kEventRecordSize) << r;
    EXPECT_EQ(RecordAt(converted, 0).Notice(), "8");
    // The loop starts at 0, so the header must receive category 8 and priority 1 just like the two
    // events.
    for (std::size_t n = 0; n < 3; ++n) {
        EXPECT_EQ(RecordAt(converted, n).category, 8) << n;
        EXPECT_EQ(RecordAt(converted, n).priority, 1) << n;
    }
    EXPECT_EQ(RecordAt(converted, 2).recordNumber, -2);
    EXPECT_EQ(fs::file_size(home / "vog.sav"), events::kEventRecordSize);
    // Element 1 reports a single row, as the event of 1 June is not due on 22 December. Element 2
    // proves that the converted notice and date are readable.
    const auto shown = r.Shown(R"(window DLG_MULTIDATES "Current and Pending Events")");
    ASSERT_GE(shown.size(), 3u) << r;
    EXPECT_EQ(shown[1], "  302 listbox lines=1 selected=-1");
    EXPECT_EQ(shown[2], R"(    [0] "   12 22 2026 Bill due")");
}

TEST_F(DataCheckRun, AVersionThreeHeaderCannotBeConvertedAndEndsTheProgram) {
    WriteBytes(home / "vog.d8a", EventFileBytes({Event("Bill due", 22, 12, 2026)}, "3"));
    WriteBytes(home / "vog.sav", EventFileBytes({}, "3"));
    // Both files are kept as they were before the run, because the point is that a refused
    // conversion leaves them untouched byte for byte.
    const Bytes d8a = ReadBytes(home / "vog.d8a");
    const Bytes sav = ReadBytes(home / "vog.sav");

    const RunResult r = Start();
    EXPECT_TRUE(r.Has(
        R"(msgbox "Date Vog" "An OLD Data Format Was Located. Convert It ?" OK/Cancel question)"))
        << r;
    EXPECT_TRUE(r.Has(
        R"(msgbox "Date Vog" "Your Data Must Be Converted Before You Proceed" OK exclamation)"))
        << r;
    EXPECT_FALSE(r.Has(kListOpen)) << r;
    EXPECT_EQ(ReadBytes(home / "vog.d8a"), d8a);
    EXPECT_EQ(ReadBytes(home / "vog.sav"), sav);
    // The missing vog.cot and the finished 47-byte vog.wee show how far the start got: the weekly
    // file was already made when the program ended.
    EXPECT_FALSE(fs::exists(home / "vog.cot"));
    EXPECT_EQ(fs::file_size(home / "vog.wee"), 47u);
}

TEST_F(DataCheckRun, AHeaderOfSevenOrMoreIsCurrent) {
    // The 12 shows that the version is compared as a number, since as text "12" would sort before
    // "7". Both files are rewritten in each round, so no round depends on what the previous one
    // did to them.
    for (const char* version : {"7", "9", "12"}) {
        WriteBytes(home / "vog.d8a", EventFileBytes({Event("Bill due", 22, 12, 2026)}, version));
        WriteBytes(home / "vog.sav", EventFileBytes({}));
        const RunResult r = Start();
        EXPECT_FALSE(r.Has(
            R"(msgbox "Date Vog" "An OLD Data Format Was Located. Convert It ?" OK/Cancel question)"))
            << version << "\n"
            << r;
        EXPECT_TRUE(r.Has(kListOpen)) << version << "\n" << r;
    }
}

// ---- The current and pending events list --------------------------------------------------------

// Today is 22 December 2026: two current events, one pending, one far off and a free slot.
std::vector<EventRecord> DueFixture() {
    // Positions matter to the tests that use this list. The events become records 1 to 5, and rows
    // 0, 1 and 2 of the window show records 1, 2 and 5, because record 3 is not due and record 4
    // is free. The birthday has 5 days of early notice, so it is listed from 19 December on.
    EventRecord freeSlot;
    ClearEvent(freeSlot);
    return {Event("Bill due", 22, 12, 2026), Event("Birthday of Ann", 24, 12, 0, 5),
            Event("Not due", 1, 6, 2026), freeSlot, Event("Every 22nd", 22, 0, 0)};
}

// One regional date order with the text expected for it. The lines hold just the row text; the
// test adds the row index and the quotes.
struct OrderCase {
    const char* name;
    const char* iDate;
    const char* picture;
    const char* separator;
    const char* header;
    std::vector<std::string> lines;
};

class DueListOrder : public DataCheckRun, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(DueListOrder, HeaderAndLinesFollowTheDateOrder) {
    const OrderCase& c = GetParam();
    Regional(c.iDate, c.picture, c.separator);
    Events(DueFixture());
    const RunResult r = Start("show\n");
    EXPECT_EQ(r.code, 0) << r;
    // The expected window is built in full and compared as a whole, so an extra control, a missing
    // one or a changed order fails, not just a wrong row.
    std::vector<std::string> expected = {"  103 static \"" + std::string(c.header) + "\"",
                                         "  302 listbox lines=3 selected=-1"};
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
        expected.push_back("    [" + std::to_string(i) + "] \"" + c.lines[i] + "\"");
    }
    expected.emplace_back("  1 button \"OK\"");
    expected.emplace_back("  998 button \"Help\"");
    EXPECT_EQ(r.Shown(R"(window DLG_MULTIDATES "Current and Pending Events")"), expected) << r;
}

// Parts of the date that are open are filled with blanks of the same width, so the columns stay
// aligned. In the year-first case the lone 22 follows eleven blanks: three of margin, four for the
// year, two for the month and a gap after each of these. The case name becomes part of the test
// name, so it must be unique and use just letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    EveryOrder, DueListOrder,
    ::testing::Values(OrderCase{"DayMonthYear",
                                "1",
                                "dd.MM.yyyy",
                                ".",
                                "   D  M  Y    Notice",
                                {"   22 12 2026 Bill due", "   24 12      Birthday of Ann",
                                 "   22         Every 22nd"}},
                      OrderCase{"YearMonthDay",
                                "2",
                                "yyyy-MM-dd",
                                "-",
                                "   Y    M  D  Notice",
                                {"   2026 12 22 Bill due", "        12 24 Birthday of Ann",
                                 "           22 Every 22nd"}},
                      OrderCase{"MonthDayYear",
                                "0",
                                "M/d/yyyy",
                                "/",
                                "   M  D  Y    Notice",
                                {"   12 22 2026 Bill due", "   12 24      Birthday of Ann",
                                 "      22      Every 22nd"}}),
    [](const ::testing::TestParamInfo<OrderCase>& c) { return std::string(c.param.name); });

TEST_F(DataCheckRun, SortByDateOrdersTheLinesByTheirDates) {
    Regional("0", "M/d/yyyy", "/");
    // The file order, Late, Today, Soon, differs from the date order. The early notice brings all
    // three into the list: 30 December less 14 days is the 16th, and 25 December less 7 is the
    // 18th, both before today.
    Events({Event("Late", 30, 12, 2026, 14), Event("Today", 22, 12, 2026),
            Event("Soon", 25, 12, 2026, 7)});
    Settings("SortByDate=Yes\n");
    const auto sorted =
        Start("show\n").Shown(R"(window DLG_MULTIDATES "Current and Pending Events")");
    // Seven lines are the column header, the list box, three rows and two buttons.
    ASSERT_EQ(sorted.size(), 7u);
    EXPECT_EQ(sorted[2], R"(    [0] "   12 22 2026 Today")");
    EXPECT_EQ(sorted[3], R"(    [1] "   12 25 2026 Soon")");
    EXPECT_EQ(sorted[4], R"(    [2] "   12 30 2026 Late")");

    // Same events, with sorting off: the rows come back in file order, so the order seen above was
    // the work of the option.
    Settings("SortByDate=No\n");
    const auto unsorted =
        Start("show\n").Shown(R"(window DLG_MULTIDATES "Current and Pending Events")");
    ASSERT_EQ(unsorted.size(), 7u);
    EXPECT_EQ(unsorted[2], R"(    [0] "   12 30 2026 Late")");
    EXPECT_EQ(unsorted[3], R"(    [1] "   12 22 2026 Today")");
}

// Two moves to the old-event file cut short by a crash, both of events due today: the one whose
// copy was made ends as a move and is not listed; the other stays and is. The list shows the file
// as the data-file check left it, and a start after that shows the same.
TEST_F(DataCheckRun, MovesCutShortAreSettledBeforeTheDayIsListed) {
    Regional("0", "M/d/yyyy", "/");
    EventRecord copied = Event("Copied away", 22, 12, 2026);
    EventRecord kept = Event("Never copied", 22, 12, 2026);
    Events({copied, kept, Event("Plain", 23, 12, 2026, 3)});
    Bytes d8a = ReadBytes(home / "vog.d8a");
    // Read back from the file so that the copy carries record number 1, as the stored event does.
    // It is taken before the marking below and therefore keeps the original inUse value.
    copied = RecordAt(d8a, 1);
    Bytes sav = EventFileBytes({});
    Append(sav, copied);
    WriteBytes(home / "vog.sav", sav);
    for (const std::size_t n : {1u, 2u}) {
        EventRecord marked = RecordAt(d8a, n);
        marked.inUse = 2;  // being moved
        const auto b = events::EncodeEvent(marked);
        // Overwrites the record in place; for n = 2 these are bytes 122 to 182. Size and
        // neighbours stay as they are, and the plain third event gets no mark.
        std::copy(b.begin(), b.end(),
                  d8a.begin() + static_cast<std::ptrdiff_t>(n * events::kEventRecordSize));
    }
    WriteBytes(home / "vog.d8a", d8a);

    const std::vector<std::string> lines = {R"(    [0] "   12 22 2026 Never copied")",
                                            R"(    [1] "   12 23 2026 Plain")"};
    // The first start settles the two moves, and the second must find nothing left to settle and
    // list the same two rows.
    for (int start = 0; start < 2; ++start) {
        const RunResult r = Start("show\n");
        const auto shown = r.Shown(R"(window DLG_MULTIDATES "Current and Pending Events")");
        ASSERT_EQ(shown.size(), 6u) << r;
        EXPECT_EQ(shown[1], "  302 listbox lines=2 selected=-1") << r;
        EXPECT_EQ(std::vector<std::string>(shown.begin() + 2, shown.begin() + 4), lines) << r;
    }
    const Bytes after = ReadBytes(home / "vog.d8a");
    // The copied event frees its slot and the uncopied one returns to normal use. The old-event
    // file must stay the same, so the copy is neither appended a second time nor taken out.
    EXPECT_EQ(RecordAt(after, 1).inUse, 0);
    EXPECT_EQ(RecordAt(after, 2).inUse, 1);
    EXPECT_EQ(ReadBytes(home / "vog.sav"), sav);
}

TEST_F(DataCheckRun, TheEventDialogShowsTheChosenEvent) {
    Regional("1", "dd.MM.yyyy", ".");
    Events(DueFixture());  // the birthday has no year
    // The row index counts from 0 and the record number from 1 after the header, so row 1 shows
    // record 2 here. The open year leaves the text after Year empty.
    const RunResult r = Start("select LIST 1\nshow\n");
    const auto shown = r.Shown(R"(window DLG_SHOWDATE "Event")");
    const std::vector<std::string> expected = {R"(  -1 static " Notice")",
                                               R"(  204 static "Birthday of Ann")",
                                               R"(  -1 static " Date")",
                                               R"(  203 static "Day 24      Month 12      Year ")",
                                               R"(  -1 static " Early Notification")",
                                               R"(  202 static "5")",
                                               R"(  -1 static " Record")",
                                               R"(  201 static "2")",
                                               R"(  2 button "Cancel")",
                                               R"(  998 button "Help")",
                                               R"(  205 button "Delete Only")",
                                               R"(  210 button "Delete and Save")"};
    EXPECT_EQ(shown, expected) << r;
}

TEST_F(DataCheckRun, DeleteOnlyClearsTheSlotAndRemovesTheLine) {
    Regional("0", "M/d/yyyy", "/");
    Events(DueFixture());
    const Bytes before = ReadBytes(home / "vog.d8a");
    const RunResult r = Start("select LIST 1\npress DELETE_ONLY\nshow\n");
    EXPECT_TRUE(r.Has("close DLG_SHOWDATE 1")) << r;
    const auto shown = r.Shown(R"(window DLG_MULTIDATES "Current and Pending Events")");
    ASSERT_GE(shown.size(), 4u) << r;
    EXPECT_EQ(shown[1], "  302 listbox lines=2 selected=-1");
    EXPECT_EQ(shown[2], R"(    [0] "   12 22 2026 Bill due")");
    EXPECT_EQ(shown[3], R"(    [1] "      22      Every 22nd")");

    const Bytes after = ReadBytes(home / "vog.d8a");
    // Deleting keeps the file size: the slot is blanked where it stands and the later records do
    // not move up, so their numbers still match their positions.
    ASSERT_EQ(after.size(), before.size());
    EventRecord cleared;
    ClearEvent(cleared);
    // The freed slot keeps its number. Without this line the expected bytes would differ from the
    // stored record.
    cleared.recordNumber = 2;
    const auto clearedBytes = events::EncodeEvent(cleared);
    EXPECT_EQ(RecordBytes(after, 2), Bytes(clearedBytes.begin(), clearedBytes.end()));
    for (std::size_t n : {0u, 1u, 3u, 4u, 5u})
        EXPECT_EQ(RecordBytes(after, n), RecordBytes(before, n)) << n;
    EXPECT_EQ(ReadBytes(home / "vog.sav"), EventFileBytes({}));
}

TEST_F(DataCheckRun, DeleteAndSaveMovesTheEventToTheOldEventFile) {
    Regional("0", "M/d/yyyy", "/");
    Events(DueFixture());
    const Bytes before = ReadBytes(home / "vog.d8a");
    const RunResult r = Start("select LIST 2\npress DELETE_AND_SAVE\nshow\n");
    EXPECT_TRUE(r.Has("close DLG_SHOWDATE 1")) << r;
    const Bytes sav = ReadBytes(home / "vog.sav");
    ASSERT_EQ(sav.size(), 2 * events::kEventRecordSize);
    // The event is copied byte for byte, so it keeps number 5 although it is now record 1 of the
    // old-event file.
    EXPECT_EQ(RecordBytes(sav, 1), RecordBytes(before, 5));
    const Bytes after = ReadBytes(home / "vog.d8a");
    EXPECT_EQ(RecordAt(after, 5).inUse, 0);
    EXPECT_EQ(RecordAt(after, 5).recordNumber, 5);
    // A freed slot holds year -1, which sets it apart from an event whose year is open and stored
    // as 0.
    EXPECT_EQ(RecordAt(after, 5).year, -1);
    EXPECT_EQ(RecordAt(after, 5).Notice(), "");
    const auto shown = r.Shown(R"(window DLG_MULTIDATES "Current and Pending Events")");
    ASSERT_GE(shown.size(), 2u) << r;
    EXPECT_EQ(shown[1], "  302 listbox lines=2 selected=-1");
}

TEST_F(DataCheckRun, CancelInTheEventDialogChangesNothing) {
    Events(DueFixture());
    const Bytes before = ReadBytes(home / "vog.d8a");
    const RunResult r = Start("select LIST 0\npress 2\nshow\n");
    EXPECT_TRUE(r.Has("close DLG_SHOWDATE 0")) << r;
    EXPECT_EQ(ReadBytes(home / "vog.d8a"), before);
    // The row stays selected after Cancel, while the lists shown after a deletion report -1.
    // Should the window be absent, at() throws and the test fails.
    EXPECT_EQ(r.Shown(R"(window DLG_MULTIDATES "Current and Pending Events")").at(1),
              "  302 listbox lines=3 selected=0");
}

TEST_F(DataCheckRun, DeletingTheLastLineClosesTheListWithOne) {
    Events({Event("Only one", 22, 12, 2026), Event("Not due", 1, 6, 2026)});
    // The list closed, today's ticklers are checked: none, and the notice says so.
    const RunResult r = Start("select LIST 0\npress DELETE_ONLY\npress OK\nexpect none\n");
    EXPECT_EQ(r.code, 0) << r;
    const auto closeShow = std::find(r.lines.begin(), r.lines.end(), "close DLG_SHOWDATE 1");
    ASSERT_NE(closeShow, r.lines.end()) << r;
    // Searching from closeShow instead of the beginning checks the order: the list closes after
    // the event dialog, not before it.
    EXPECT_NE(std::find(closeShow, r.lines.end(), "close DLG_MULTIDATES 1"), r.lines.end()) << r;
    EXPECT_EQ(RecordAt(ReadBytes(home / "vog.d8a"), 1).inUse, 0);
}

TEST_F(DataCheckRun, HelpOpensAtCheckDateAndOkClosesIt) {
    Events(DueFixture());
    // 998 is the Help button and 1 the OK button. The search for the line that quits help starts
    // at the line that opened it, so the order is checked too.
    const RunResult r = Start("press 998\npress 1\n");
    const auto help = std::find(r.lines.begin(), r.lines.end(), R"(help key "Check date")");
    ASSERT_NE(help, r.lines.end()) << r;
    EXPECT_NE(std::find(help, r.lines.end(), "help quit"), r.lines.end()) << r;
    EXPECT_TRUE(r.Has("close DLG_MULTIDATES 1")) << r;
}

TEST_F(DataCheckRun, NothingDueWithTheNoticeOnSaysSoAndShowsNoList) {
    // No vog.ini is written here, and the notice is still expected.
    Events({Event("Not due", 1, 6, 2026)});
    const RunResult r = Start();
    EXPECT_TRUE(r.Has(kNothingFound)) << r;
    EXPECT_FALSE(r.Has(kListOpen)) << r;
    EXPECT_TRUE(r.Has("main shown")) << r;
}

TEST_F(DataCheckRun, NothingDueWithTheNoticeOffShowsNothing) {
    Events({Event("Not due", 1, 6, 2026)});
    Settings("Notice=NoNotice\n");
    const RunResult r = Start();
    EXPECT_FALSE(r.Has(kNothingFound)) << r;
    EXPECT_FALSE(r.Has(kListOpen)) << r;
    // Counts lines by their prefix, so a message box of any kind fails the test, not just the one
    // about finding no events.
    EXPECT_EQ(std::count_if(r.lines.begin(), r.lines.end(),
                            [](const std::string& l) { return l.rfind("msgbox", 0) == 0; }),
              0)
        << r;
    EXPECT_TRUE(r.Has("main shown")) << r;
}

}  // namespace
