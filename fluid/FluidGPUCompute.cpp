/*
 * Runs the particle kernels as compute programs over two buffers that stay on the device. Create
 * opens the device, makes the buffers and builds one program per kernel from the same source,
 * giving up on the first failure. Frame copies the live particles in, sets the uniforms on each
 * program, dispatches the kernels in order and copies the particles back. The neighbour buffer is
 * neither uploaded nor read back, so its contents exist only for the kernels.
 */
#include "fluid/FluidGPUCompute.h"

#include "engine/render/ComputeDevice.h"
#include "fluid/kernel/GPUParticleNeighbour.h"

namespace rb {

namespace {
// Must stay in the order of the Kernel enum: Create stores the programs by position in this list,
// and Dispatch looks them up by enum value.
constexpr const char* kKernelNames[] = {
    "clearNeighbours", "findNeighbours", "applyViscosity",    "applyForcesAndMove", "ddr",
    "applyDDR",        "collisions",     "calcNextVelocities"};
constexpr int kGroupSize = 16;
} // namespace

FluidGPUCompute::~FluidGPUCompute() = default;

std::unique_ptr<FluidGPUCompute> FluidGPUCompute::Create(std::string_view shaderSource, int capacity,
                                                         int maxParticleNeighboursNum, std::string& error) {
    std::unique_ptr<FluidGPUCompute> compute(new FluidGPUCompute());
    compute->device = ComputeDevice::Open(error);
    if (!compute->device) return nullptr;
    ComputeDevice& device = *compute->device;
    compute->particlesBuffer = device.CreateBuffer(sizeof(GPUParticle) * size_t(capacity));
    compute->neighboursBuffer = device.CreateBuffer(sizeof(GPUParticleNeighbour) * size_t(capacity) *
                                                    size_t(maxParticleNeighboursNum));
    for (int k = 0; k < kernelCount; ++k) {
        // GLSL wants the version directive ahead of all other code, so it is put before the
        // asset's text, which must not bring its own. The define, KERNEL_ddr for example, tells
        // the source which kernel to build.
        std::string source = std::string("#version 430\n#define KERNEL_") + kKernelNames[k] + "\n";
        source += shaderSource;
        std::string message;
        int program = device.CreateProgram(source, message);
        if (program < 0) {
            error = std::string("kernel \"") + kKernelNames[k] + "\": " + message;
            // Returning here also destroys the half-built object along with its device; the caller
            // gets only the message naming the kernel.
            return nullptr;
        }
        device.BindBuffer(program, "particles", compute->particlesBuffer);
        device.BindBuffer(program, "neighbours", compute->neighboursBuffer);
        compute->programs[size_t(k)] = program;
    }
    return compute;
}

void FluidGPUCompute::Frame(GPUParticle* particles, const FluidGPUUniforms& u, int iterations) {
    const size_t bytes = sizeof(GPUParticle) * size_t(u.particlesCount);
    device->Upload(particlesBuffer, particles, bytes);
    // Uniform values belong to a single program in GLSL, so each program needs its own copy.
    for (int program : programs)
        SetUniforms(program, u);
    // Neighbours are cleared and searched once per frame; the iterations below all work from that
    // one result, even though particles move in between.
    Dispatch(clearNeighbours, u);
    Dispatch(findNeighbours, u);
    for (int i = 0; i < iterations; ++i)
        for (Kernel kernel :
             {applyViscosity, applyForcesAndMove, ddr, applyDDR, collisions, calcNextVelocities})
            Dispatch(kernel, u);
    device->Download(particlesBuffer, particles, bytes);
}

void FluidGPUCompute::Dispatch(Kernel kernel, const FluidGPUUniforms& u) {
    // The division rounds down and the 1 covers the remainder: 17 particles take 2 groups. An
    // exact multiple gets a spare group, as 16 also takes 2, so kernels can be run for indices
    // past the last live particle.
    device->Dispatch(programs[size_t(kernel)], u.particlesCount / kGroupSize + 1);
}

// The uniforms are matched by name, so a field added to FluidGPUUniforms reaches the shaders only
// once it has a line here.
void FluidGPUCompute::SetUniforms(int program, const FluidGPUUniforms& u) {
    ComputeDevice& d = *device;
    d.SetVector(program, "screenSize", Vec2{u.screenSize.x, u.screenSize.y});
    d.SetFloat(program, "world2ScreenScale", u.world2ScreenScale);
    d.SetVector(program, "bbRect", Vec4{u.bbRect[0], u.bbRect[1], u.bbRect[2], u.bbRect[3]});
    d.SetFloat(program, "collisionR", u.collisionR);
    d.SetInt(program, "useNeighbours", u.useNeighbours);
    d.SetInt(program, "particlesCount", u.particlesCount);
    d.SetInt(program, "maxParticleNeighboursNum", u.maxParticleNeighboursNum);
    d.SetVector(program, "gravity", Vec2{u.gravity.x, u.gravity.y});
    d.SetFloat(program, "h", u.h);
    d.SetFloat(program, "h2", u.h2);
    d.SetFloat(program, "h_inv", u.h_inv);
    d.SetFloat(program, "viscocityA", u.viscocityA);
    d.SetFloat(program, "viscocityB", u.viscocityB);
    d.SetFloat(program, "k", u.k);
    d.SetFloat(program, "knear", u.knear);
    d.SetFloat(program, "restDensity", u.restDensity);
    d.SetFloat(program, "epsilon", u.epsilon);
    d.SetFloat(program, "I_TO_F", u.I_TO_F);
    d.SetFloat(program, "F_TO_I", u.F_TO_I);
    d.SetFloat(program, "dt", u.dt);
    d.SetFloat(program, "dt_inv", u.dt_inv);
    d.SetFloat(program, "dtK", u.dtK);
}

} // namespace rb
