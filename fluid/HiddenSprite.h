#pragma once

#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "engine/math/Vec4.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/scene/Component.h"

namespace rb {

class Collider2D;
class Renderer;

// A sprite hidden under the fluid mask, a child of the level's picture sprite: found, once, the
// first time a fluid particle touches its collider. Its shader is given "_MaskUV_Rect", the sprite's
// rectangle in the picture's 0..1 coordinates (min x, min y, max x, max y), to read the mask with.
class HiddenSprite : public Component {
public:
    Event<HiddenSprite&> Collected;

    // Found for good; raises Collected the first time only.
    void Collect();
    bool IsCollected() const { return _isCollected; }
    const Vec4& FluidMaskUVRect() const { return _fluidMaskUVRect; }

    void Start() override;
    void Update() override;

private:
    Handle<Renderer> _renderer;
    MaterialPropertyBlock _propBlock;
    Vec4 _fluidMaskUVRect{0, 0, 1, 1};
    bool _isCollected = false;
    Handle<Collider2D> _collider2D;
};

} // namespace rb
