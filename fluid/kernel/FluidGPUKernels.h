#pragma once

#include "fluid/kernel/FluidGPUUniforms.h"
#include "fluid/kernel/GPUParticle.h"
#include "fluid/kernel/GPUParticleNeighbour.h"

// The compute-shader fluid's kernels on the CPU, for drivers without compute shaders: the same
// steps and the same fixed-point sums as content/shaders/FluidGPU.comp, one particle at a time.
// neighbours holds maxParticleNeighboursNum entries per particle.
class FluidGPUKernels {
public:
    // One frame in the shader's dispatch order: clear and find neighbours, then `iterations` times
    // viscosity, forces and move, density relaxation and its application, collisions, velocities.
    static void Frame(GPUParticle* particles, GPUParticleNeighbour* neighbours, const FluidGPUUniforms& u,
                      int iterations);

    static void ClearNeighbours(GPUParticleNeighbour* neighbours, const FluidGPUUniforms& u);
    static void FindNeighbours(const GPUParticle* particles, GPUParticleNeighbour* neighbours,
                               const FluidGPUUniforms& u);
    static void ApplyViscosity(GPUParticle* particles, const GPUParticleNeighbour* neighbours,
                               const FluidGPUUniforms& u);
    static void ApplyForcesAndMove(GPUParticle* particles, const FluidGPUUniforms& u);
    static void Ddr(GPUParticle* particles, const GPUParticleNeighbour* neighbours,
                    const FluidGPUUniforms& u);
    static void ApplyDdr(GPUParticle* particles, const FluidGPUUniforms& u);
    static void Collisions(GPUParticle* particles, const FluidGPUUniforms& u);
    static void CalcNextVelocities(GPUParticle* particles, const FluidGPUUniforms& u);

    // A float in fixed point as the shader converts it: clamped so the integer cannot overflow,
    // then truncated toward zero.
    static int32_t ToFixed(float value, const FluidGPUUniforms& u);
};
