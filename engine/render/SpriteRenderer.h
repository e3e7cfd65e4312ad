#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

#include <memory>

namespace rb {

enum class SpriteDrawMode { Simple, Sliced };
template <> struct EnumNames<SpriteDrawMode> {
    static constexpr std::pair<const char*, SpriteDrawMode> values[] = {{"Simple", SpriteDrawMode::Simple},
                                                                        {"Sliced", SpriteDrawMode::Sliced}};
};

// Draws a sprite tinted by a colour. Sliced mode stretches the sprite to `size` (world units)
// keeping its borders unscaled (9-slice). Flips mirror about the pivot.
class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vec2 size{1, 1};

    // Width and height as drawn, in the object's units: the sprite's size, or `size` when sliced.
    Vec2 DrawnSize() const;
    Bounds GetLocalBounds() const override;
    const Texture* BatchTexture() const override { return sprite ? sprite->GetTexture().get() : nullptr; }
    void Draw(DrawList& list, const Camera& camera) const override;
};

} // namespace rb
