/*
 * Update watches the distance and starts one flight at a time, with _moveInProgress as the lock.
 * The flag is released by the tween's completion or by OnDisable.
 */
#include "blocks/MoveFromObject.h"

#include "engine/random/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/tween/ObjectTweens.h"

namespace rb {

void MoveFromObject::Start() {
    std::vector<SpriteRenderer*> sprites = GetObject().GetComponentsInChildren<SpriteRenderer>();
    for (size_t i = 0; i < sprites.size(); ++i) {
        // World positions are stored once, so the places stay put when this object moves its
        // children. The first sprite remains visible as the object's look.
        _states.push_back(sprites[i]->GetTransform().Position());
        if (i > 0) sprites[i]->GetObject().SetActive(false);
    }
}

void MoveFromObject::Update() {
    Object* other = moveFrom.Get();
    if (_moveInProgress || !other) return;
    if (Vec3::Distance(other->GetTransform().Position(), GetTransform().Position()) < startMoveRadius)
        MoveToNextState();
}

void MoveFromObject::MoveToNextState() {
    Vec3 goal;
    if (_states.size() > 1) {
        // Wraps round: with three places the index runs 1, 2, 0, 1.
        _currenState = (_currenState + 1) % static_cast<int>(_states.size());
        goal = _states[_currenState];
    } else {
        // The spot is absolute, not relative to the current position, and z is kept.
        goal = {static_cast<float>(Random::Range(-200, 200)), static_cast<float>(Random::Range(-300, 300)),
                GetTransform().Position().z};
    }
    _moveInProgress = true;
    // The handle lets the callback find the component gone instead of using a dangling pointer.
    Handle<MoveFromObject> self(this);
    _tween = MoveTo(GetObject(), goal, timeToMove).SetEase(easing).OnComplete([self] {
        if (MoveFromObject* me = self.Get()) me->_moveInProgress = false;
    });
}

void MoveFromObject::OnDisable() {
    Tweens::Instance().Cancel(_tween);
    // The cancelled tween never completes: without this the object would never flee again.
    _moveInProgress = false;
}

} // namespace rb
