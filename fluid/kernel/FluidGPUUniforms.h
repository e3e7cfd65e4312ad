#pragma once

#include "fluid/kernel/fgVector2.h"

// The values the compute-shader fluid's kernels read, by their shader names.
struct FluidGPUUniforms {
    fgVector2 screenSize;    // pixels
    float world2ScreenScale; // pixels per world unit
    float bbRect[4];         // x, y, width, height in pixels: the box particles are kept in
    float collisionR;
    int useNeighbours;
    int particlesCount;
    int maxParticleNeighboursNum;
    fgVector2 gravity;
    float h, h2, h_inv;
    float viscocityA, viscocityB, k, knear, restDensity;
    float epsilon;
    float I_TO_F, F_TO_I;  // fixed point: 2^-18 and 2^18
    float dt, dt_inv, dtK; // dtK = dt * dt / 2
};
