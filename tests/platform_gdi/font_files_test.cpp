// Font files remembered in the cache directory: what a later start reads instead of asking
// fontconfig, what makes it ask again, and cache files that cannot be trusted.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/gdi/font.h"
#include "platform/gdi/font_files.h"
#include "platform/system/paths.h"

namespace {

namespace fs = std::filesystem;
using platform::gdi::FontconfigQueries;
using platform::gdi::LocateFont;
using platform::gdi::ResetFontFiles;
namespace font_cache = platform::gdi::font_cache;

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FontFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir =
            fs::temp_directory_path() /
            ("vog-font-files-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        const char* old = std::getenv("XDG_CACHE_HOME");
        saved = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
        setenv("XDG_CACHE_HOME", dir.c_str(), 1);
        platform::paths::Reset();
        platform::gdi::ResetFonts();
    }
    void TearDown() override {
        if (saved) {
            setenv("XDG_CACHE_HOME", saved->c_str(), 1);
        } else {
            unsetenv("XDG_CACHE_HOME");
        }
        platform::paths::Reset();
        platform::gdi::ResetFonts();
        fs::remove_all(dir);
    }
    fs::path CacheFile() const { return dir / "vog" / "fonts"; }

    fs::path dir;
    std::optional<std::string> saved;
};

TEST_F(FontFilesTest, ALaterStartFindsTheFilesWithoutFontconfig) {
    const auto sans = LocateFont("DejaVu Sans", false, false);
    const auto monoBold = LocateFont("DejaVu Sans Mono", true, false);
    ASSERT_FALSE(sans.path.empty());
    EXPECT_TRUE(fs::exists(sans.path));
    EXPECT_NE(sans.path, monoBold.path);
    EXPECT_TRUE(platform::gdi::HasFontFamily("dejavu serif"));
    EXPECT_FALSE(platform::gdi::HasFontFamily("no such face at all"));
    EXPECT_EQ(FontconfigQueries(), 4);
    platform::gdi::SaveFontFiles();
    ASSERT_TRUE(fs::exists(CacheFile()));

    ResetFontFiles();  // a new start
    EXPECT_EQ(LocateFont("DejaVu Sans", false, false).path, sans.path);
    EXPECT_EQ(LocateFont("DejaVu Sans Mono", true, false).path, monoBold.path);
    EXPECT_TRUE(platform::gdi::HasFontFamily("dejavu serif"));
    EXPECT_FALSE(platform::gdi::HasFontFamily("no such face at all"));
    EXPECT_EQ(FontconfigQueries(), 0);
}

// A font file or a configuration that changed since (here: its remembered time no longer
// matches), another configuration file named in the environment, and cache files that are
// damaged or cut short: fontconfig is asked again, and the file is written whole again.
TEST_F(FontFilesTest, AnythingChangedOrDamagedIsResolvedAgain) {
    const std::string path = LocateFont("DejaVu Sans", false, false).path;
    ASSERT_FALSE(path.empty());
    platform::gdi::SaveFontFiles();
    const std::string good = Read(CacheFile());
    ASSERT_TRUE(font_cache::Read(good));

    const auto stamp = good.find("\t" + path + "\n");
    ASSERT_NE(stamp, std::string::npos);
    std::string touched = good;  // the font file's line with another modification time
    const auto lineStart = touched.rfind('\n', stamp) + 1;
    touched.replace(lineStart, touched.find('\t', lineStart + 6) - lineStart, "stamp\t12345");

    const std::string cases[] = {
        touched,                                 // the font file changed
        good.substr(0, good.size() - 4),         // cut short: no end line
        "vog fonts 0\nend\n",                    // another version
        "garbage\x01\x02",                       // not a cache file at all
        good + "face\tX\t1\t0\t0\t0\t/x.ttf\n",  // lines after the end
    };
    for (const std::string& text : cases) {
        std::ofstream(CacheFile(), std::ios::binary) << text;
        ResetFontFiles();
        EXPECT_EQ(LocateFont("DejaVu Sans", false, false).path, path);
        EXPECT_EQ(FontconfigQueries(), 1) << text;
        platform::gdi::SaveFontFiles();
        EXPECT_TRUE(font_cache::Read(Read(CacheFile()))) << "written whole again";
    }

    const std::string other = (dir / "other.conf").string();
    setenv("FONTCONFIG_FILE", other.c_str(), 1);
    ResetFontFiles();
    LocateFont("DejaVu Sans", false, false);
    unsetenv("FONTCONFIG_FILE");
    EXPECT_EQ(FontconfigQueries(), 1) << "another configuration is not the remembered one";
}

