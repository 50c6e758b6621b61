// The settings file: how each key's stored text reads back, what is written, the first-start
// values, and the message of every key that cannot be written.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "common/options_text.h"
#include "tests/shell/frame_fixture.h"

namespace {

using Reader = std::function<int(const Options&)>;

// One row of the table: the text put in the settings file, the option to look at after
// ReadOptions, and the value it must have. Because the option is picked by a callable that returns
// int, one test body serves switches, modes and the weekend array alike.
struct ReadCase {
    const char* ini;  // the lines of section "vog"; empty: no settings file at all
    Reader value;
    int expected;
};

// Each reader turns one option into an int, so a new key needs only a reader here and its rows in
// the table below.
const Reader kDisplay = [](const Options& o) { return o.displayMode; };
const Reader kNotice = [](const Options& o) { return o.notice; };
const Reader kTask = [](const Options& o) { return o.currentMenu; };
const Reader kComputerLog = [](const Options& o) { return o.computerLog; };
const Reader kAutoClient = [](const Options& o) { return o.autoClientLogoff; };
const Reader kLocked = [](const Options& o) { return o.logOffWhenLocked; };
const Reader kSearch = [](const Options& o) { return o.search; };
const Reader kSortByDate = [](const Options& o) { return o.sortByDate; };
const Reader kAskForMonth = [](const Options& o) { return o.askForMonth; };
// Weekend days as a 7-bit number, Sunday in bit 0.
const Reader kWeekend = [](const Options& o) {
    int bits = 0;
    // A nonzero entry counts as a set day, whatever its value. With days 0 and 6 set, the result
    // is 1 + 64 = 65, which is kSun | kSat.
    for (std::size_t d = 0; d < 7; ++d) bits |= o.weekend[d] ? 1 << d : 0;
    return bits;
};
// These must stay equal to 1 << d for the day's index in the array: Monday is index 1 and gives 2,
// Friday is index 5 and gives 32.
constexpr int kSun = 1, kMon = 2, kFri = 32, kSat = 64;

// WithParamInterface adds the table row to a fixture that already derives from a gtest test class;
// TestWithParam would bring in a second test base.
class ReadOptionsTest : public FrameTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadOptionsTest, ReadsTheStoredText) {
    const ReadCase& c = GetParam();
    // The first character of an empty text is its terminator, so WriteIni is skipped and
    // ReadOptions has to manage without a file. That differs from a file in which the key is
    // merely absent.
    if (*c.ini) WriteIni(c.ini);
    ReadOptions();
    EXPECT_EQ(c.value(Opt()), c.expected) << c.ini;
}

// Rows that differ only in case or by a trailing character pin down how strict each key is. "SSU"
// must give 0, so a plain search for "SU" anywhere in the text would be wrong, while in "SX SA"
// the unknown code must not hide the Saturday after it.
INSTANTIATE_TEST_SUITE_P(
    Keys, ReadOptionsTest,
    ::testing::Values(
        // No settings file: every default.
        ReadCase{"", kDisplay, kDisplayNormal}, ReadCase{"", kNotice, 1},
        ReadCase{"", kTask, kVogMenu}, ReadCase{"", kWeekend, 0},
        // Display: whole-text, case-sensitive; anything else is normal display.
        ReadCase{"Display=CheckThenQuit\n", kDisplay, kDisplayCheckThenQuit},
        ReadCase{"Display=Minimized\n", kDisplay, kDisplayMinimized},
        ReadCase{"Display=minimized\n", kDisplay, kDisplayNormal},
        ReadCase{"Display=Minimized2\n", kDisplay, kDisplayNormal},
        ReadCase{"Display=Standard\n", kDisplay, kDisplayNormal},
        // Notice is on unless exactly "NoNotice".
        ReadCase{"Notice=NoNotice\n", kNotice, 0}, ReadCase{"Notice=nonotice\n", kNotice, 1},
        ReadCase{"Task=Job\n", kTask, kJobMenu}, ReadCase{"Task=JOB\n", kTask, kVogMenu},
        // The log keys also take an exact "Yes".
        ReadCase{"ComputerLog=Yes\n", kComputerLog, 1},
        ReadCase{"ComputerLog=YouBetcha\n", kComputerLog, 1},
        ReadCase{"ComputerLog=yes\n", kComputerLog, 0},
        ReadCase{"ComputerLog=NoWhy\n", kComputerLog, 0},
        ReadCase{"AutoClientLogoff=Yes\n", kAutoClient, 1}, ReadCase{"Search=Yes\n", kSearch, 1},
        ReadCase{"Search=YES\n", kSearch, 0}, ReadCase{"SortByDate=Yes\n", kSortByDate, 1},
        ReadCase{"AskForMonth=No\n", kAskForMonth, 0},
        // LogOffWhenLocked, set by hand only: off unless "Yes" or "YouBetcha".
        ReadCase{"", kLocked, 0}, ReadCase{"LogOffWhenLocked=Yes\n", kLocked, 1},
        ReadCase{"LogOffWhenLocked=YES\n", kLocked, 0},
        // Weekend codes, in any case and with anything between them.
        ReadCase{"Weekend=SU SA \n", kWeekend, kSun | kSat},
        ReadCase{"Weekend=sa,su\n", kWeekend, kSun | kSat}, ReadCase{"Weekend=SSU\n", kWeekend, 0},
        ReadCase{"Weekend=\n", kWeekend, 0}, ReadCase{"Weekend=   fr mo\n", kWeekend, kFri | kMon},
        ReadCase{"Weekend=SX SA\n", kWeekend, kSat}));

