/*
 * Jumps to scaleTo on a matching hit, then tweens back to the scale recorded at start.
 */
#include "blocks/ScaleOnCollision.h"

#include "engine/scene/Layers.h"
#include "engine/scene/Object.h"
#include "engine/tween/ObjectTweens.h"

namespace rb {

void ScaleOnCollision::Start() {
    _intitialScale = GetTransform().LocalScale();
    _objectsLayer = Layers::NameToLayer("NoSelfCollision");
}

void ScaleOnCollision::OnCollisionEnter2D(const Collision2D& collision) {
    if (collision.otherLayer != _objectsLayer) return;
    // A hit during the return stops that tween first, so it cannot work against the new one.
    Tweens::Instance().Cancel(_lastTween);
    GetTransform().SetLocalScale(scaleTo);
    _lastTween = ScaleTo(GetObject(), _intitialScale, 0.25f);
}

} // namespace rb
