#include "engine/motion/IdleWobble.h"

#include "engine/random/Random.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

#include <cmath>

namespace rb {

namespace {
constexpr float kTwoPi = 6.2831853f;
// The axes run at different rates so the path is a loose figure rather than a line; each starts
// at 0, so enabling never makes the object jump.
constexpr float kRateY = 0.77f, kRateZ = 0.61f;
} // namespace

void IdleWobble::Awake() { tempo = Random::Range(0.85f, 1.15f); }

void IdleWobble::OnEnable() {
    restPosition = GetTransform().Position();
    restAngle = GetTransform().LocalEulerAngles().z;
    elapsed = 0;
}

void IdleWobble::Update() {
    elapsed += Time::DeltaTime();
    const float phase = kTwoPi * positionFrequency * tempo * elapsed;
    const Vec3 offset{positionAmplitude.x * std::sin(phase), positionAmplitude.y * std::sin(phase * kRateY),
                      positionAmplitude.z * std::sin(phase * kRateZ)};
    Transform& t = GetTransform();
    t.SetPosition(restPosition + offset);
    if (rotationAmplitude != 0) {
        Vec3 euler = t.LocalEulerAngles();
        euler.z = restAngle + rotationAmplitude * std::sin(kTwoPi * rotationFrequency * tempo * elapsed);
        t.SetLocalEulerAngles(euler);
    }
}

} // namespace rb