TEST(OptionTexts, WeekendAndToneTextsRoundTrip) {
    std::array<WORD, 7> days{};
    // Index 0 is Sunday and 6 is Saturday, the two ends of the array, so a shift by one in either
    // direction would show.
    days[0] = days[6] = 1;
    EXPECT_EQ(WeekendText(days), "SU SA ");
    // The written text ends in a space after its last code, and the parser has to accept that
    // without setting another day.
    EXPECT_EQ(ParseWeekendText(WeekendText(days)), days);
    EXPECT_EQ(WeekendText({}), "");
    EXPECT_EQ(WeekendText({1, 1, 1, 1, 1, 1, 1}), "SU MO TU WE TH FR SA ");
    // A lone first letter at the very end pairs with nothing.
    EXPECT_EQ(ParseWeekendText("S"), (std::array<WORD, 7>{}));

    // Digit n sets slot n - 1, so '4' sets slot 3 and '1' sets slot 0, in whatever order they
    // stand.
    EXPECT_EQ(ParseToneText("41"), (std::array<WORD, 4>{1, 0, 0, 1}));
    // Writing goes through the slots in ascending order, so "41" comes back as "14": the set of
    // tones survives, the typed order does not.
    EXPECT_EQ(ToneText(ParseToneText("41")), "14");
    EXPECT_EQ(ToneText({1, 1, 1, 1}), "1234");
    EXPECT_EQ(ToneText({}), "");
    EXPECT_EQ(ParseToneText("x3y"), (std::array<WORD, 4>{0, 0, 1, 0}));
}

// Text that is not a positive number gives 0. 2147483647 is the largest signed 32-bit value and is
// kept; one more must give 0 and neither wrap to a negative number nor stop at the limit. A
// leading blank is accepted.
TEST(OptionTexts, LastClientNumberResumesOnlyAPositiveNumber) {
    struct Case {
        const char* text;
        long expected;
    };
    for (const Case& c : {Case{"17", 17}, Case{"0", 0}, Case{"-5", 0}, Case{"abc", 0}, Case{"", 0},
                          Case{"2147483647", 2147483647}, Case{"2147483648", 0}, Case{" 12", 12}}) {
        EXPECT_EQ(ParseLastClientText(c.text), c.expected) << c.text;
    }
}

using OptionsFile = FrameTest;

