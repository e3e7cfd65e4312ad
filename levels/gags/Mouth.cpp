/*
 * Each frame, pulls the flock members in range towards the mouth and removes those close enough,
 * until enough are gone.
 */
#include "levels/gags/Mouth.h"

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "physics/flock/Boid.h"

#include <cmath>

namespace rb {

bool Mouth::IsCompleted() const {
    const Boid* flock = boid.Get();
    return flock && int(flock->removedBoids.size()) >= eatToComplete;
}

void Mouth::LateUpdate() {
    Boid* flock = boid.Get();
    if (!flock || IsCompleted()) return;
    const Vec3 mouth = GetTransform().Position();
    const float pull = attractForce * Time::DeltaTime();
    flock->ForEachBoidInCircle({mouth.x, mouth.y}, attractRadius, [&](uint16_t id) {
        BoidParticle& member = flock->boids[id];
        float dx = mouth.x - member.pos[0], dy = mouth.y - member.pos[1];
        float d = std::sqrt(dx * dx + dy * dy);
        if (d < eatRadius) {
            flock->RemoveBoid(id);
            // Works after the removal because RemoveBoid keeps the renderer in its slot.
            if (doNotEatSprite && flock->GetBoidSprite(id) == doNotEatSprite) OnEatWrong.Invoke();
            return;
        }
        member.pos[0] += dx / d * pull;
        member.pos[1] += dy / d * pull;
    });
    // The early return above keeps this from firing again in later frames while the mouth stays
    // complete.
    if (IsCompleted()) OnComplete.Invoke();
}

} // namespace rb
