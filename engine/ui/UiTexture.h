#pragma once

#include <string>

namespace rb {

// What a UI batch samples: nothing (plain colour), a content image by path, the text layer's glyph
// atlas (single channel coverage: the colour's alpha is multiplied by it), or a texture the renderer
// holds by name (a render texture a game effect draws into).
struct UiTexture {
    enum class Kind { White, Image, GlyphAtlas, Named };
    Kind kind = Kind::White;
    std::string path; // content path (Image) or name (Named)

    bool operator==(const UiTexture&) const = default;
};

} // namespace rb