TEST_F(OptionsFile, AFirstStartWritesTheFirstStartTexts) {
    SetFirstStartOptions();
    // The null owner keeps a failed save from opening a message box; the result 1 means that the
    // keys were written.
    ASSERT_EQ(SaveOptions(nullptr), 1);
    // "Standard" is not a word the reader looks for: it reads back as normal display because
    // anything unknown does.
    const std::pair<const char*, const char*> expected[] = {{"Display", "Standard"},
                                                            {"Notice", "HasNotice"},
                                                            {"SortByDate", "No"},
                                                            {"Search", "Yes"},
                                                            {"Task", "Vog"},
                                                            {"ComputerLog", "NoWhy"},
                                                            {"AutoComputerLogoff", "NoWhy"},
                                                            {"AutoClientLogoff", "NoWhy"},
                                                            {"AskForMonth", "Yes"},
                                                            {"AskForPrint", "No"},
                                                            {"SaveEventOrder", "No"}};
    for (const auto& [key, value] : expected) EXPECT_EQ(IniValue(key), value) << key;
    // The raw file is searched here so that the space after SA is part of what is checked.
    EXPECT_NE(ReadIni().find("Weekend=SU SA "), std::string::npos) << ReadIni();
    EXPECT_EQ(ReadIni().find("LogOffWhenLocked"), std::string::npos) << "written by hand only";
    // The keys are written in their order.
    const std::string ini = ReadIni();
    // A missing key gives npos, the largest value, so it would pass on the right side of these
    // comparisons. The checks above have already shown that the keys on the right are there.
    EXPECT_LT(ini.find("Display="), ini.find("Notice="));
    EXPECT_LT(ini.find("Task="), ini.find("ComputerLog="));
    EXPECT_LT(ini.find("SaveEventOrder="), ini.find("Weekend="));
}

TEST_F(OptionsFile, AYesIsWrittenBackInTheKeysOwnWord) {
    WriteIni("ComputerLog=Yes\nAutoComputerLogoff=Yes\nDisplay=Minimized\nTask=Job\n");
    ReadOptions();
    ASSERT_EQ(SaveOptions(nullptr), 1);
    EXPECT_EQ(IniValue("ComputerLog"), "YouBetcha");
    EXPECT_EQ(IniValue("AutoComputerLogoff"), "YouBetcha");
    EXPECT_EQ(IniValue("Display"), "Minimized");
    EXPECT_EQ(IniValue("Task"), "Job");
    // Clearing the options in memory makes the checks below depend on what the file holds, not on
    // what the first read left behind.
    ResetOptions();
    ReadOptions();
    EXPECT_EQ(Opt().computerLog, 1);
    EXPECT_EQ(Opt().displayMode, kDisplayMinimized);
}

TEST_F(OptionsFile, ChimeOptionsReadAndWrite) {
    // Unlike the exact "Yes" of the log keys, BringToTop takes its word in any case.
    WriteIni("Tone=41\nBringToTop=YES\n");
    ReadChimeOptions();
    EXPECT_EQ(Opt().tone, (std::array<WORD, 4>{1, 0, 0, 1}));
    EXPECT_EQ(Opt().bringToTop, 1);
    ASSERT_EQ(SaveChimeOptions(nullptr), 1);
    EXPECT_EQ(IniValue("Tone"), "14");
    EXPECT_EQ(IniValue("BringToTop"), "Yes");
    // Clearing both after a save shows that the next one replaces "14" and "Yes". No tones at all
    // are stored as an empty value.
    Opt().tone = {};
    Opt().bringToTop = 0;
    ASSERT_EQ(SaveChimeOptions(nullptr), 1);
    EXPECT_EQ(IniValue("Tone"), "");
    EXPECT_EQ(IniValue("BringToTop"), "No");
    WriteIni("BringToTop=yEs\n");
    ReadChimeOptions();
    EXPECT_EQ(Opt().bringToTop, 1);
    EXPECT_EQ(Opt().tone, (std::array<WORD, 4>{}));
}

TEST_F(OptionsFile, TheStandardRateDefaultsToTheZeroAmountOnlyWhenTheKeyIsMissing) {
    RegionalSettings r;
    r.decimalChar = ',';
    r.currencyDigits = 3;
    // The default is built from these settings, so they must be in place before the read: a zero,
    // the decimal character ',' and three digits give "0,000".
    calendar::SetRegionalSettings(r);
    ReadStandardRate();
    EXPECT_EQ(Opt().standardPrice, "0,000");
    // An empty value is not taken over: the rate stays what it was, empty at a start.
    WriteIni("StandardPrice=\n");
    ReadStandardRate();
    EXPECT_EQ(Opt().standardPrice, "0,000");
    // The check before this could not tell a kept rate from a newly built default, as both are
    // "0,000". After the reset the rate is empty, and it must stay so.
    ResetOptions();
    ReadStandardRate();
    EXPECT_EQ(Opt().standardPrice, "");
    WriteIni("StandardPrice=45,50\n");
    ReadStandardRate();
    EXPECT_EQ(Opt().standardPrice, "45,50");
    // A read sees at most 29 characters.
    WriteIni("StandardPrice=" + std::string(40, '9') + "\n");
    ReadStandardRate();
    EXPECT_EQ(Opt().standardPrice, std::string(29, '9'));
    // The text is stored as it stands, with its point and single decimal, although the regional
    // settings above ask for a comma and three digits.
    Opt().standardPrice = "12.5";
    ASSERT_EQ(SaveStandardRate(nullptr), 1);
    EXPECT_EQ(IniValue("StandardPrice"), "12.5");
}

