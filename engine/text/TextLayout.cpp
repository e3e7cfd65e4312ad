/*
 * Turns UTF-16 text into positioned, textured glyph quads. A full build parses the text into items
 * and size tags, cuts the items into lines, places items and tags, then writes the vertices; each
 * step reads what the earlier ones left in the members. Setters only mark what is stale, and the
 * work waits for the next update. Changed text or layout settings need the full build, while a new
 * colour, visible-character limit or atlas size needs only the last step. Character entries are
 * indexed by source unit, so tags and both halves of a surrogate pair have theirs.
 */
#include "engine/text/TextLayout.h"

#include "engine/text/FontLibrary.h"
#include "engine/text/Utf16.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace rb {

namespace {

// Sizes past this in a tag are taken for typing mistakes and the tag is shown as text.
constexpr float kMaxTagSize = 10000;

// Turns NaN, infinite and negative sizes into 0, for which the font library returns its blank
// glyph.
float SanitizedSize(float size) { return std::isfinite(size) && size > 0 ? size : 0; }

enum class TagKind { None, Open, Close };

// Recognises "<size=N>" or "</size>" at `index`; `units` is the tag's length.
TagKind MatchSizeTag(std::u16string_view text, std::size_t index, std::size_t& units, float& size) {
    constexpr std::u16string_view kOpen = u"<size=";
    constexpr std::u16string_view kClose = u"</size>";
    const std::u16string_view rest = text.substr(index);
    // A closing tag matches whether or not one is open; Parse keeps the stack and decides.
    if (rest.starts_with(kClose)) {
        units = kClose.size();
        return TagKind::Close;
    }
    if (!rest.starts_with(kOpen)) return TagKind::None;
    const std::size_t end = rest.find(u'>', kOpen.size());
    // The limit of 12 characters keeps the number within the 16-byte buffer below. An empty number
    // is not a tag.
    if (end == std::u16string_view::npos || end == kOpen.size() || end - kOpen.size() > 12)
        return TagKind::None;

    char number[16];
    std::size_t length = 0;
    for (char16_t c : rest.substr(kOpen.size(), end - kOpen.size())) {
        // Letting only digits and dots through refuses signs, exponents, inf and nan, some of
        // which from_chars would accept.
        if ((c < u'0' || c > u'9') && c != u'.') return TagKind::None;
        number[length++] = static_cast<char>(c);
    }
    const auto [last, status] = std::from_chars(number, number + length, size);
    // Parsing must reach the last character: from_chars reads 1.2 out of 1.2.3 and stops, so that
    // is shown as text. A size of 0 is accepted.
    if (status != std::errc() || last != number + length || !(size >= 0 && size <= kMaxTagSize)) {
        return TagKind::None;
    }
    // For <size=24> the bracket is at 8, so the tag is 9 units long.
    units = end + 1;
    return TagKind::Open;
}

Vec2 AlignmentFactors(TextAlignment alignment) {
    // x: share of a line's width to shift left; y: share of the block's height above the origin.
    switch (alignment) {
    case TextAlignment::TopLeft:
        return {0, 0};
    case TextAlignment::TopCenter:
        return {0.5f, 0};
    case TextAlignment::TopRight:
        return {1, 0};
    case TextAlignment::MiddleLeft:
        return {0, 0.5f};
    case TextAlignment::MiddleCenter:
        return {0.5f, 0.5f};
    case TextAlignment::MiddleRight:
        return {1, 0.5f};
    case TextAlignment::BottomLeft:
        return {0, 1};
    case TextAlignment::BottomCenter:
        return {0.5f, 1};
    case TextAlignment::BottomRight:
        return {1, 1};
    }
    return {0, 0};
}

} // namespace

void TextLayout::SetText(std::u16string_view newText) {
    if (newText == text) return;
    text = newText;
    layoutDirty = true;
}

void TextLayout::SetSettings(const TextSettings& newSettings) {
    const TextSettings previous = settings;
    settings = newSettings;
    // Clamped before the comparison below, so going from 0 to -1 does not count as a change.
    settings.maxVisibleCharacters = std::max(settings.maxVisibleCharacters, 0);
    const bool sameLayout =
        previous.fontSize == settings.fontSize && previous.alignment == settings.alignment &&
        previous.lineSpacing == settings.lineSpacing && previous.wrapWidth == settings.wrapWidth &&
        previous.richText == settings.richText;
    if (!sameLayout) layoutDirty = true;
    if (previous.color != settings.color || previous.maxVisibleCharacters != settings.maxVisibleCharacters) {
        meshDirty = true;
    }
}

