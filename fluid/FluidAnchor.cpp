/*
 * Polls in Update until the tether catches particles, then listens with a callback that reads the
 * transform afresh, so the anchor may move.
 */
#include "fluid/FluidAnchor.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace rb {

void FluidAnchor::Start() {
    if (Renderer* renderer = GetComponent<Renderer>()) renderer->SetEnabled(false);
}

void FluidAnchor::OnEnable() { Listen(true); }
void FluidAnchor::OnDisable() { Listen(false); }

void FluidAnchor::Update() {
    if (tether.HeldFluid()) return;
    Vec2 at = GetTransform().Position().XY();
    if (tether.Gather(at, radius, at)) Listen(true);
}

// The tether gets springK here, so a later change waits for the next call.
void FluidAnchor::Listen(bool on) {
    tether.springK = springK;
    tether.Listen(on, [this] { return GetTransform().Position().XY(); });
}

} // namespace rb
