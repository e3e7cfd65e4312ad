#pragma once

#include "fluid/kernel/fgVector2.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

// The kernel's parameters (68 bytes). No defaults: every value comes from the scene or a shape file.
struct FluidSimulationPars {
    int32_t capacity;      // slots the world allocates; not read by the kernel
    float h;               // interaction radius
    float maxDisplacement; // a viscosity impulse above this is dropped
    float viscocityA;      // linear viscosity
    float viscocityB;      // quadratic viscosity
    float k;               // pressure stiffness
    float knear;           // near-pressure stiffness
    float restDensity;
    float yieldRatio; // stored for the scene, read by nothing
    float plasticity; // stored for the scene, read by nothing
    float kspring;    // stored for the scene, read by nothing
    float r;          // particle collision radius (ground pass)
    float velocityLimit;
    float impossibleV; // stored for the scene, read by nothing
    fgVector2 gravity;
    float springK;
};

static_assert(sizeof(FluidSimulationPars) == 68);
static_assert(std::is_trivially_copyable_v<FluidSimulationPars>);
static_assert(offsetof(FluidSimulationPars, h) == 4 && offsetof(FluidSimulationPars, maxDisplacement) == 8 &&
              offsetof(FluidSimulationPars, viscocityA) == 12 &&
              offsetof(FluidSimulationPars, viscocityB) == 16 && offsetof(FluidSimulationPars, k) == 20 &&
              offsetof(FluidSimulationPars, knear) == 24 && offsetof(FluidSimulationPars, restDensity) == 28);
static_assert(offsetof(FluidSimulationPars, yieldRatio) == 32 &&
              offsetof(FluidSimulationPars, plasticity) == 36 &&
              offsetof(FluidSimulationPars, kspring) == 40 && offsetof(FluidSimulationPars, r) == 44 &&
              offsetof(FluidSimulationPars, velocityLimit) == 48 &&
              offsetof(FluidSimulationPars, impossibleV) == 52 &&
              offsetof(FluidSimulationPars, gravity) == 56 && offsetof(FluidSimulationPars, springK) == 64);
