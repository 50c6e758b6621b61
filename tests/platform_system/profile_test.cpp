/*
 * Checks the private profile calls against real files in a temporary settings directory, and the
 * ProfileText parser beneath them directly. The Profile tests write an ini file either with
 * WriteAll or with WritePrivateProfileString, then compare what the reading calls return and the
 * exact bytes left on disk. The later ones deal with the copy of the text the process keeps
 * between reads, which must give way to changes from outside as well as to its own writes. The
 * ProfileText tests use no file and cover duplicates, letter case and stray carriage returns.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/system/profile_text.h"
#include "platform/win.h"
#include "temp_home.h"

namespace fs = std::filesystem;
using platform::system::ProfileText;
using vogtest::ReadAll;
using vogtest::WriteAll;

namespace {

constexpr const char* kIni = "vog.ini";

// Also checks on every call that the returned count is the length of the text without its closing
// zero.
std::string Get(const char* section, const char* key, const char* def = "",
                const char* file = kIni) {
    std::array<char, 30> buffer{};
    const DWORD n = GetPrivateProfileString(section, key, def, buffer.data(),
                                            static_cast<DWORD>(buffer.size()), file);
    EXPECT_EQ(n, std::string(buffer.data()).size());
    return buffer.data();
}

// A zero-separated list as the profile calls return it.
std::string List(const char* section, DWORD size = 64) {
    // The filler is not a zero, so bytes the call left untouched would show up in a comparison.
    std::string buffer(size, '#');
    const DWORD n = GetPrivateProfileString(section, nullptr, "", buffer.data(), size, kIni);
    // The count includes the zero after each name but not the extra one that ends the list.
    return buffer.substr(0, n);
}

}  // namespace

class Profile : public vogtest::TempHome {};

TEST_F(Profile, WritesAndReadsBackInTheSettingsDirectory) {
    EXPECT_FALSE(fs::exists(Path(kIni)));
    EXPECT_EQ(Get("vog", "Display", "Standard"), "Standard");  // a missing file is no error
    ASSERT_TRUE(WritePrivateProfileString("vog", "Display", "Minimized", kIni));
    ASSERT_TRUE(WritePrivateProfileString("vog", "Weekend", "SU SA ", kIni));
    // The value is stored with its trailing blank; it is the reading side that strips it, as the
    // check on Weekend below shows.
    EXPECT_EQ(ReadAll(Path(kIni)), "[vog]\nDisplay=Minimized\nWeekend=SU SA \n");
    EXPECT_EQ(Get("vog", "Display"), "Minimized");
    EXPECT_EQ(Get("VOG", "display"), "Minimized");  // names in any letter case
    EXPECT_EQ(Get("vog", "Weekend"), "SU SA");      // blanks around a value are not part of it
    EXPECT_EQ(Get("vog", "Missing", "dflt"), "dflt");
    // A null default reads as an empty text.
    EXPECT_EQ(Get("vog", "Missing", nullptr), "");
    EXPECT_EQ(Get("other", "Display", "x"), "x");
}

TEST_F(Profile, AWriteKeepsEveryOtherLineInPlace) {
    const std::string before =
        "; settings\r\n"
        "[Other]\r\n"
        "Key=1\r\n"
        "\r\n"
        "[VOG]\r\n"
        "  display = Standard\r\n"
        "; a comment inside\r\n"
        "odd line\r\n"
        "\r\n"
        "[Last]\r\n"
        "x=y\r\n";
    // Three writes, three placements. The changed key keeps its line and the file's own spelling
    // "display", though the blanks around it go. The new key Task goes after the last line of its
    // section that is not blank, so the gap before [Last] stays. The new section goes to the end
    // after a blank line. Added lines take the file's CRLF ending.
    WriteAll(Path(kIni), before);
    ASSERT_TRUE(WritePrivateProfileString("vog", "Display", "Minimized", kIni));
    ASSERT_TRUE(WritePrivateProfileString("vog", "Task", "Job", kIni));
    ASSERT_TRUE(WritePrivateProfileString("New", "A", "b", kIni));
    EXPECT_EQ(ReadAll(Path(kIni)),
              "; settings\r\n"
              "[Other]\r\n"
              "Key=1\r\n"
              "\r\n"
              "[VOG]\r\n"
              "display=Minimized\r\n"
              "; a comment inside\r\n"
              "odd line\r\n"
              "Task=Job\r\n"
              "\r\n"
              "[Last]\r\n"
              "x=y\r\n"
              "\r\n"
              "[New]\r\n"
              "A=b\r\n");
}

TEST_F(Profile, NullValueDeletesAKeyAndNullKeyASection) {
    WriteAll(Path(kIni), "[vog]\nA=1\nB=2\n\n[keep]\nC=3\n");
    ASSERT_TRUE(WritePrivateProfileString("vog", "a", nullptr, kIni));
    EXPECT_EQ(ReadAll(Path(kIni)), "[vog]\nB=2\n\n[keep]\nC=3\n");
    // Deleting a section also takes the blank line that followed its last key, so [keep] moves to
    // the very top.
    ASSERT_TRUE(WritePrivateProfileString("VOG", nullptr, nullptr, kIni));
    EXPECT_EQ(ReadAll(Path(kIni)), "[keep]\nC=3\n");
    // Deleting what is not there succeeds and changes nothing; no file is made for it.
    EXPECT_TRUE(WritePrivateProfileString("keep", "missing", nullptr, kIni));
    EXPECT_TRUE(WritePrivateProfileString("gone", nullptr, nullptr, kIni));
    EXPECT_EQ(ReadAll(Path(kIni)), "[keep]\nC=3\n");
    EXPECT_TRUE(WritePrivateProfileString("vog", "A", nullptr, "never.ini"));
    EXPECT_FALSE(fs::exists(Path("never.ini")));
}

TEST_F(Profile, NullKeyListsTheKeysAndNullSectionTheSections) {
    WriteAll(Path(kIni), "[vog]\nDisplay=2\n;no\nTask=Job\n[b]\nx=1\n");
    // 13 bytes are "Display" and "Task" with a zero after each, 8 + 5. The comment line between
    // them is not listed as a key.
    EXPECT_EQ(List("vog"), std::string("Display\0Task\0", 13));
    EXPECT_EQ(List("none"), "");
    std::string sections(32, '#');
    const DWORD n = GetPrivateProfileString(nullptr, nullptr, "", sections.data(), 32, kIni);
    // One byte more than the count is compared to see the second closing zero: "vog" and "b" with
    // their zeros make 6, and the ending zero is the seventh.
    EXPECT_EQ(sections.substr(0, n + 1), std::string("vog\0b\0\0", 7));
    // Cut short, the list still ends in two zeros and the result is size - 2.
    std::string cut(8, '#');
    // The cut falls inside the first name: 8 bytes less two zeros leave 6 characters, "Displa".
    EXPECT_EQ(GetPrivateProfileString("vog", nullptr, "", cut.data(), 8, kIni), 6u);
    EXPECT_EQ(cut, std::string("Displa\0\0", 8));
}

TEST_F(Profile, ValuesAreCutToTheBuffer) {
    WriteAll(Path(kIni), "[vog]\nStandardPrice=\"123456789\"\n");
    std::array<char, 5> small{};
    // A 5-byte buffer holds 4 characters and the closing zero, and the result counts only the 4.
    EXPECT_EQ(GetPrivateProfileString("vog", "StandardPrice", "", small.data(), 5, kIni), 4u);
    EXPECT_EQ(std::string(small.data()), "1234");  // and the quotes around it are not part of it
    // With size 0 there is no room even for the zero, so the result is 0.
    EXPECT_EQ(GetPrivateProfileString("vog", "StandardPrice", "", small.data(), 0, kIni), 0u);
}

TEST_F(Profile, IntegersReadTheLeadingNumber) {
    WriteAll(Path(kIni),
             "[n]\nplain=42\nneg=-5\nplus=+3\ntrail=12abc\njunk=abc\nempty=\nbig=99999999999\n");
    struct Case {
        const char* key;
        int expected;
    };
    // The default 77 is used only when the key is missing; a value that is empty or does not start
    // with a number gives 0. A number too large for an int stops at 2147483647 and does not wrap.
    for (const Case c :
         {Case{"plain", 42}, Case{"neg", -5}, Case{"plus", 3}, Case{"trail", 12}, Case{"junk", 0},
          Case{"empty", 0}, Case{"big", 2147483647}, Case{"missing", 77}}) {
        // The call returns an unsigned number, so the cast is needed to compare -5.
        EXPECT_EQ(static_cast<int>(GetPrivateProfileInt("n", c.key, 77, kIni)), c.expected)
            << c.key;
    }
}

TEST_F(Profile, APathWithASlashIsUsedAsItIs) {
    fs::create_directory(Path("elsewhere"));
    // The slash makes the difference: a bare name is looked up in the settings directory, while
    // this path is taken literally.
    const std::string path = Path("elsewhere/my.ini");
    ASSERT_TRUE(WritePrivateProfileString("s", "k", "v", path.c_str()));
    EXPECT_EQ(ReadAll(path), "[s]\nk=v\n");
    EXPECT_FALSE(fs::exists(Path("my.ini")));
}

TEST_F(Profile, TextsThatWouldReadBackAsSomethingElseAreRefused) {
    WriteAll(Path(kIni), "[vog]\nA=1\n");
    // A line break in a value would add a second line that later reads as a key of its own.
    EXPECT_FALSE(WritePrivateProfileString("vog", "A", "1\nInjected=1", kIni));
    // Lines are split at the equals sign, so this would read back as key "A" with the value "B=1".
    EXPECT_FALSE(WritePrivateProfileString("vog", "A=B", "1", kIni));
    // A key starting with a bracket would look like a section header, and a closing bracket inside
    // a section name, as in the next call, would end the name early.
    EXPECT_FALSE(WritePrivateProfileString("vog", "[x", "1", kIni));
    EXPECT_FALSE(WritePrivateProfileString("v]og", "A", "1", kIni));
    // Without a section there is no place to put the key.
    EXPECT_FALSE(WritePrivateProfileString(nullptr, "A", "1", kIni));
    EXPECT_EQ(ReadAll(Path(kIni)), "[vog]\nA=1\n");
}

TEST_F(Profile, TheFileIsReplacedWholeKeepingItsLinkAndPermissions) {
    const std::string real = Path("real.ini");
    WriteAll(real, "[vog]\nA=1\n");
    ASSERT_EQ(chmod(real.c_str(), 0600), 0);
    // The settings name is only a link here, so the write has to reach the file behind it and
    // leave the link alone.
    fs::create_symlink(real, Path(kIni));
    ASSERT_TRUE(WritePrivateProfileString("vog", "A", "2", kIni));
    EXPECT_TRUE(fs::is_symlink(Path(kIni)));
    EXPECT_EQ(ReadAll(real), "[vog]\nA=2\n");
    struct stat info {};
    ASSERT_EQ(stat(real.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(Dir())) ++entries;
    // The two entries are real.ini and the link to it.
    EXPECT_EQ(entries, 2u);  // no temporary file left behind
}

TEST_F(Profile, AFileThatCannotBeReadIsNeverOverwritten) {
    fs::create_directory(Path("dir.ini"));  // opens, but does not read
    EXPECT_FALSE(WritePrivateProfileString("vog", "B", "2", "dir.ini"));
    EXPECT_TRUE(fs::is_directory(Path("dir.ini")));

    // The directory check above has already run by now; only the permission part is skipped, since
    // root is not bound by file modes.
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    WriteAll(Path(kIni), "[vog]\nA=1\n");
    // Write-only: the file could be overwritten but not read, so a write that took it for empty
    // would lose A=1.
    ASSERT_EQ(chmod(Path(kIni).c_str(), 0200), 0);
    EXPECT_FALSE(WritePrivateProfileString("vog", "B", "2", kIni));
    EXPECT_EQ(Get("vog", "A", "dflt"), "dflt");
    // Read permission has to come back before the test itself can look at the content.
    ASSERT_EQ(chmod(Path(kIni).c_str(), 0600), 0);
    EXPECT_EQ(ReadAll(Path(kIni)), "[vog]\nA=1\n");
}

TEST_F(Profile, AMissingSettingsDirectoryFailsTheWrite) {
    vogtest::ScopedEnv home("VOG_HOME", "/dev/null/vog");
    // Needed so that the settings directory remembered from the fixture's home is not used in
    // place of the new one.
    platform::system::ResetSystemState();
    EXPECT_FALSE(WritePrivateProfileString("vog", "A", "1", kIni));
    EXPECT_EQ(Get("vog", "A", "dflt"), "dflt");
}

// The process keeps a read file's text only once the file's times are old enough that a change
// must alter them; these tests let a written file settle first, so the kept copy is in use.
void LetSettle() {
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
}

TEST_F(Profile, AChangeMadeOutsideIsSeenByTheNextRead) {
    WriteAll(Path(kIni), "[vog]\nA=1\n");
    LetSettle();
    // This read, made after the file has settled, is what puts the text into the kept copy that
    // the following changes must get past.
    EXPECT_EQ(Get("vog", "A"), "1");
    EXPECT_EQ(GetPrivateProfileInt("vog", "A", 0, kIni), 1u);
    // Rewritten in place at the same size: the same file, its times changed.
    WriteAll(Path(kIni), "[vog]\nA=2\n");
    EXPECT_EQ(Get("vog", "A"), "2");
    // Changed again at once, while its times may still be those of the change before.
    WriteAll(Path(kIni), "[vog]\nA=3\n");
    EXPECT_EQ(GetPrivateProfileInt("vog", "A", 0, kIni), 3u);
    LetSettle();
    EXPECT_EQ(Get("vog", "A"), "3");
    // Replaced by another file of the same size and times.
    WriteAll(Path("new.ini"), "[vog]\nA=4\n");
    struct stat old {};
    ASSERT_EQ(stat(Path(kIni).c_str(), &old), 0);
    // Both times are copied from the old file onto the new one, so neither size nor modification
    // time can tell them apart after the rename.
    const std::array<timespec, 2> times{old.st_atim, old.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, Path("new.ini").c_str(), times.data(), 0), 0);
    fs::rename(Path("new.ini"), Path(kIni));
    EXPECT_EQ(Get("vog", "A"), "4");
    fs::remove(Path(kIni));
    // A removed file must not live on in the kept copy; the caller's default applies again.
    EXPECT_EQ(Get("vog", "A", "gone"), "gone");
}

TEST_F(Profile, OurOwnWriteIsSeenByTheNextRead) {
    WriteAll(Path(kIni), "[vog]\nA=1\nB=x\n");
    LetSettle();
    EXPECT_EQ(Get("vog", "A"), "1");
    ASSERT_TRUE(WritePrivateProfileString("vog", "A", "2", kIni));
    // Read straight after the write, without settling, so the copy kept from the read before must
    // not answer.
    EXPECT_EQ(Get("vog", "A"), "2");
    LetSettle();
    EXPECT_EQ(GetPrivateProfileInt("vog", "A", 0, kIni), 2u);
    ASSERT_TRUE(WritePrivateProfileString("vog", "B", nullptr, kIni));
    // Deleting a key is a write as well and has to replace the kept text in the same way.
    EXPECT_EQ(Get("vog", "B", "none"), "none");
    EXPECT_EQ(ReadAll(Path(kIni)), "[vog]\nA=2\n");
}

TEST(ProfileText, DuplicatesReadTheFirstAndSectionsDeleteWhole) {
    // [a] and [A] are the same section written twice, k appears twice in the first of them, and
    // the last line has no line end. Serialize adds the missing one.
    ProfileText text = ProfileText::Parse("[a]\nk=1\nk=2\n[A]\nk=3\n[b]\nk=4");
    EXPECT_EQ(text.Value("a", "k"), "1");
    // The result tells whether the text changed. Only the first k is set, and it keeps its
    // lower-case spelling although "K" was asked for.
    EXPECT_TRUE(text.SetValue("a", "K", "9"));
    EXPECT_FALSE(text.SetValue("a", "k", "9"));  // unchanged
    EXPECT_EQ(text.Serialize(), "[a]\nk=9\nk=2\n[A]\nk=3\n[b]\nk=4\n");
    // Both k lines of the first [a] go, but the one under [A] stays.
    EXPECT_TRUE(text.DeleteKey("a", "k"));
    EXPECT_EQ(text.Serialize(), "[a]\n[A]\nk=3\n[b]\nk=4\n");
    // Unlike DeleteKey, this removes every section of that name, [A] included.
    EXPECT_TRUE(text.DeleteSection("a"));
    EXPECT_EQ(text.Serialize(), "[b]\nk=4\n");
}

TEST(ProfileText, NamesFoldAccentedCapitals) {
    ProfileText text = ProfileText::Parse("[\xC9t\xE9]\nCl\xC9=v\n");  // Été, ClÉ
    EXPECT_EQ(text.Value("\xE9T\xC9", "cl\xE9"), "v");
    // Folding changes only the case of a letter; it does not strip its accent.
    EXPECT_FALSE(text.Value("ete", "cle").has_value());
}

// Every section, key and value the text reads, in order.
std::string Meaning(const ProfileText& text) {
    std::string all;
    for (const auto& section : text.Sections()) {
        all += "[" + section + "]";
        for (const auto& key : text.Keys(section)) {
            // The "?" would show a key that is listed but cannot be looked up by the name given
            // for it.
            all += key + "=" + text.Value(section, key).value_or("?") + ";";
        }
    }
    return all;
}

// A stray carriage return, anywhere a line can hold one, must mean the same after the file was
// rewritten for a change elsewhere.
TEST(ProfileText, StrayCarriageReturnsKeepTheirMeaningWhenTheFileIsRewritten) {
    // The texts put stray carriage returns after values, inside an unclosed header, before a
    // header, around a key and inside quotes. Some have no [b] at all, in which case the write
    // adds it.
    for (const std::string bytes :
         {"[a]\nk=v\r\r\nz=1\n", "[\r\r\nk=v\n[b]\nz=1\n", "[a]\r\nk=v\r\r\r\n[b]\r\nz=1\r\n",
          "[a]\nk=v\r\n[b]\r\r", "\r[a]\r\n\rk\r=\rv\r\n[b]\nz=1", "[a]\nk=\"v\r\"\n[b]\n"}) {
        ProfileText text = ProfileText::Parse(bytes);
        const std::string before = Meaning(text);
        text.SetValue("b", "z", "2");
        const std::string after = Meaning(ProfileText::Parse(text.Serialize()));
        // Only [b] changed, and it comes last.
        EXPECT_EQ(after.substr(0, after.find("[b]")), before.substr(0, before.find("[b]")))
            << bytes;
    }
}
