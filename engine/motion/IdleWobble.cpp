#include "engine/motion/IdleWobble.h"

#include "engine/random/Random.h"
#include "engine/scene/Object.h"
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

void IdleWobble::Awake() {
    // Seeded by the object, so the game's own random sequence is left alone and runs repeat.
    LocalRandom random(GetObject().GetSlotId().index);
    tempo = random.Range(0.85f, 1.15f);
}

void IdleWobble::OnEnable() {
    restPosition = GetTransform().Position();
    restAngle = GetTransform().LocalEulerAngles().z;
    positionTurns = rotationTurns = 0;
}

void IdleWobble::Update() {
    const float dt = Time::DeltaTime() * tempo;
    // Wrapped at 1000 turns, whole turns for the other axes' rates too, so the wrap is seamless
    // and the count stays small enough for fine float steps.
    positionTurns = std::fmod(positionTurns + positionFrequency * dt, 1000.0f);
    rotationTurns = std::fmod(rotationTurns + rotationFrequency * dt, 1000.0f);
    const float phase = kTwoPi * positionTurns;
    const Vec3 offset{positionAmplitude.x * std::sin(phase), positionAmplitude.y * std::sin(phase * kRateY),
                      positionAmplitude.z * std::sin(phase * kRateZ)};
    Transform& t = GetTransform();
    t.SetPosition(restPosition + offset);
    if (rotationAmplitude != 0) {
        Vec3 euler = t.LocalEulerAngles();
        euler.z = restAngle + rotationAmplitude * std::sin(kTwoPi * rotationTurns);
        t.SetLocalEulerAngles(euler);
    }
}

} // namespace rb