void TextLayout::SetColor(const Color& color) {
    if (color == settings.color) return;
    settings.color = color;
    meshDirty = true;
}

void TextLayout::SetMaxVisibleCharacters(int count) {
    count = std::max(count, 0);
    if (count == settings.maxVisibleCharacters) return;
    settings.maxVisibleCharacters = count;
    meshDirty = true;
}

// Returns true when the vertices were written anew, false when they are as the last call left
// them.
bool TextLayout::Update(FontLibrary& fonts) {
    if (layoutDirty) {
        Build(fonts);
        return true;
    }
    // The mesh can go stale without a setter call: glyphs of another text may have made the shared
    // atlas grow, and the UVs are fractions of its size.
    if (!meshDirty && atlasSizeVersion == fonts.Atlas().SizeVersion()) return false;
    Emit(fonts);
    return true;
}

// Emit has to come last: Parse may rasterise new glyphs and grow the atlas, and the UVs must match
// its final size. Emit also clears meshDirty, so only the layout flag is left to reset.
void TextLayout::Build(FontLibrary& fonts) {
    Parse(fonts);
    BreakLines(fonts);
    Place(fonts);
    Emit(fonts);
    layoutDirty = false;
}

void TextLayout::Parse(FontLibrary& fonts) {
    items.clear();
    tags.clear();
    characters.assign(text.size(), CharacterInfo{});
    std::vector<float> sizeStack;
    float size = SanitizedSize(settings.fontSize);
    // Counts UTF-16 units outside tags, newlines and invisible items included. The
    // visible-character limit is measured on this same scale.
    int laidOut = 0;

    for (std::size_t i = 0; i < text.size();) {
        std::size_t tagUnits = 0;
        float tagSize = 0;
        const TagKind tag =
            settings.richText && text[i] == u'<' ? MatchSizeTag(text, i, tagUnits, tagSize) : TagKind::None;
        // A closing tag with nothing open falls through and is laid out as text. Opening saves the
        // size in effect, so tags nest: from 20, opening 40 and then 10, the two closings bring
        // back 40 and then 20.
        if (tag == TagKind::Open || (tag == TagKind::Close && !sizeStack.empty())) {
            if (tag == TagKind::Open) {
                sizeStack.push_back(size);
                size = tagSize;
            } else {
                size = sizeStack.back();
                sizeStack.pop_back();
            }
            // The last value is the index the next item will get. For a tag at the end of the text
            // it equals the final item count, which Place tests for.
            tags.push_back({static_cast<int>(i), static_cast<int>(tagUnits), static_cast<int>(items.size())});
            i += tagUnits;
            continue;
        }

        const Utf16::CodePoint c = Utf16::DecodeAt(text, i);
        Item& item = items.emplace_back();
        item.source = static_cast<int>(i);
        item.units = static_cast<int>(c.length);
        item.laidOutIndex = laidOut;
        item.codePoint = c.value;
        item.size = size;
        if (c.value == u'\n') {
            item.kind = ItemKind::Newline;
        } else if (c.IsUnpairedSurrogate() || c.value < 0x20 || c.value == 0x7F) {
            // Half a pair is transient (a text cut mid-character) and control characters have no
            // look: neither takes space.
            item.kind = ItemKind::Invisible;
        } else {
            item.glyph = fonts.GetGlyph(c.value, size);
            // Glyphs are rasterised at whole sizes, so the advance is scaled to the real one: 10
            // px at raster size 20 becomes 10.2 at size 20.4.
            item.advance = item.glyph.advance * size / static_cast<float>(item.glyph.rasterSize);
            if (items.size() > 1) {
                Item& previous = items[items.size() - 2];
                // Kerning goes into the left glyph's advance, so the pen already includes it when
                // it reaches this one. Newlines, invisible items and size changes break the pair;
                // a tag makes no item, so one that leaves the size equal does not.
                if (previous.kind == ItemKind::Glyph && previous.size == size) {
                    previous.advance += fonts.Kerning(previous.glyph, item.glyph, size);
                }
            }
        }
        laidOut += item.units;
        i += c.length;
    }
    characterCount = laidOut;
    // The size in effect at the end, unclosed tags included, gives an empty last line its height.
    endSize = size;
}

