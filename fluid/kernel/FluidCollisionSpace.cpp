/*
 * Every entry is an empty body: those that create something return null, and the update and
 * resolve calls leave their arguments, particles included, untouched, so calling them in any order
 * has no effect.
 */
#include "fluid/kernel/FluidCollisionSpace.h"

void* FluidCollisionSpace::AddChipmunkBody() { return nullptr; }

void FluidCollisionSpace::UpdateChipmunkBodyTransform(void*, fgVector2, float, bool) {}

void* FluidCollisionSpace::AddChipmunkPolyShape(void*, const float*, int, fgVector2, bool) { return nullptr; }

void* FluidCollisionSpace::AddChipmunkCircleShape(void*, float, fgVector2, bool) { return nullptr; }

void* FluidCollisionSpace::AddChipmunkSegmentShape(void*, fgVector2, fgVector2, float, bool) {
    return nullptr;
}

void FluidCollisionSpace::ResolveFluidChipmunkCollisions(FluidParticle*, int, const FluidSimulationPars&,
                                                         float) {}
