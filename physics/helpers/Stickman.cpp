/*
 * RunTo starts the run animation and a move tween, whose completion switches to idle and then
 * calls the caller's callback.
 */
#include "physics/helpers/Stickman.h"

#include "engine/anim/Animator.h"
#include "engine/scene/Object.h"
#include "engine/tween/ObjectTweens.h"

namespace rb {

void Stickman::RunTo(const Vec3& target, float duration, std::function<void()> onComplete) {
    if (Animator* a = animator.Get()) a->Play("run");
    // The figure may be gone when the tween ends, so the callback checks a handle; onComplete is
    // called either way.
    Handle<Stickman> self = this;
    MoveTo(GetObject(), target, duration).OnComplete([self, onComplete = std::move(onComplete)] {
        if (Stickman* figure = self.Get())
            if (Animator* a = figure->animator.Get()) a->Play("idle");
        if (onComplete) onComplete();
    });
}

} // namespace rb
