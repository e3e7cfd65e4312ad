#pragma once

#include "engine/text/Font.h"
#include "engine/text/FontMetrics.h"
#include "engine/text/Glyph.h"
#include "engine/text/GlyphAtlas.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace rb {

// The fonts text is drawn with, as a fallback chain searched per character, and the one glyph atlas
// they all rasterise into. Sizes are in pixels; glyphs are cached per code point and whole-pixel size.
class FontLibrary {
public:
    // Glyphs asked for larger than this are rasterised at this size and scaled up.
    static constexpr int kMaxRasterSize = 256;

    explicit FontLibrary(int atlasInitialSize = 512, int atlasMaxSize = 4096);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Appends a face to the end of the chain. False with a message when the file is not a font.
    bool AddFont(const std::string& path, int faceIndex, std::string& error);
    // Builds the usual chain: every .ttf/.otf/.ttc in `overrideDir` (optional; by file name, face 0),
    // then DejaVu Sans (Latin, Greek, Cyrillic), then Noto Sans CJK, both found below `systemDirs`.
    // A missing or unreadable font is a warning in the log. False with a message naming every place
    // searched when no font at all could be loaded.
    bool AddDefaultFonts(const std::string& overrideDir, std::string& error);
    bool AddDefaultFonts(const std::string& overrideDir, const std::vector<std::string>& systemDirs,
                         std::string& error);
    // Where fonts are installed on this system, most likely first.
    static std::vector<std::string> SystemFontDirs();
    // The first file called `fileName` anywhere below `dirs`, or "" when there is none.
    static std::string FindFontFile(const std::string& fileName, const std::vector<std::string>& dirs);

    int FontCount() const { return static_cast<int>(fonts.size()); }
    const Font& GetFont(int index) const { return *fonts[index]; }
    // The glyph for `codePoint` at `size` pixels from the first font in the chain that has it, else the
    // first font's missing-glyph box; rasterised on first use. Blank (advance 0) when no font is
    // loaded or size is not positive. The reference stays valid until the next AddFont.
    const Glyph& GetGlyph(char32_t codePoint, float size);
    // Extra advance between two glyphs of `size` drawn one after the other; 0 unless one font drew both.
    float Kerning(const Glyph& left, const Glyph& right, float size) const;
    // Line metrics of the first font; zero when no font is loaded.
    FontMetrics Metrics(float size) const;
    const GlyphAtlas& Atlas() const { return atlas; }
    // The whole-pixel size a glyph of `size` is rasterised at.
    static int RasterSize(float size);

private:
    std::vector<std::unique_ptr<Font>> fonts;
    GlyphAtlas atlas;
    std::unordered_map<std::uint64_t, Glyph> glyphs;
    Glyph blank;
};

} // namespace rb
