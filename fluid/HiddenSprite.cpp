/*
 * Computes at start which part of the parent's picture the sprite covers, hands that rectangle to
 * the shader on each update, and asks the fluids for a touch until the sprite is collected.
 */
#include "fluid/HiddenSprite.h"

#include "engine/physics2d/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "fluid/Fluid.h"

namespace rb {

void HiddenSprite::Start() {
    _renderer = GetComponent<Renderer>();
    _collider2D = GetComponent<Collider2D>();
    const Object* parent = GetObject().Parent();
    const Renderer* picture = parent ? parent->GetComponent<Renderer>() : nullptr;
    const Renderer* own = _renderer.Get();
    // Leaving here keeps the default rectangle, the whole picture.
    if (!picture || !own) return;
    // Rotation is left out: the picture and its hidden sprites are laid out upright.
    const Bounds p = picture->GetLocalBounds(), s = own->GetLocalBounds();
    const Vec3 pMin = p.Min(), pSize = p.Size(), sMin = s.Min(), sMax = s.Max();
    if (pSize.x == 0 || pSize.y == 0) return;
    const Vec3 l = GetTransform().LocalPosition(), scale = GetTransform().LocalScale();
    // A picture from x -5 to 5 and an unscaled sprite at x 2 reaching 1 each way give 0.6 to 0.8.
    _fluidMaskUVRect = {
        (l.x + sMin.x * scale.x - pMin.x) / pSize.x, (l.y + sMin.y * scale.y - pMin.y) / pSize.y,
        (l.x + sMax.x * scale.x - pMin.x) / pSize.x, (l.y + sMax.y * scale.y - pMin.y) / pSize.y};
}

void HiddenSprite::Update() {
    if (Renderer* renderer = _renderer.Get()) {
        renderer->GetPropertyBlock(_propBlock);
        _propBlock.SetVector("_MaskUV_Rect", _fluidMaskUVRect);
        renderer->SetPropertyBlock(_propBlock);
    }
    if (!_isCollected && Fluid::GetCollidedParticlesCountInAllFluids(_collider2D.Get()) > 0) Collect();
}

void HiddenSprite::Collect() {
    if (_isCollected) return;
    // Set before the event, so a listener that calls Collect again returns at once.
    _isCollected = true;
    Collected.Raise(*this);
}

} // namespace rb
