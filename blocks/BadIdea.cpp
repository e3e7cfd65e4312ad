/*
 * Counts taps and grows the yellow sprite in steps; a callback after the growth decides
 * completion.
 */
#include "blocks/BadIdea.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/tween/ObjectTweens.h"

#include <algorithm>

namespace rb {

void BadIdea::Start() {
    if (SpriteRenderer* y = yellow.Get()) {
        _yellowTargetScale = y->GetTransform().LocalScale();
        y->GetTransform().SetLocalScale({0, 0, 0});
    }
}

void BadIdea::OnTap() {
    if (_tapsCount >= tapsToComplete) return;
    ++_tapsCount;
    // With 5 taps needed, the third gives 0.6 of the full scale.
    float k = tapsToComplete > 0 ? std::clamp(float(_tapsCount) / float(tapsToComplete), 0.f, 1.f) : 1.f;
    ScaleTo(GetObject(), {1.05f, 1.05f, 1.05f}, 0.1f);
    ScaleTo(GetObject(), {1, 1, 1}, 0.25f).SetDelay(0.1f);
    SpriteRenderer* y = yellow.Get();
    // The count is captured per tap, so tap 4's growth ending after tap 5 does not complete early.
    // The handle covers the component being destroyed meanwhile.
    auto finish = [self = Handle<BadIdea>(this), count = _tapsCount] {
        BadIdea* me = self.Get();
        if (!me) return;
        me->_completed = count >= me->tapsToComplete;
        if (me->_completed)
            if (SpriteRenderer* b = me->bad.Get()) b->SetEnabled(false);
    };
    if (y)
        ScaleTo(y->GetObject(), _yellowTargetScale * k, 0.25f).OnComplete(finish);
    else
        DelayedCallFor(*this, 0.25f, finish);
}

} // namespace rb
