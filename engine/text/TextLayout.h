#pragma once

#include "engine/math/Rect.h"
#include "engine/text/CharacterInfo.h"
#include "engine/text/Glyph.h"
#include "engine/text/TextSettings.h"
#include "engine/text/TextVertex.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rb {

class FontLibrary;

// Lays out a UTF-16 text with a FontLibrary and generates its glyph quads. Setters only record the
// change; Update or Build does the work, and until then IsBuilt() is false and every result still
// describes the last build. Positions are font units (pixels at the font size) around the origin,
// y up; callers scale them to world units.
class TextLayout {
public:
    void SetText(std::u16string_view text);
    const std::u16string& Text() const { return text; }
    void SetSettings(const TextSettings& settings);
    const TextSettings& Settings() const { return settings; }
    // Colour and visible-character limit change only the vertices: the next Update skips the layout.
    void SetColor(const Color& color);
    void SetMaxVisibleCharacters(int count);

    bool IsBuilt() const { return !layoutDirty && !meshDirty; }
    // Does what the changes since the last build need, and regenerates the vertices when the atlas
    // has grown since (their UVs moved). True when Vertices() changed. Building another text can grow
    // the atlas, so update every text before drawing any.
    bool Update(FontLibrary& fonts);
    // Lays out and generates everything again.
    void Build(FontLibrary& fonts);

    // Size of the laid-out block (every character, drawn or not): its preferred size.
    float Width() const { return bounds.width; }
    float Height() const { return bounds.height; }
    Rect Bounds() const { return bounds; }
    int LineCount() const { return static_cast<int>(lines.size()); }
    // Laid-out UTF-16 units: the text's length without its tags.
    int CharacterCount() const { return characterCount; }
    // One entry per UTF-16 unit of the built text, tags included.
    const std::vector<CharacterInfo>& Characters() const { return characters; }
    // Four per drawn glyph, in text order.
    const std::vector<TextVertex>& Vertices() const { return vertices; }

private:
    enum class ItemKind { Glyph, Newline, Invisible };

    // A laid-out character (tags are not items).
    struct Item {
        int source = 0;
        int units = 1;
        int laidOutIndex = 0; // laid-out units before it
        char32_t codePoint = 0;
        ItemKind kind = ItemKind::Glyph;
        float size = 0;
        float advance = 0;
        Glyph glyph;
    };

    struct Tag {
        int source = 0;
        int units = 0;
        int nextItem = 0;
    };

    struct Line {
        int firstItem = 0;
        int endItem = 0;
        float width = 0;
        float ascender = 0;
        float lineHeight = 0;
        float left = 0; // placed by alignment
        float baseline = 0;
    };

    void Parse(FontLibrary& fonts);
    void BreakLines(const FontLibrary& fonts);
    void AddLine(const FontLibrary& fonts, int firstItem, int endItem, bool isWrapped);
    void Place(const FontLibrary& fonts);
    void Emit(const FontLibrary& fonts);

    std::u16string text;
    TextSettings settings;
    bool layoutDirty = true;
    bool meshDirty = true;
    std::uint64_t atlasSizeVersion = 0;
    float endSize = 0; // size in effect after the last character

    std::vector<Item> items;
    std::vector<Tag> tags;
    std::vector<Line> lines;
    std::vector<CharacterInfo> characters;
    std::vector<TextVertex> vertices;
    Rect bounds;
    int characterCount = 0;
};

} // namespace rb
