#pragma once

#include <string>

namespace rb {

// What a UI batch samples: nothing (plain colour), a content image by path, or the text layer's glyph
// atlas (single channel coverage: the colour's alpha is multiplied by it).
struct UiTexture {
    enum class Kind { White, Image, GlyphAtlas };
    Kind kind = Kind::White;
    std::string path;

    bool operator==(const UiTexture&) const = default;
};

} // namespace rb
