#pragma once

#include "fluid/kernel/FluidParticle.h"
#include "fluid/kernel/FluidSimulationPars.h"
#include "fluid/kernel/fgVector2.h"

// The collision-space entries of the fluid binding: static bodies with convex polygon, circle and
// segment shapes that the kernel could push particles out of instead of the world's own pass. This
// game never creates the space, so every entry takes its "no space" path: no body or shape is made
// and the entries return null. Callers skip a null body.
// TODO: the space itself (shape hashes, nearest-point queries, trigger records, the resolve pass)
// waits for a caller that makes one; until then no particle could reach it, so nothing depends on it.
class FluidCollisionSpace {
public:
    // A new static body, or null while there is no space.
    static void* AddChipmunkBody();
    static void UpdateChipmunkBodyTransform(void* body, fgVector2 pos, float rotationRad, bool isActive);
    // verts: numVerts clockwise points as consecutive float pairs. Each returns the shape, or null.
    static void* AddChipmunkPolyShape(void* body, const float* verts, int numVerts, fgVector2 shapeOffset,
                                      bool isTrigger);
    static void* AddChipmunkCircleShape(void* body, float radius, fgVector2 offset, bool isTrigger);
    static void* AddChipmunkSegmentShape(void* body, fgVector2 a, fgVector2 b, float radius, bool isTrigger);
    // Pushes particles out of the space's solid shapes and records who touched what; returns at once
    // while there is no space.
    static void ResolveFluidChipmunkCollisions(FluidParticle* particles, int particlesCount,
                                               const FluidSimulationPars& pars, float dt);
};