TEST_F(OptionsFile, TheLastClientIsWrittenAsADecimalNumber) {
    ASSERT_EQ(SaveLastClient(nullptr, 1234567), 1);
    EXPECT_EQ(IniValue("LastClientNumber"), "1234567");
    EXPECT_EQ(ReadLastClientNumber(), 1234567);
    // Zero is written out as "0", replacing the earlier number.
    ASSERT_EQ(SaveLastClient(nullptr, 0), 1);
    EXPECT_EQ(IniValue("LastClientNumber"), "0");
    EXPECT_EQ(ReadLastClientNumber(), 0);
}

TEST_F(OptionsFile, EveryKeyThatCannotBeWrittenShowsItsMessageAndTheValueStaysInMemory) {
    // A directory in the settings file's place: no write can succeed.
    std::filesystem::create_directories(home / "vog.ini");
    WNDCLASS wc;
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "owner";
    RegisterClass(&wc);
    HWND owner = CreateWindow("owner", "Owner", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                              nullptr, nullptr, nullptr);
    std::string script;
    // Each message box takes one "press OK". Sixteen boxes are expected, so twenty answers leave a
    // few to spare.
    for (int i = 0; i < 20; ++i) script += "press OK\n";
    Script(script);
    // A value other than the default, so that finding it again after the failed saves proves they
    // did not reset it.
    Opt().displayMode = kDisplayMinimized;
    // SaveOptions must go on after a key fails: its single call accounts for the first twelve
    // messages below.
    EXPECT_EQ(SaveOptions(owner), 0);
    EXPECT_EQ(SaveChimeOptions(owner), 0);
    EXPECT_EQ(SaveStandardRate(owner), 0);
    EXPECT_EQ(SaveLastClient(owner, 5), 0);
    EXPECT_EQ(Opt().displayMode, kDisplayMinimized);
    // In the order of the calls: twelve texts from SaveOptions, two from SaveChimeOptions, then
    // one each from SaveStandardRate and SaveLastClient. They are matched to the letter, including
    // the space that ends the computer log text.
    const std::vector<std::string> expected = {"Problems Saving Options Data",
                                               "Problems Saving Event Data",
                                               "Problems Saving Sort Data",
                                               "Problems Saving Search Data",
                                               "Problems Saving Task Data",
                                               "Problems Saving Computer Log Data ",
                                               "Problems Saving Auto-Computer Data",
                                               "Problems Saving Task Data",
                                               "Problems Saving Month Display Data",
                                               "Problems Saving Print Request Data",
                                               "Problems Saving Event Order Data",
                                               "Problems Saving Weekend Data",
                                               "Problems Saving Tone Data",
                                               "Problems Saving Top Data",
                                               "Problems Price Data",
                                               "Problems Saving Client Logoff Data"};
    std::vector<std::string> wanted;
    wanted.reserve(expected.size());
    for (const auto& text : expected)
        wanted.push_back(R"(msgbox "Date Vog" ")" + text + R"(" OK information)");
    // Comparing the whole list checks the order and the number of boxes too, so an extra or
    // repeated message fails as well.
    EXPECT_EQ(Lines("msgbox"), wanted);
    // Without an owner nothing is shown.
    transcript.clear();
    // The return value still reports the failure, and with no owner it is the caller's only sign
    // of it.
    EXPECT_EQ(SaveOptions(nullptr), 0);
    EXPECT_TRUE(Lines("msgbox").empty());
}

}  // namespace
