/*
 * Lists the same-layer colliders now overlapping the object. The first one in starts an endless
 * colour tween, and the last one out ends it and turns the sprite white.
 */
#include "blocks/OverlapNotAllowed.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ColorTweens.h"

#include <algorithm>

namespace rb {

void OverlapNotAllowed::Start() { _sprite = GetObject().GetComponent<SpriteRenderer>(); }

void OverlapNotAllowed::OnTriggerEnter2D(const Collision2D& trigger) {
    if (trigger.otherLayer != GetObject().Layer()) return;
    if (std::find(_overlaps.begin(), _overlaps.end(), trigger.otherCollider) == _overlaps.end())
        _overlaps.push_back(trigger.otherCollider);
    if (_overlaps.size() != 1) return;
    // A repeated enter of the only listed collider also gets here, so the old blink is cancelled
    // before a new one replaces its id.
    Tweens::Instance().Cancel(tween);
    if (_sprite.Get()) tween = ColorTo(GetObject(), invalidColor, 0.25f).SetLoops(-1, LoopMode::PingPong);
}

void OverlapNotAllowed::OnTriggerExit2D(const Collision2D& trigger) {
    if (trigger.otherLayer != GetObject().Layer()) return;
    std::erase(_overlaps, trigger.otherCollider);
    if (!_overlaps.empty()) return;
    // The sprite goes to white, not to whatever colour it had before the blink.
    if (SpriteRenderer* sprite = _sprite.Get()) sprite->color = Color::White();
    Tweens::Instance().Cancel(tween);
}

} // namespace rb
