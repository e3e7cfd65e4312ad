#pragma once

#include "fluid/kernel/FluidGPUUniforms.h"
#include "fluid/kernel/GPUParticle.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace rb {

class ComputeDevice;

// The compute-shader fluid's kernels on the graphics processor: one program per kernel made from the
// shader asset, the particle and neighbour buffers bound to them, and a frame in their fixed order.
class FluidGPUCompute {
public:
    // Null with a message when there are no compute shaders or the asset does not compile.
    static std::unique_ptr<FluidGPUCompute> Create(std::string_view shaderSource, int capacity,
                                                   int maxParticleNeighboursNum, std::string& error);
    ~FluidGPUCompute();

    // Uploads the first particlesCount particles, runs the frame and reads them back.
    void Frame(GPUParticle* particles, const FluidGPUUniforms& u, int iterations);

private:
    enum Kernel {
        clearNeighbours,
        findNeighbours,
        applyViscosity,
        applyForcesAndMove,
        ddr,
        applyDDR,
        collisions,
        calcNextVelocities,
        kernelCount
    };

    FluidGPUCompute() = default;
    void SetUniforms(int program, const FluidGPUUniforms& u);
    void Dispatch(Kernel kernel, const FluidGPUUniforms& u);

    std::unique_ptr<ComputeDevice> device;
    std::array<int, kernelCount> programs{};
    int particlesBuffer = -1;
    int neighboursBuffer = -1;
};

} // namespace rb
