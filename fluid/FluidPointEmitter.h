#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/EventList.h"

#include <cstdint>

namespace rb {

class BoxCollider2D;
class CircleCollider2D;
class Collider2D;
class Fluid;

// Pours particles into a fluid every frame from the disc of its circle collider or the box of its
// box collider; the collider only marks the area and is switched off at start.
class FluidPointEmitter : public Component {
public:
    static constexpr float kStartDelaySeconds = 0.5f;

    Handle<Fluid> fluid;
    bool emit = false;
    bool emitFrozenParticles = false;
    int particlePerSecond = 150; // per 60 frames: the rate follows frames, not time
    float particleSpeed = 0;
    uint8_t colorID = 0;
    Vec2 emitDir{0, -1};
    bool overrideEmitDir = false;
    EventList OnEmit; // raised in each frame that added at least one particle

    void StartEmit();
    void StopEmit() { emit = false; }

    void Start() override;
    void Update() override;

private:
    Vec2 EmitPosition() const;

    float _particlePerUpdate = 0;
    float _timeFromStart = 0;
    float _emitRadius = 0;
    Vec2 _emitPoint;
    Handle<Collider2D> _collider;
    Handle<CircleCollider2D> _circleCollider;
    Handle<BoxCollider2D> _boxCollider;
    Bounds _boxBounds;
    float _toEmit = 0;
    int _totalEmitCount = 0;
    int _lastTotalEmitCount = 0;
};

} // namespace rb
