/*
 * Checks how locale formats become the keys of the [intl] profile section, in two layers. The
 * IntlFormats tests pass format strings and currency strings straight to the Add functions and
 * search the Values they fill. The tests on the Intl fixture go through GetProfileString and
 * GetProfileInt under a chosen LC_ALL in a temporary home, so they also cover the order of
 * sources: win.ini first, then the locale, then the caller's default.
 */
#include <gtest/gtest.h>

#include <array>
#include <clocale>
#include <string>

#include "platform/system/locale_intl.h"
#include "platform/win.h"
#include "temp_home.h"

namespace intl = platform::system::intl;
using vogtest::ScopedEnv;

// glibc keeps the data of every locale it loads from a locale directory for the life of the
// process, which the leak checker of sanitizer builds would report once per locale category.
extern "C" const char* __lsan_default_suppressions();
// LeakSanitizer finds this hook by its plain name, hence the C linkage. A "leak:" line silences
// reports whose stack holds a matching function.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:__argz_add_sep\n";
}

namespace {

// Reads through a 30-byte buffer, so a longer value would come back cut. The texts compared here
// are all far shorter.
std::string IntlText(const char* key, const char* def) {
    std::array<char, 30> buffer{};
    GetProfileString("intl", key, def, buffer.data(), static_cast<DWORD>(buffer.size()));
    return buffer.data();
}

std::string Find(const intl::Values& values, const std::string& key) {
    for (const auto& [name, value] : values) {
        if (name == key) return value;
    }
    // A visible marker lets the expectation tables tell a key that was not added from one added
    // with an empty value.
    return "(none)";
}

// The first of the named locales that is installed, or empty.
std::string InstalledLocale(std::initializer_list<const char*> names) {
    // Loading the locale is the check itself: newlocale gives null for one that is not installed.
    // The object is freed at once because callers need only the name.
    for (const char* name : names) {
        if (locale_t loc = newlocale(LC_ALL_MASK, name, static_cast<locale_t>(nullptr))) {
            freelocale(loc);
            return name;
        }
    }
    return {};
}

class Intl : public vogtest::TempHome {
  protected:
    void Locale(const char* name) {
        // emplace destroys the earlier ScopedEnv before it builds the next, so two overrides of
        // LC_ALL are never alive together when a test switches locale.
        all_.emplace("LC_ALL", name);
        // The reset must come after the variable is set, so that nothing gathered under the
        // previous locale answers the next read.
        platform::system::ResetSystemState();
    }

  private:
    // Held by the fixture so that the override outlasts the call to Locale and covers the rest of
    // the test.
    std::optional<ScopedEnv> all_;
};

}  // namespace

TEST(IntlFormats, DateFormatsGiveOrderSeparatorAndPicture) {
    struct Case {
        const char* format;
        const char* iDate;
        const char* sDate;
        const char* sShortDate;
    };
    // iDate is 0 for month first, 1 for day first and 2 for year first. Each key stands or falls
    // alone: "%y/%d/%m" fits none of the three orders but keeps its separator and picture, while
    // the format with CJK date signs has an order but no separator. A weekday format or a repeated
    // day gives no key at all. "%e" and "%-m" are unpadded and so become "d" and "M".
    for (const Case c : {
             Case{"%d.%m.%Y", "1", ".", "dd.MM.yyyy"},
             Case{"%d/%m/%y", "1", "/", "dd/MM/yy"},
             Case{"%m/%d/%Y", "0", "/", "MM/dd/yyyy"},
             Case{"%D", "0", "/", "MM/dd/yy"},
             Case{"%F", "2", "-", "yyyy-MM-dd"},
             Case{"%Y-%m-%d", "2", "-", "yyyy-MM-dd"},
             Case{"%e.%-m.%Y", "1", ".", "d.M.yyyy"},
             Case{"%Y. %m. %d.", "2", ". ", "yyyy. MM. dd."},
             Case{"%Y\xE5\xB9\xB4%m\xE6\x9C\x88%d\xE6\x97\xA5", "2", "(none)", "(none)"},
             Case{"%y/%d/%m", "(none)", "/", "yy/dd/MM"},
             Case{"%a %d %b", "(none)", "(none)", "(none)"},
             Case{"%d.%d.%Y", "(none)", "(none)", "(none)"},
         }) {
        intl::Values values;
        intl::AddDateKeys(c.format, values);
        EXPECT_EQ(Find(values, "iDate"), c.iDate) << c.format;
        EXPECT_EQ(Find(values, "sDate"), c.sDate) << c.format;
        EXPECT_EQ(Find(values, "sShortDate"), c.sShortDate) << c.format;
    }
}

TEST(IntlFormats, TimeFormatsGiveTheClockAndItsSeparator) {
    struct Case {
        const char* format;
        const char* iTime;
        const char* sTime;
    };
    // iTime is 1 for a 24-hour and 0 for a 12-hour clock. "%T" and "%r" are shorthands that have
    // to be understood as their long forms. A format without an hour, such as "%S", says nothing
    // about either key.
    for (const Case c :
         {Case{"%T", "1", ":"}, Case{"%r", "0", ":"}, Case{"%H.%M.%S", "1", "."},
          Case{"%k:%M", "1", ":"}, Case{"%I:%M:%S %p", "0", ":"},
          Case{"%p %I\xE6\x99\x82%M", "0", "(none)"}, Case{"%S", "(none)", "(none)"}}) {
        intl::Values values;
        intl::AddTimeKeys(c.format, values);
        EXPECT_EQ(Find(values, "iTime"), c.iTime) << c.format;
        EXPECT_EQ(Find(values, "sTime"), c.sTime) << c.format;
    }
}

