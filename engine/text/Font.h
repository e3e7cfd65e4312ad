#pragma once

#include "engine/text/FontMetrics.h"
#include "engine/text/Glyph.h"

#include <cstdint>
#include <memory>
#include <string>

namespace rb {

class GlyphAtlas;

// One font face read from a file (a .ttf, .otf, or one face of a .ttc collection).
class Font {
public:
    // Null with a message naming the file when it cannot be read as a font.
    static std::unique_ptr<Font> Load(const std::string& path, int faceIndex, std::string& error);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Path() const { return path; }
    const std::string& FamilyName() const { return familyName; }
    // 0 when the font has no glyph for the code point.
    std::uint32_t GlyphIndex(char32_t codePoint) const;
    FontMetrics Metrics(float pixelSize) const;
    // Pair kerning from the font's kern table, in pixels at `pixelSize` (negative pulls together).
    float Kerning(std::uint32_t leftGlyph, std::uint32_t rightGlyph, float pixelSize) const;
    // Renders glyph `glyphIndex` at `pixelSize` into the atlas and fills `glyph` (fontIndex and
    // isMissing are left to the caller). False with a message when FreeType fails or the atlas is full;
    // `glyph` then still holds the advance, so text keeps its spacing.
    bool Rasterize(std::uint32_t glyphIndex, int pixelSize, GlyphAtlas& atlas, Glyph& glyph,
                   std::string& error);

private:
    struct Face;
    explicit Font(std::unique_ptr<Face> face, std::string path);

    std::unique_ptr<Face> face;
    std::string path;
    std::string familyName;
};

} // namespace rb
