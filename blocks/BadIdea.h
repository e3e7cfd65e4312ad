#pragma once

#include "core/ObjectWithCompleteState.h"
#include "engine/core/Handle.h"
#include "engine/math/Vec3.h"

namespace rb {

class SpriteRenderer;

// Counts taps bound to OnTap: each one bumps the object and grows `yellow` a share of the way to
// its scene scale; the last completes once its growth has ended and hides `bad`.
class BadIdea : public ObjectWithCompleteState {
public:
    int tapsToComplete = 5;
    Handle<SpriteRenderer> bad;
    Handle<SpriteRenderer> good; // kept for the scene; not used here
    Handle<SpriteRenderer> yellow;

    void OnTap();
    bool IsCompleted() const override { return _completed; }

    void Start() override;

private:
    Vec3 _yellowTargetScale{1, 1, 1};
    int _tapsCount = 0;
    bool _completed = false;
};

} // namespace rb
