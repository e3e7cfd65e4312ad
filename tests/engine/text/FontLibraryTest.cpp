/*
 * Checks how fonts are found, chained and rasterised. The glyph and metric tests share the library
 * from TestFonts(), so its glyph cache and atlas carry over between them and a glyph may already
 * be drawn when a test asks for it. The loading tests build their own FontLibrary, because they
 * change the chain or need it empty. ScratchDir gives them real files to find or refuse, and
 * LogCapture replaces the log sink so that warnings can be counted.
 */
#include "engine/text/FontLibrary.h"

#include "TestFonts.h"
#include "engine/log/Log.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace rb {
namespace {

namespace fs = std::filesystem;

// A folder under the test's temporary directory, removed afterwards.
class ScratchDir {
public:
    // Clearing first drops what an aborted run left behind. Two tests must not share a name, since
    // each would delete the other's files.
    explicit ScratchDir(const std::string& name) : path(fs::path(testing::TempDir()) / name) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~ScratchDir() { fs::remove_all(path); }
    std::string Str() const { return path.string(); }
    fs::path path;
};

// Collects log lines while alive.
class LogCapture {
public:
    // The sink holds this, so the object must stay where it is while installed; a copy would not
    // receive the lines.
    LogCapture() {
        previous = Log::SetSink([this](LogLevel level, std::string_view line) {
            (level == LogLevel::Info ? info : problems).emplace_back(line);
        });
    }
    // Puts back the sink that was active before, so nested captures have to end in reverse order.
    ~LogCapture() { Log::SetSink(std::move(previous)); }
    std::vector<std::string> problems;
    std::vector<std::string> info;

private:
    Log::Sink previous;
};

TEST(FontLibrary, FallbackChainFindsEachScript) {
    FontLibrary& fonts = TestFonts();
    // Stops here if the chain is short, because the font lookups below need valid indices.
    ASSERT_GE(fonts.FontCount(), 2);
    EXPECT_EQ(fonts.GetFont(0).FamilyName(), "DejaVu Sans");
    const char32_t latinGreekCyrillic[] = {U'A', U'é', U'Ω', U'Ж'};
    for (char32_t c : latinGreekCyrillic) {
        SCOPED_TRACE(static_cast<int>(c));
        const Glyph& glyph = fonts.GetGlyph(c, 32);
        EXPECT_FALSE(glyph.isMissing);
        EXPECT_EQ(glyph.fontIndex, 0);
        EXPECT_TRUE(glyph.HasBitmap());
    }
    const char32_t cjk[] = {U'中', U'あ', U'한', U'語'};
    for (char32_t c : cjk) {
        SCOPED_TRACE(static_cast<int>(c));
        const Glyph& glyph = fonts.GetGlyph(c, 32);
        EXPECT_FALSE(glyph.isMissing);
        EXPECT_GT(glyph.fontIndex, 0);
        EXPECT_NE(fonts.GetFont(glyph.fontIndex).FamilyName().find("CJK"), std::string::npos);
        EXPECT_TRUE(glyph.HasBitmap());
        // An ideograph is about one em wide, near 32 pixels here, so 20 is a loose floor that a
        // narrow substitute would fail.
        EXPECT_GT(glyph.advance, 20.0f);
    }
}

TEST(FontLibrary, MissingCharacterIsTheFirstFontsBox) {
    const Glyph& glyph = TestFonts().GetGlyph(0x10FFFD, 32); // private use: in no font
    EXPECT_TRUE(glyph.isMissing);
    EXPECT_EQ(glyph.fontIndex, 0);
    EXPECT_TRUE(glyph.HasBitmap());
    EXPECT_GT(glyph.advance, 0.0f);
}

TEST(FontLibrary, GlyphsAreCachedPerWholePixelSize) {
    FontLibrary& fonts = TestFonts();
    // This reference is used again after more glyphs are added, so cached glyphs must keep their
    // address.
    const Glyph& a = fonts.GetGlyph(U'g', 20);
    const std::uint64_t version = fonts.Atlas().Version();
    // 20.2 shares the entry for 20. The same address and an unchanged atlas version together show
    // that nothing was drawn again.
    EXPECT_EQ(&fonts.GetGlyph(U'g', 20.2f), &a);
    EXPECT_EQ(fonts.Atlas().Version(), version);
    const Glyph& larger = fonts.GetGlyph(U'g', 40);
    EXPECT_EQ(larger.rasterSize, 40);
    EXPECT_GT(larger.height, a.height);
    // Past the largest raster size the bitmap stops growing; callers scale it.
    EXPECT_EQ(fonts.GetGlyph(U'g', 5000).rasterSize, FontLibrary::kMaxRasterSize);
}

TEST(FontLibrary, BlankGlyphForNonPositiveSizes) {
    // NaN makes every ordered comparison false, so a plain "size <= 0" test would let it through.
    for (float size : {0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN()}) {
        const Glyph& glyph = TestFonts().GetGlyph(U'A', size);
        EXPECT_FALSE(glyph.HasBitmap());
        EXPECT_EQ(glyph.advance, 0.0f);
    }
}

TEST(FontLibrary, MetricsScaleWithSize) {
    const FontMetrics small = TestFonts().Metrics(10);
    const FontMetrics big = TestFonts().Metrics(30);
    EXPECT_GT(small.ascender, 0.0f);
    EXPECT_GT(small.descender, 0.0f);
    EXPECT_GE(small.lineHeight, small.ascender + small.descender - 1e-4f);
    // Rounding the height to whole pixels would break this: 11.6 would become 12 and 34.8 would
    // become 35, which is not 3 * 12.
    EXPECT_NEAR(big.lineHeight, 3 * small.lineHeight, 1e-3f);
}

TEST(FontLibrary, NoFontFoundNamesWhatWasSearched) {
    ScratchDir empty("text_no_fonts");
    LogCapture log;
    FontLibrary fonts;
    std::string error;
    // Neither the override folder nor the search list leads to a real font, so the result does not
    // depend on what the machine has installed.
    EXPECT_FALSE(fonts.AddDefaultFonts(empty.Str() + "/override", {empty.Str()}, error));
    EXPECT_EQ(fonts.FontCount(), 0);
    EXPECT_NE(error.find("DejaVuSans.ttf"), std::string::npos) << error;
    EXPECT_NE(error.find("NotoSansCJK-Regular.ttc"), std::string::npos) << error;
    EXPECT_NE(error.find(empty.Str()), std::string::npos) << error;
    EXPECT_NE(error.find("tools/setup.sh"), std::string::npos) << error;
    EXPECT_EQ(log.problems.size(), 2u); // one warning per missing font

    // With no font at all text still lays out, as nothing.
    EXPECT_FALSE(fonts.GetGlyph(U'A', 20).HasBitmap());
}

TEST(FontLibrary, OverrideFolderComesFirstAndBadFilesAreSkipped) {
    const std::string mono = FontLibrary::FindFontFile("DejaVuSansMono.ttf", FontLibrary::SystemFontDirs());
    ASSERT_FALSE(mono.empty()) << "fonts-dejavu-core is not installed";
    ScratchDir content("text_font_override");
    // In name order the broken file comes before this one, so loading has to carry on past a
    // failure to reach it.
    fs::copy_file(mono, content.path / "b_mono.ttf");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // fonts are loaded.
    std::ofstream(content.path / "a_broken.ttf") << "not a font";
    std::ofstream(content.path / "readme.txt") << "ignored";

    LogCapture log;
    FontLibrary fonts;
    std::string error;
    ASSERT_TRUE(fonts.AddDefaultFonts(content.Str(), error)) << error;
    // One override plus the two default fonts; the broken file and the text file take no index.
    ASSERT_EQ(fonts.FontCount(), 3);
    EXPECT_EQ(fonts.GetFont(0).FamilyName(), "DejaVu Sans Mono");
    EXPECT_EQ(fonts.GetFont(1).FamilyName(), "DejaVu Sans");
    ASSERT_EQ(log.problems.size(), 1u);
    EXPECT_NE(log.problems[0].find("a_broken.ttf"), std::string::npos) << log.problems[0];
    // The monospaced override draws Latin; CJK still falls through to the system chain.
    EXPECT_EQ(fonts.GetGlyph(U'i', 20).advance, fonts.GetGlyph(U'W', 20).advance);
    // The override holds index 0 and DejaVu Sans index 1, which leaves 2 for the CJK font.
    EXPECT_EQ(fonts.GetGlyph(U'中', 20).fontIndex, 2);
}

TEST(FontLibrary, AddFontRefusesWhatIsNotAFont) {
    ScratchDir dir("text_bad_font");
    const std::string path = (dir.path / "x.ttf").string();
    std::ofstream(path) << "garbage";
    FontLibrary fonts;
    std::string error;
    EXPECT_FALSE(fonts.AddFont(path, 0, error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_FALSE(fonts.AddFont(dir.Str() + "/absent.ttf", 0, error));
    // A failed add must leave no entry behind, or later indices would shift.
    EXPECT_EQ(fonts.FontCount(), 0);
}

TEST(FontLibrary, FontAddedLaterFillsCharactersThatWereMissing) {
    const std::vector<std::string> dirs = FontLibrary::SystemFontDirs();
    const std::string latin = FontLibrary::FindFontFile("DejaVuSans.ttf", dirs);
    const std::string cjk = FontLibrary::FindFontFile("NotoSansCJK-Regular.ttc", dirs);
    // Passes only when both files were found, as either one being empty makes the inner condition
    // true.
    ASSERT_FALSE(latin.empty() || cjk.empty()) << "run tools/setup.sh";
    FontLibrary fonts;
    std::string error;
    ASSERT_TRUE(fonts.AddFont(latin, 0, error)) << error;
    // This lookup comes first on purpose: if the missing-glyph box is cached for this character
    // and size, AddFont has to drop it, or the next lookup would still return the box.
    EXPECT_TRUE(fonts.GetGlyph(U'中', 24).isMissing);
    ASSERT_TRUE(fonts.AddFont(cjk, 0, error)) << error;
    EXPECT_FALSE(fonts.GetGlyph(U'中', 24).isMissing);
    EXPECT_EQ(fonts.GetGlyph(U'中', 24).fontIndex, 1);
}

} // namespace
} // namespace rb
