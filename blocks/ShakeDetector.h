#pragma once

#include "core/ObjectWithCompleteState.h"
#include "engine/math/Vec3.h"
#include "engine/scene/EventList.h"

namespace rb {

// Completed by the first shake of the device: an accelerometer reading far enough (in g) from its
// low-passed average. On a desktop, releasing the mouse with Command held counts as a shake.
class ShakeDetector : public ObjectWithCompleteState {
public:
    float accelerometerUpdateInterval = 1.0f / 60.0f;
    float lowPassKernelWidthInSeconds = 1;
    float shakeDetectionThreshold = 2; // g; squared at start
    EventList OnShake;

    bool IsCompleted() const override { return _completed; }

    void Start() override;
    void Update() override;

private:
    void Shake();

    float lowPassFilterFactor = 0;
    Vec3 lowPassValue;
    bool _completed = false;
};

} // namespace rb
