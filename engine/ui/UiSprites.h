#pragma once

#include "engine/scene/FieldCodec.h"
#include "engine/ui/UiSprite.h"

#include <string>
#include <string_view>

namespace rb {

// Sprites by name. A name not registered is a renderer sprite: a content PNG path without its
// extension ("images/button" is content/images/button.png, with its optional button.json settings
// giving the region and the border). Looked up once and kept for the process.
class UiSprites {
public:
    // Registers or replaces a sprite (atlases, tests).
    static void Register(const std::string& name, UiSprite sprite);
    // False with a message when the name is neither registered nor a readable PNG.
    static bool Find(std::string_view name, UiSprite& out, std::string& error);
};

// A sprite field of a UI component: the name, looked up when drawn.
struct UiSpriteRef {
    std::string name;

    bool IsEmpty() const { return name.empty(); }
    bool operator==(const UiSpriteRef&) const = default;
};

template <> struct FieldCodec<UiSpriteRef> {
    // A sprite name, or null for none.
    static bool Read(const DataNode& n, UiSpriteRef& out, LoadContext& ctx);
};

} // namespace rb
