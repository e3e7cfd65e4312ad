/*
 * Multiplies the body's velocity by the damping setting, read anew each physics step; without a
 * game or its settings, the default-constructed value applies.
 */
#include "physics/rigid_ropes/SpeedDamping.h"

#include "core/Game.h"
#include "engine/physics3d/Rigidbody.h"

namespace rb {

void SpeedDamping::Awake() { body = GetComponent<Rigidbody>(); }

void SpeedDamping::FixedUpdate() {
    Rigidbody* b = body.Get();
    if (!b) return;
    const Game* game = Game::Instance();
    float damping =
        game && game->Settings ? game->Settings->ropeElementDamping : Settings{}.ropeElementDamping;
    b->SetVelocity(b->Velocity() * damping);
}

} // namespace rb
