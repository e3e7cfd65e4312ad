#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Vec4.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/scene/Component.h"

namespace rb {

class SpriteRenderer;
class TextRenderer;

// A text under the fluid mask, child of the level picture. Once its layout has a size it works out
// where it lies in the mask, once: "_MaskUV_Rect" (its bounds in the picture's normalised frame:
// min x, min y, max x, max y), "_ClipRect" (its drawn box in its own space) and "_MinFluidMask" 0.
// Texts are drawn from world-space vertices, so the shader also gets the drawn box in world space
// as "_WorldClipRect", to find each fragment's place in that box.
class FluidMaskedText : public Component {
public:
    Vec4 _fluidMaskUVRect{0.5f, 0.5f, 0.5f, 0.5f};
    Vec4 _clipRect{0.5f, 0.5f, 0.5f, 0.5f};
    bool _updatedMaskInfo = false;

    void Start() override;
    void Update() override;

private:
    Handle<TextRenderer> _text;
    Handle<SpriteRenderer> _levelSprite;
    MaterialPropertyBlock _propBlock;
};

} // namespace rb
