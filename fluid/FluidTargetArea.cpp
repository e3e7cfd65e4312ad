#include "fluid/FluidTargetArea.h"

#include "engine/physics2d/Collider2D.h"
#include "engine/scene/Object.h"
#include "engine/vantrel/Vantrel.h"
#include "fluid/Fluid.h"

#include <cmath>

namespace rb {

void FluidTargetArea::Start() {
    if (Vantrel::Instance().GameConfig().simple_version > 0)
        particlesToComplete = int(std::nearbyint(0.75f * float(particlesToComplete)));
    _collider = GetComponent<Collider2D>();
    for (Fluid* fluid : Fluid::AllEnabled)
        fluid->AddKnownCollider(*this);
}

void FluidTargetArea::OnDisable() {
    for (Fluid* fluid : Fluid::AllEnabled)
        fluid->RemoveKnownCollider(*this);
}

// The count is published at the pass's end, summed over the enabled worlds' latest passes, so a
// second fluid stepped later does not wipe out the first one's particles.
void FluidTargetArea::EndCollisions(Fluid&) {
    _currentParticles = Fluid::GetCollidedParticlesCountInAllFluids(_collider.Get());
}

} // namespace rb