void TextLayout::BreakLines(const FontLibrary& fonts) {
    lines.clear();
    // Text that is empty or made of tags alone has no lines, and its bounds come out as zero.
    if (items.empty()) return;
    // A NaN or infinite width turns wrapping off, as zero or less does.
    const float wrapWidth = std::isfinite(settings.wrapWidth) ? settings.wrapWidth : 0;
    const int count = static_cast<int>(items.size());
    int first = 0;
    int lastSpace = -1;
    float x = 0;
    for (int i = 0; i < count; ++i) {
        const Item& item = items[i];
        if (item.kind == ItemKind::Newline) {
            // The newline belongs to the line it ends, so Place gives it a position there.
            AddLine(fonts, first, i + 1, false);
            first = i + 1;
            lastSpace = -1;
            x = 0;
            continue;
        }
        const bool isSpace = item.codePoint == U' ';
        // A space never causes a wrap, and i > first leaves at least one item on each wrapped
        // line, so a glyph wider than the limit still gets placed and the loop moves on.
        if (wrapWidth > 0 && !isSpace && i > first && x + item.advance > wrapWidth) {
            // Breaks after the last space, or right before this item if the line has none. With a
            // width of 50 and 10 per character, "aaa bbb" overflows at its second b: the line ends
            // after the space, and x restarts at 10 for the first b, which moves down.
            const int next = lastSpace >= first ? lastSpace + 1 : i;
            AddLine(fonts, first, next, true);
            first = next;
            lastSpace = -1;
            x = 0;
            for (int k = first; k < i; ++k)
                x += items[k].advance;
        }
        if (isSpace) lastSpace = i;
        x += item.advance;
    }
    // A text ending in '\n' ends with an empty line.
    AddLine(fonts, first, count, false);
}

void TextLayout::AddLine(const FontLibrary& fonts, int firstItem, int endItem, bool isWrapped) {
    Line line;
    line.firstItem = firstItem;
    line.endItem = endItem;
    int contentEnd = endItem;
    // The spaces a line wraps at hang past its end.
    while (isWrapped && contentEnd > firstItem && items[contentEnd - 1].codePoint == U' ')
        --contentEnd;
    // Leaving the hanging spaces out lets centred and right lines align on their visible text. The
    // spaces stay within the line's items, so they still get positions.
    for (int i = firstItem; i < contentEnd; ++i)
        line.width += items[i].advance;

    // The largest ascender and line height among the items set the line's own, so one big
    // character pushes the whole line down.
    const auto include = [&](float size) {
        const FontMetrics metrics = fonts.Metrics(size);
        line.ascender = std::max(line.ascender, metrics.ascender);
        line.lineHeight = std::max(line.lineHeight, metrics.lineHeight);
    };
    for (int i = firstItem; i < endItem; ++i)
        include(items[i].size);
    // Happens after a final newline, where there is no item to take a height from.
    if (firstItem == endItem) include(endSize);
    lines.push_back(line);
}

