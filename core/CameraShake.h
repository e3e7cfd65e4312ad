#pragma once

#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"

namespace rb {

// A noise-driven shake of the camera's local position: full strength for the first half of the
// shake, fading to nothing over the second, then back to where it was.
class CameraShake : public Component {
public:
    static CameraShake* Instance() { return instance.Get(); }

    float DefaultDuration = 0.5f;
    float DefaultSpeed = 2;
    float DefaultMagnitude = 1;

    void Shake() { Shake(DefaultDuration, DefaultSpeed, DefaultMagnitude); }
    void Shake(float duration, float speed, float magnitude);
    void TestShake() { Shake(); }
    bool IsShaking() const { return _shakingInProgrress; }

    // Limits value to the range between min and max, given in either order.
    static float clampf(float value, float min, float max);
    // Hash noise in (-1, 1].
    static float noise(int x, int y);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Vec3 originalPos;
    float _duration = 0, _speed = 0, _magnitude = 0, _elapsed = 0;
    bool _shakingInProgrress = false;
    static inline Handle<CameraShake> instance;
};

} // namespace rb
