#pragma once

#include "engine/math/Vec2.h"

namespace rb {

// Layout of one UTF-16 unit of a text, in font units around the layout origin, y up.
// The low half of a surrogate pair repeats its pair's entry.
struct CharacterInfo {
    char32_t codePoint = 0;
    int sourceIndex = 0; // first unit of the character this unit belongs to
    int lineIndex = 0;
    int vertexIndex = -1; // first of its four vertices in TextLayout::Vertices(); -1 when not drawn
    float size = 0;       // font size in effect here
    float advance = 0;
    Vec2 origin; // pen position on the baseline
    // The drawn glyph's quad; for a blank character (space, '\n') the pen box between the line's
    // ascender and descender over its advance; for a tag an empty box at the pen.
    Vec2 bottomLeft;
    Vec2 topRight;
    bool isTag = false;     // part of a rich-text tag: not laid out
    bool isVisible = false; // a glyph is drawn for it
};

} // namespace rb
