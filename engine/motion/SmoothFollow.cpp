/*
 * Moves the object a fraction of the way to its goal in LateUpdate.
 */
#include "engine/motion/SmoothFollow.h"

#include "engine/scene/Object.h"
#include "engine/time/Time.h"

#include <cmath>

namespace rb {

void SmoothFollow::LateUpdate() {
    Object* followed = target.Get();
    if (!followed || followed->IsBeingDestroyed()) return;
    const Vec3 goal = followed->GetTransform().Position() + offset;
    // Two half-length frames leave the same remaining gap as one full frame. A negative sharpness
    // counts as 0.
    const float k = 1 - std::exp(-std::fmax(0.0f, sharpness) * Time::DeltaTime());
    Transform& t = GetTransform();
    t.SetPosition(Vec3::Lerp(t.Position(), goal, k));
}

} // namespace rb
