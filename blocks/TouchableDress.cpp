/*
 * Ties the item's scale to its distance from a slot, measured in x and y only. Start records the
 * home position, the home scale and the distance that later ratios divide by, so it has to come
 * before the other methods are used. The two anchor methods share TweenTo.
 */
#include "blocks/TouchableDress.h"

#include "engine/math/Vec2.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/tween/ObjectTweens.h"

#include <algorithm>

namespace rb {

void TouchableDress::Start() {
    _initialPos = GetTransform().Position();
    _initialScale = GetTransform().LocalScale();
    _distance = DistanceToSlot();
    if (SpriteRenderer* reaction = ReactionSprite.Get()) reaction->GetObject().SetActive(false);
}

Transform* TouchableDress::Slot() const {
    Object* slot = TargetPos.Get();
    return slot ? &slot->GetTransform() : nullptr;
}

float TouchableDress::DistanceToSlot() const {
    Transform* slot = Slot();
    return slot ? Vec2::Distance(GetTransform().Position().XY(), slot->Position().XY()) : 0;
}

float TouchableDress::GetTargetPosK() const {
    float d = DistanceToSlot();
    // An item that started on its slot has no way to measure: on the slot it is there, off it not.
    if (_distance <= 0) return d <= 0 ? 1.f : 0.f;
    return 1 - d / _distance;
}

void TouchableDress::Update() {
    Transform* slot = Slot();
    if (!slot) return;
    float d = DistanceToSlot();
    // Also catches a start distance of 0, so the division below never gets a zero divisor.
    if (d >= _distance) {
        GetTransform().SetLocalScale(_initialScale);
        return;
    }
    // With a start distance of 200, an item 50 away gets k = 1 - 50 / 200 = 0.75, three quarters
    // of the way to the slot's scale.
    float k = std::clamp(1 - d / _distance, 0.f, 1.f);
    GetTransform().SetLocalScale(_initialScale + (slot->LocalScale() - _initialScale) * k);
}

void TouchableDress::TweenTo(const Vec3& position, const Vec3& scale) {
    // Earlier tweens on the object go first, or they would pull against the new pair.
    Tweens::Instance().CancelTarget(TweenTarget(GetObject()));
    MoveTo(GetObject(), position, 0.25f);
    ScaleTo(GetObject(), scale, 0.25f);
}

void TouchableDress::GoToStartAnchor() { TweenTo(_initialPos, _initialScale); }

void TouchableDress::GoToTargetAnchor() {
    if (Transform* slot = Slot()) TweenTo(slot->Position(), slot->LocalScale());
}

} // namespace rb
