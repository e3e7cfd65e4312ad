/*
 * Keeps an ordered chain of fonts and answers glyph requests from it through a cache, rasterising
 * into one shared atlas on first use. A request rounds its size to whole pixels, looks in the
 * cache, then asks the fonts in order and stores the result. Adding a font drops the cached
 * missing glyphs so they are looked up again. The default setup puts override files ahead of the
 * system fonts, so they win for the characters they have; the first font in the chain also
 * supplies line metrics and the missing-glyph box.
 */
#include "engine/text/FontLibrary.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace rb {

namespace {

// The name appears only in log messages; the search compares the file name, exactly and with case.
struct DefaultFont {
    const char* name;
    const char* fileName;
    int faceIndex;
};

// Face 0 of the CJK collection is the Japanese cut; it covers Chinese and Korean as well.
constexpr DefaultFont kDefaultFonts[] = {
    {"DejaVu Sans", "DejaVuSans.ttf", 0},
    {"Noto Sans CJK", "NotoSansCJK-Regular.ttc", 0},
};

bool IsFontFile(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    // Taking unsigned char matters: tolower is undefined for the negative values a plain char may
    // hold.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".ttf" || ext == ".otf" || ext == ".ttc";
}

std::vector<std::string> FontFilesIn(const std::string& dir) {
    std::vector<std::string> files;
    // With an error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (entry.is_regular_file(ec) && IsFontFile(entry.path())) files.push_back(entry.path().string());
    }
    // Directory order is unspecified; sorting keeps the order of the fallback chain the same from
    // run to run.
    std::sort(files.begin(), files.end());
    return files;
}

std::string JoinDirs(const std::vector<std::string>& dirs) {
    std::string joined;
    for (const std::string& dir : dirs)
        joined += (joined.empty() ? "" : ", ") + dir;
    return joined.empty() ? "(no folders)" : joined;
}

} // namespace

FontLibrary::FontLibrary(int atlasInitialSize, int atlasMaxSize) : atlas(atlasInitialSize, atlasMaxSize) {
    // Text layout divides by rasterSize, so the blank glyph must not leave it at 0.
    blank.rasterSize = 1;
}

FontLibrary::~FontLibrary() = default;

bool FontLibrary::AddFont(const std::string& path, int faceIndex, std::string& error) {
    std::unique_ptr<Font> font = Font::Load(path, faceIndex, error);
    if (!font) return false;
    // Fonts are only ever appended, so the fontIndex held by cached glyphs stays right.
    fonts.push_back(std::move(font));
    // A glyph cached as missing may be in the new font.
    std::erase_if(glyphs, [](const auto& entry) { return entry.second.isMissing; });
    return true;
}

bool FontLibrary::AddDefaultFonts(const std::string& overrideDir, std::string& error) {
    return AddDefaultFonts(overrideDir, SystemFontDirs(), error);
}

bool FontLibrary::AddDefaultFonts(const std::string& overrideDir, const std::vector<std::string>& systemDirs,
                                  std::string& error) {
    // Single failures go through this string to the log; error is written only when the chain ends
    // up empty.
    std::string problem;
    if (!overrideDir.empty()) {
        for (const std::string& file : FontFilesIn(overrideDir)) {
            if (!AddFont(file, 0, problem)) Log::Warning("text: font override skipped: {}", problem);
        }
    }
    for (const DefaultFont& wanted : kDefaultFonts) {
        const std::string path = FindFontFile(wanted.fileName, systemDirs);
        if (path.empty()) {
            Log::Warning("text: {} not found ({} under {}); its characters show as boxes", wanted.name,
                         wanted.fileName, JoinDirs(systemDirs));
        } else if (!AddFont(path, wanted.faceIndex, problem)) {
            Log::Warning("text: {} not loaded: {}", wanted.name, problem);
        }
    }
    // This counts fonts added before the call too, so with one already present the call succeeds
    // even if it found nothing.
    if (FontCount() > 0) return true;
    std::string names;
    for (const DefaultFont& wanted : kDefaultFonts)
        names += (names.empty() ? "" : " and ") + std::string(wanted.fileName);
    error = "text: no font could be loaded: looked for " + names + " under " + JoinDirs(systemDirs);
    if (!overrideDir.empty()) error += " and for font files in " + overrideDir;
    error += " (tools/setup.sh installs fonts-dejavu-core and fonts-noto-cjk)";
    return false;
}