TEST(IntlFormats, CurrencyLosesItsPositionMarkAndMustFit1252) {
    struct Case {
        const char* crncystr;
        const char* sCurrency;
    };
    // The first character only tells where the symbol stands and is dropped. The rest is turned
    // from UTF-8 into one byte per character: the euro sign becomes 0x80 and the pound sign 0xA3.
    // The rouble sign has no place in code page 1252, so the key is left out, as it is when
    // nothing follows the mark.
    for (const Case c : {Case{"-$", "$"}, Case{"+\xE2\x82\xAC", "\x80"}, Case{"-\xC2\xA3", "\xA3"},
                         Case{"+kr.", "kr."}, Case{"-\xE2\x82\xBD", "(none)"}, Case{"", "(none)"},
                         Case{"-", "(none)"}}) {
        intl::Values values;
        intl::AddCurrencyKey(c.crncystr, values);
        EXPECT_EQ(Find(values, "sCurrency"), c.sCurrency) << c.crncystr;
    }
}

TEST_F(Intl, TheCLocaleLeavesTheCallersDefaults) {
    for (const char* name : {"C", "POSIX", "C.UTF-8"}) {
        Locale(name);
        EXPECT_EQ(IntlText("sDate", "/"), "/") << name;
        EXPECT_EQ(IntlText("sShortDate", ""), "") << name;
        EXPECT_EQ(IntlText("sCurrency", "$"), "$") << name;
        EXPECT_EQ(IntlText("sDecimal", "."), ".") << name;
        // In the C locale localeconv reports the currency digits as unspecified, and that must not
        // leak through as a number: the caller's 2 comes back.
        EXPECT_EQ(GetProfileInt("intl", "iCurrDigits", 2), 2u) << name;
        EXPECT_EQ(GetProfileInt("intl", "iTime", 0), 0u) << name;
    }
}

TEST_F(Intl, AnUninstalledLocaleLeavesTheDefaults) {
    Locale("xx_NOWHERE.UTF-8");
    EXPECT_EQ(IntlText("sDate", "/"), "/");
    EXPECT_EQ(IntlText("sCurrency", "$"), "$");
}

TEST_F(Intl, WinIniWinsOverTheLocaleAndOnlyWinIniFallsBack) {
    Locale("C");
    vogtest::WriteAll(Path("win.ini"),
                      "[intl]\nsDate=-\niCurrDigits=3\n[windows]\ndevice=P,pdf,/x\n");
    // Section and key are spelt in another letter case than in the file and must still match.
    EXPECT_EQ(IntlText("sdate", "/"), "-");
    EXPECT_EQ(GetProfileInt("Intl", "iCurrDigits", 2), 3u);
    std::array<char, 30> device{};
    GetProfileString("windows", "device", "", device.data(), 30);
    EXPECT_EQ(std::string(device.data()), "P,pdf,/x");
}

TEST_F(Intl, ARealLocaleFillsTheKeysWinIniLacks) {
    const std::string german = InstalledLocale({"de_DE.UTF-8", "de_DE.utf8"});
    const std::string british = InstalledLocale({"en_GB.UTF-8", "en_GB.utf8"});
    if (german.empty() && british.empty()) GTEST_SKIP() << "neither de_DE nor en_GB is installed";
    if (!german.empty()) {
        Locale(german.c_str());
        // Each default passed below differs from the expected result, so a locale key that was not
        // filled cannot pass unnoticed.
        EXPECT_EQ(IntlText("sDate", "/"), ".");
        EXPECT_EQ(IntlText("sShortDate", ""), "dd.MM.yyyy");
        EXPECT_EQ(GetProfileInt("intl", "iDate", 0), 1u);
        EXPECT_EQ(GetProfileInt("intl", "iTime", 0), 1u);
        EXPECT_EQ(IntlText("sTime", "?"), ":");
        EXPECT_EQ(IntlText("sCurrency", "$"), "\x80");
        EXPECT_EQ(IntlText("sDecimal", "."), ",");
        EXPECT_EQ(IntlText("sThousand", ","), ".");
        EXPECT_EQ(GetProfileInt("intl", "iCurrDigits", 9), 2u);
        // The value 3 puts the symbol after the amount with a space between; 0, expected for the
        // British locale, puts it in front without one.
        EXPECT_EQ(GetProfileInt("intl", "iCurrency", 9), 3u);  // 1,00 €
    }
    if (!british.empty()) {
        Locale(british.c_str());
        EXPECT_EQ(IntlText("sDate", "-"), "/");
        EXPECT_EQ(IntlText("sShortDate", ""), "dd/MM/yy");
        EXPECT_EQ(IntlText("sCurrency", "$"), "\xA3");
        EXPECT_EQ(IntlText("sDecimal", ","), ".");
        EXPECT_EQ(GetProfileInt("intl", "iCurrency", 9), 0u);  // £1.00
    }
}
