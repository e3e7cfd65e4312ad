#pragma once

namespace rb {

class Fluid;

// One particle slot of one world.
struct FluidParticleRef {
    Fluid* fluid = nullptr;
    int pid = 0;
};

} // namespace rb