// A font realized from remembered measures is the font measured from its file, and laying out
// text with it asks neither fontconfig nor the file.
TEST_F(FontFilesTest, RememberedMeasuresGiveTheSameFont) {
    const auto request = platform::gdi::StockFontRequest(ANSI_VAR_FONT, false);
    auto bold = platform::gdi::StockFontRequest(SYSTEM_FONT, false);
    bold.height = 19;  // a cell height: the largest em that fits, found by trying sizes
    bold.stockPoints = 0;
    const auto measured = platform::gdi::Realize(request, 96).metrics;
    const auto& first = platform::gdi::Realize(bold, 96);
    const int em = first.pixelSize;
    const auto advance = first.advance;
    const auto glyph = first.glyph;
    platform::gdi::SaveFontFiles();

    platform::gdi::ResetFonts();  // a new start
    const auto& again = platform::gdi::Realize(request, 96);
    const auto& againBold = platform::gdi::Realize(bold, 96);
    EXPECT_EQ(FontconfigQueries(), 0);
    EXPECT_EQ(again.scaled, nullptr) << "no font file opened to lay out text";
    const auto& tm = again.metrics;
    EXPECT_EQ(tm.tmHeight, measured.tmHeight);
    EXPECT_EQ(tm.tmAscent, measured.tmAscent);
    EXPECT_EQ(tm.tmDescent, measured.tmDescent);
    EXPECT_EQ(tm.tmInternalLeading, measured.tmInternalLeading);
    EXPECT_EQ(tm.tmAveCharWidth, measured.tmAveCharWidth);
    EXPECT_EQ(tm.tmMaxCharWidth, measured.tmMaxCharWidth);
    EXPECT_EQ(tm.tmWeight, measured.tmWeight);
    EXPECT_EQ(tm.tmPitchAndFamily, measured.tmPitchAndFamily);
    EXPECT_EQ(againBold.pixelSize, em);
    EXPECT_EQ(againBold.advance, advance);
    EXPECT_EQ(againBold.glyph, glyph);
    EXPECT_NE(platform::gdi::ScaledFont(againBold), nullptr) << "it draws when asked to";
}

TEST(FontCache, WritesAndReadsBackWhatItHolds) {
    font_cache::Store store;
    store.stamps = {{"/etc/fonts/fonts.conf", 1675203848000000000, 2940}, {"/nowhere", 0, -1}};
    store.faces[{"DejaVu Sans", true, false}] = {"/usr/share/fonts/a b/Sans-Bold.ttf", 2, true};
    store.families["times new roman"] = false;
    store.families["dejavu serif"] = true;
    platform::gdi::FontMeasures measures;
    measures.ascent = 11;
    measures.descent = 3;
    measures.glyph['A'] = 36;
    measures.advance['A'] = 8;
    measures.advance[0xFF] = 7;
    store.measures[{"DejaVu Sans", false, true, 12}] = measures;
    const auto back = font_cache::Read(font_cache::Write(store));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->stamps, store.stamps);
    ASSERT_EQ(back->faces.size(), 1U);
    const auto& file = back->faces.begin()->second;
    EXPECT_EQ(file.path, "/usr/share/fonts/a b/Sans-Bold.ttf");
    EXPECT_EQ(file.index, 2);
    EXPECT_TRUE(file.embolden);
    EXPECT_EQ(back->families, store.families);
    EXPECT_EQ(back->measures, store.measures);

    // A size's list of advances (its last field) with a number too few or too many, or anything
    // but one number between each two commas, makes the whole cache unreadable.
    const std::string text = font_cache::Write(store);
    const std::size_t lineEnd = text.find('\n', text.find("size\t"));
    const std::size_t lastList = text.rfind('\t', lineEnd) + 1;
    const std::string list = text.substr(lastList, lineEnd - lastList);
    const auto withList = [&](const std::string& other) {
        return text.substr(0, lastList) + other + text.substr(lineEnd);
    };
    const std::string damaged[] = {
        list.substr(0, list.rfind(',')),  // one number too few
        list + ",7",                      // one too many
        list + ",",                       // a comma at the end
        "," + list.substr(2),             // a number missing at the start
        list.substr(0, 2) + " " + list.substr(2),
        list.substr(0, list.size() - 1) + "x",
        "99999999999" + list.substr(list.find(',')),  // too big for an advance
        "-" + list.substr(list.find(',')),
    };
    for (const std::string& other : damaged) {
        EXPECT_FALSE(font_cache::Read(withList(other))) << other.substr(0, 12);
    }
    EXPECT_TRUE(font_cache::Read(withList(list)));
    // Long numbers within range and negative advances read as they were written.
    const auto read = font_cache::Read(withList("-0000000000003" + list.substr(list.find(','))));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->measures.begin()->second.advance[0], -3);
}

}  // namespace