std::vector<std::string> FontLibrary::SystemFontDirs() {
    std::vector<std::string> dirs = {"/usr/share/fonts", "/usr/local/share/fonts"};
    // An empty variable counts as unset, and the home folder is then tried instead.
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && *dataHome) {
        dirs.push_back(std::string(dataHome) + "/fonts");
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        dirs.push_back(std::string(home) + "/.local/share/fonts");
    }
    if (const char* home = std::getenv("HOME"); home && *home) dirs.push_back(std::string(home) + "/.fonts");
    return dirs;
}

std::string FontLibrary::FindFontFile(const std::string& fileName, const std::vector<std::string>& dirs) {
    namespace fs = std::filesystem;
    for (const std::string& dir : dirs) {
        std::error_code ec;
        fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec);
        // Errors arrive in ec instead of being thrown; a failed step ends this folder's search and
        // the next folder is tried.
        for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (it->path().filename() == fileName && it->is_regular_file(ec)) return it->path().string();
        }
    }
    return "";
}

const Glyph& FontLibrary::GetGlyph(char32_t codePoint, float size) {
    // Written as a negation so that NaN is caught as well; size <= 0 would let it through.
    if (fonts.empty() || !(size > 0)) return blank;
    const int rasterSize = RasterSize(size);
    // The raster size fills the high 32 bits and the code point the low ones: 'A' at 16 px is
    // 0x1000000041. Sizes 15.6 and 16.2 both round to 16 and share that entry.
    const std::uint64_t key = (static_cast<std::uint64_t>(rasterSize) << 32) | codePoint;
    if (auto found = glyphs.find(key); found != glyphs.end()) return found->second;

    int fontIndex = 0;
    std::uint32_t glyphIndex = 0;
    // Stops at the first font with a nonzero index. If none has one, both values stay 0, which
    // selects the missing-glyph box of the first font.
    for (int i = 0; i < FontCount() && glyphIndex == 0; ++i) {
        glyphIndex = fonts[i]->GlyphIndex(codePoint);
        if (glyphIndex != 0) fontIndex = i;
    }
    Glyph glyph;
    std::string error;
    // A glyph that failed is cached below like any other, so its error is not logged again while
    // the entry lasts.
    if (!fonts[fontIndex]->Rasterize(glyphIndex, rasterSize, atlas, glyph, error))
        Log::Error("text: {}", error);
    // These two must follow Rasterize, which resets the whole glyph at its start.
    glyph.fontIndex = fontIndex;
    glyph.isMissing = glyphIndex == 0;
    // unordered_map keeps references to its elements valid through a rehash, so glyphs returned
    // earlier survive this insertion.
    return glyphs.emplace(key, glyph).first->second;
}

float FontLibrary::Kerning(const Glyph& left, const Glyph& right, float size) const {
    // Glyph indices mean something only within their own font, so a pair drawn by two fonts has no
    // kerning to look up.
    if (fonts.empty() || !(size > 0) || left.fontIndex != right.fontIndex) return 0;
    return fonts[left.fontIndex]->Kerning(left.glyphIndex, right.glyphIndex, size);
}

FontMetrics FontLibrary::Metrics(float size) const {
    if (fonts.empty() || !(size > 0)) return {};
    return fonts.front()->Metrics(size);
}

int FontLibrary::RasterSize(float size) {
    if (!(size > 0)) return 1;
    // 0.3 gives 1, 15.5 gives 16 and 900 gives 256.
    return static_cast<int>(std::lround(std::clamp(size, 1.0f, static_cast<float>(kMaxRasterSize))));
}

} // namespace rb
