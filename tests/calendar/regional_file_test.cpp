// ReadRegionalSettings over a real win.ini in a temporary settings directory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "calendar/date_text.h"
#include "calendar/regional.h"
#include "platform/system/events.h"
#include "platform/system/paths.h"

namespace {

// Gives each test its own settings directory, named after the test, and points VOG_HOME at it. A
// test writes win.ini, calls ReadRegionalSettings and then looks at Regional().
class RegionalFromWinIni : public testing::Test {
  protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("vog-regional-" +
               std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Leftovers of an aborted run must go, or an old win.ini would be read.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        setenv("VOG_HOME", dir.c_str(), 1);
        setenv("LC_ALL", "C", 1);  // the locale adds nothing: missing keys take the defaults
        Refresh();
    }
    void TearDown() override {
        unsetenv("VOG_HOME");
        // Refreshing after the variable is unset keeps later tests from using the removed
        // directory.
        Refresh();
        calendar::ResetRegionalSettings();
        std::filesystem::remove_all(dir);
    }
    // Paths and system state are held between calls, so both are dropped whenever the directory or
    // win.ini changes.
    static void Refresh() {
        platform::paths::Reset();
        platform::system::ResetSystemState();
    }
    void WinIni(const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the refresh. An earlier win.ini is replaced whole.
        std::ofstream(dir / "win.ini") << text;
        Refresh();
    }
    std::filesystem::path dir;
};

TEST_F(RegionalFromWinIni, NoIntlSectionGivesTheDefaults) {
    // The file exists but has no intl section, so the defaults come from missing keys and not from
    // a missing file.
    WinIni("[windows]\ndevice=Printer,pdf,/tmp/x.pdf\n");
    ReadRegionalSettings();
    const RegionalSettings& s = Regional();
    EXPECT_EQ(s.dateSeparator, '/');
    EXPECT_EQ(s.dateOrderCode, 1);
    EXPECT_FALSE(s.clock24);
    EXPECT_EQ(s.timeSeparator, ':');
    EXPECT_EQ(s.currencyDigits, 2);
    EXPECT_EQ(s.currencySymbol, '$');
    EXPECT_EQ(s.decimalChar, '.');
}

TEST_F(RegionalFromWinIni, EveryKeyIsRead) {
    WinIni(
        "[intl]\nsDate=.\nsShortDate=dd.MM.yyyy\niTime=1\nsTime=.\niCurrDigits=3\n"
        "sCurrency=DM\nsDecimal=,\n");
    ReadRegionalSettings();
    const RegionalSettings& s = Regional();
    EXPECT_EQ(s.dateSeparator, '.');
    EXPECT_EQ(s.dateOrderCode, 3);
    EXPECT_EQ(s.Order(), DateOrder::DayMonthYear);
    EXPECT_TRUE(s.clock24);
    EXPECT_EQ(s.timeSeparator, '.');
    EXPECT_EQ(s.currencyDigits, 3);
    EXPECT_EQ(s.currencySymbol, 'D');  // only the first character of a longer symbol
    EXPECT_EQ(s.decimalChar, ',');
    // The braces hold year, day, month: 7 August 1993 in day-first order with the dot from sDate.
    EXPECT_EQ(ShortDateText({1993, 7, 8}), "07.08.93");
}

TEST_F(RegionalFromWinIni, PictureWithDayBeforeMonthAfterYear) {
    WinIni("[intl]\nsDate=/\nsShortDate=yy/dd/MM\n");
    ReadRegionalSettings();
    EXPECT_EQ(Regional().dateOrderCode, 5);
    // Code 5 is recognised but has no layout of its own, so dates still print month first.
    EXPECT_EQ(Regional().Order(), DateOrder::MonthDayYear);
    WinIni("[intl]\nsDate=-\nsShortDate=yyyy-MM-dd\niCurrDigits=-4\n");
    ReadRegionalSettings();
    EXPECT_EQ(Regional().Order(), DateOrder::YearMonthDay);
    EXPECT_EQ(Regional().currencyDigits, 0);  // a negative count gives no decimals
}

}  // namespace