void TextLayout::Place(const FontLibrary& fonts) {
    // Negative spacing is raised to 0, and NaN or infinity falls back to 1.
    const float spacing = std::isfinite(settings.lineSpacing) ? std::max(settings.lineSpacing, 0.0f) : 1;
    float height = 0;
    // Spacing stretches the step from one line to the next, so the last line counts unscaled: two
    // lines of 20 at spacing 1.5 make 30 + 20 = 50.
    for (std::size_t l = 0; l < lines.size(); ++l) {
        height += lines[l].lineHeight * (l + 1 < lines.size() ? spacing : 1);
    }
    const Vec2 factors = AlignmentFactors(settings.alignment);
    const float top = height * factors.y;
    // Without lines the extreme starting values would never be replaced, so both start at 0.
    float minX = lines.empty() ? 0 : std::numeric_limits<float>::max();
    float maxX = lines.empty() ? 0 : std::numeric_limits<float>::lowest();

    float lineTop = top;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        Line& line = lines[l];
        // y points up, so lines descend from the top. A middle-aligned block 50 high starts at 25;
        // with ascender 15 the first baseline is at 10, and after a step of 30 the second is at
        // -20.
        line.baseline = lineTop - line.ascender;
        line.left = -line.width * factors.x;
        minX = std::min(minX, line.left);
        maxX = std::max(maxX, line.left + line.width);
        const float baseline = line.baseline;
        float pen = line.left;
        for (int i = line.firstItem; i < line.endItem; ++i) {
            const Item& item = items[i];
            CharacterInfo& c = characters[item.source];
            c.codePoint = item.codePoint;
            c.sourceIndex = item.source;
            c.lineIndex = static_cast<int>(l);
            c.size = item.size;
            c.advance = item.advance;
            c.origin = {pen, baseline};
            if (item.glyph.HasBitmap()) {
                const Glyph& g = item.glyph;
                const float scale = item.size / static_cast<float>(g.rasterSize);
                // bearingY minus height is the bitmap's bottom edge: a bearing of 12 and a height
                // of 15 reach 3 below the baseline, before scaling.
                c.bottomLeft = {pen + g.bearingX * scale, baseline + (g.bearingY - g.height) * scale};
                c.topRight = {c.bottomLeft.x + g.width * scale, baseline + g.bearingY * scale};
            } else {
                const FontMetrics metrics = fonts.Metrics(item.size);
                c.bottomLeft = {pen, baseline - metrics.descender};
                c.topRight = {pen + item.advance, baseline + metrics.ascender};
            }
            if (item.units == 2) characters[item.source + 1] = c;
            pen += item.advance;
        }
        lineTop -= line.lineHeight * spacing;
    }
    // The rectangle is given by its lower left corner, hence top minus height.
    bounds = {minX, top - height, maxX - minX, height};

    // A tag sits where the character after it starts, or where the last line ends.
    for (const Tag& tag : tags) {
        CharacterInfo at;
        if (tag.nextItem < static_cast<int>(items.size())) {
            const CharacterInfo& next = characters[items[tag.nextItem].source];
            at.origin = next.origin;
            at.lineIndex = next.lineIndex;
        } else if (!lines.empty()) {
            // The last line is always added as unwrapped, so its width includes trailing spaces
            // and this is where the pen stopped.
            at.origin = {lines.back().left + lines.back().width, lines.back().baseline};
            at.lineIndex = LineCount() - 1;
        }
        at.bottomLeft = at.topRight = at.origin;
        at.isTag = true;
        for (int k = 0; k < tag.units; ++k) {
            // Each unit of a tag gets its own entry with its own index, unlike a surrogate pair,
            // whose halves share one. Its vertexIndex keeps the default of -1.
            CharacterInfo& c = characters[tag.source + k];
            c = at;
            c.codePoint = text[tag.source + k];
            c.sourceIndex = tag.source + k;
        }
    }
}

// Writes quads from the positions Place stored and never moves them, so raising the
// visible-character limit reveals text without shifting what is already shown.
void TextLayout::Emit(const FontLibrary& fonts) {
    vertices.clear();
    const GlyphAtlas& atlas = fonts.Atlas();
    const float texelU = 1.0f / static_cast<float>(atlas.Width());
    const float texelV = 1.0f / static_cast<float>(atlas.Height());
    const Color color = settings.color;
    for (const Item& item : items) {
        CharacterInfo& c = characters[item.source];
        // The end of the character is compared, so a surrogate pair appears whole or not at all:
        // one at index 4 needs a limit of 6.
        c.isVisible = item.kind == ItemKind::Glyph && item.glyph.HasBitmap() &&
                      item.laidOutIndex + item.units <= settings.maxVisibleCharacters;
        c.vertexIndex = c.isVisible ? static_cast<int>(vertices.size()) : -1;
        if (c.isVisible) {
            const Glyph& g = item.glyph;
            const float u0 = static_cast<float>(g.atlasX) * texelU;
            const float u1 = static_cast<float>(g.atlasX + g.width) * texelU;
            const float vTop = static_cast<float>(g.atlasY) * texelV;
            const float vBottom = static_cast<float>(g.atlasY + g.height) * texelV;
            // Corners run bottom left, top left, top right, bottom right. Bitmaps are stored top
            // row first, so vTop is the smaller v and goes with the larger y.
            vertices.push_back({c.bottomLeft, {u0, vBottom}, color});
            vertices.push_back({{c.bottomLeft.x, c.topRight.y}, {u0, vTop}, color});
            vertices.push_back({c.topRight, {u1, vTop}, color});
            vertices.push_back({{c.topRight.x, c.bottomLeft.y}, {u1, vBottom}, color});
        }
        // The low half was copied in Place, before visibility and vertexIndex were set, so it is
        // copied again.
        if (item.units == 2) characters[item.source + 1] = c;
    }
    // Update compares this with the atlas to tell whether these UVs still hold.
    atlasSizeVersion = atlas.SizeVersion();
    meshDirty = false;
}

} // namespace rb
