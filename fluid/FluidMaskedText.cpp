/*
 * Computes once where the text sits within its parent's sprite and hands the rectangles to the
 * text's shader as per-renderer properties. Start looks up both renderers; Update retries each
 * frame until both exist and have a usable size, then sets _updatedMaskInfo and does nothing more.
 * Lower that flag to have a moved or changed text measured again.
 */
#include "fluid/FluidMaskedText.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace rb {

void FluidMaskedText::Start() {
    _text = GetComponent<TextRenderer>();
    if (const Object* parent = GetObject().Parent()) _levelSprite = parent->GetComponent<SpriteRenderer>();
}

void FluidMaskedText::Update() {
    if (_updatedMaskInfo) return;
    TextRenderer* text = _text.Get();
    const SpriteRenderer* picture = _levelSprite.Get();
    if (!text || !picture) return;
    const Bounds own = text->GetLocalBounds();
    if (own.Size().x == 0 || own.Size().y == 0) return;
    const Bounds frame = picture->GetLocalBounds();
    const Vec3 pMin = frame.Min(), pMax = frame.Max(), tMin = own.Min(), tMax = own.Max();
    const Vec3 l = GetTransform().LocalPosition();
    const float w = pMax.x - pMin.x, h = pMax.y - pMin.y;
    if (w <= 0 || h <= 0) return;
    // In x, a picture from -10 to 10 and a text at 5 reaching from -2 to 2 give 0.65 and 0.85.
    _fluidMaskUVRect = {(l.x + tMin.x - pMin.x) / w, (l.y + tMin.y - pMin.y) / h, (l.x + tMax.x - pMin.x) / w,
                        (l.y + tMax.y - pMin.y) / h};
    const Bounds drawn = text->GetBounds();
    const Vec3 lo = GetTransform().InverseTransformPoint(drawn.Min());
    const Vec3 hi = GetTransform().InverseTransformPoint(drawn.Max());
    _clipRect = {lo.x, lo.y, hi.x, hi.y};
    _updatedMaskInfo = true;
    // Starts from the block already on the renderer so that its other values are kept.
    text->GetPropertyBlock(_propBlock);
    _propBlock.SetFloat("_MinFluidMask", 0);
    _propBlock.SetVector("_MaskUV_Rect", _fluidMaskUVRect);
    _propBlock.SetVector("_ClipRect", _clipRect);
    _propBlock.SetVector("_WorldClipRect", {drawn.Min().x, drawn.Min().y, drawn.Max().x, drawn.Max().y});
    text->SetPropertyBlock(_propBlock);
}

} // namespace rb
