#pragma once

#include "engine/assets/ByteAsset.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"
#include "fluid/kernel/FluidGPUUniforms.h"
#include "fluid/kernel/GPUParticle.h"
#include "fluid/kernel/GPUParticleNeighbour.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace rb {

class FluidGPUCompute;

// A stand-alone fluid of the same model as Fluid, stepped by compute shaders on the graphics processor
// (the shader asset FluidShader) where the driver offers them, else by the same kernels on the CPU.
// Particles are kept inside the camera's view; one that ends more than 50 units outside is removed.
class FluidGPU : public Component {
public:
    struct SimulationPars {
        int capacity = 0;
        float stepDt = 0;
        float h = 0;
        float viscocityA = 0;
        float viscocityB = 0;
        float k = 0;
        float knear = 0;
        float restDensity = 0;
        float collisionR = 0;
        Vec2 gravity;
    };

    SimulationPars simulationPars;
    std::vector<GPUParticle> particles;
    std::vector<GPUParticleNeighbour> neighbours;
    int maxParticleNeighboursNum = 200;
    int particlesCount = 0;
    int iterations = 1;
    bool useNeighbours = true;
    int particleCollisionR = 0;
    float groundDistance = 0.5f;
    Vec3 groundDistanceFieldRotation; // degrees
    std::shared_ptr<const ByteAsset> FluidShader;

    // Whether the frames run as compute shaders (false: on the CPU).
    bool UsesComputeShaders() const { return _compute != nullptr; }

    // Below capacity, appends a particle at rest at pos with the given velocity; otherwise nothing.
    void AddParticle(Vec2 pos, Vec2 velocity, uint8_t tag);
    // Queued; removed at the next frame's start, by moving the last particle into its slot.
    void RemoveParticle(int slot);
    // Turns positions and velocities about the anchor, counter-clockwise for positive degrees.
    void RotateAllParticlesAroundPoint(Vec3 anchor, float degrees);

    FluidGPU();
    ~FluidGPU() override;
    void Start() override;
    void Update() override;

private:
    void RemoveQueued();
    FluidGPUUniforms Uniforms() const;
    void QueueParticlesOutOfView();

    std::unique_ptr<FluidGPUCompute> _compute;
    std::vector<int> _particlesToRemove;
};

} // namespace rb
