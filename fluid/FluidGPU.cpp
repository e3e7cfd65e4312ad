/*
 * Owns the particle array of a fluid and advances it once per frame, on the graphics processor if
 * Start could set that up and on the CPU otherwise. Update first applies the queued removals, then
 * packs the settings into uniforms, runs the frame, and queues the particles that ended too far
 * from the camera. The live particles fill the slots from 0 to particlesCount - 1, and both ways
 * of stepping work on that same array.
 */
#include "fluid/FluidGPU.h"

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "fluid/FluidGPUCompute.h"
#include "fluid/kernel/FluidGPUKernels.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace rb {

namespace {
constexpr float kDegreesToRadians = 3.14159265358979f / 180.f;
constexpr float kFixedOne = 262144.f; // 2^18
constexpr float kOutOfViewMargin = 50;
constexpr int kFrameRate = 60;
} // namespace

// Defined here, where FluidGPUCompute is a complete type, as the unique_ptr member needs for its
// deletion.
FluidGPU::FluidGPU() = default;
FluidGPU::~FluidGPU() = default;

void FluidGPU::Start() {
    Time::SetTargetFrameRate(kFrameRate);
    const int capacity = std::max(simulationPars.capacity, 0);
    maxParticleNeighboursNum = std::max(maxParticleNeighboursNum, 1);
    // Uniforms divides stepDt by this, so it must not be zero.
    iterations = std::max(iterations, 1);
    particles.assign(size_t(capacity), GPUParticle{});
    neighbours.assign(size_t(capacity) * size_t(maxParticleNeighboursNum), GPUParticleNeighbour{-1, 0});
    particlesCount = 0;
    _particlesToRemove.reserve(size_t(capacity));
    // Without a shader asset or any capacity, _compute stays null and Update takes the CPU path.
    if (!FluidShader || capacity == 0) return;
    const std::vector<uint8_t>& bytes = FluidShader->Bytes();
    std::string error;
    _compute =
        FluidGPUCompute::Create(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                                capacity, maxParticleNeighboursNum, error);
    if (!_compute) Log::Info("fluid on the GPU: {}; stepping it on the CPU", error);
}

void FluidGPU::AddParticle(Vec2 pos, Vec2 velocity, uint8_t /*tag*/) {
    if (particlesCount >= int(particles.size())) return;
    // The previous position starts equal to the current one.
    particles[size_t(particlesCount++)] = {{pos.x, pos.y}, {pos.x, pos.y}, {velocity.x, velocity.y}, 0, 0};
}

void FluidGPU::RemoveParticle(int slot) { _particlesToRemove.push_back(slot); }

void FluidGPU::RotateAllParticlesAroundPoint(Vec3 anchor, float degrees) {
    float c = std::cos(degrees * kDegreesToRadians), s = std::sin(degrees * kDegreesToRadians);
    auto turn = [&](fgVector2& p) {
        // Both offsets are taken before p is overwritten, as each new coordinate needs both old
        // ones. About the origin, 90 degrees turns (1, 0) into (0, 1).
        float x = p.x - anchor.x, y = p.y - anchor.y;
        p = {anchor.x + x * c - y * s, anchor.y + y * c + x * s};
    };
    for (int i = 0; i < particlesCount; ++i) {
        turn(particles[size_t(i)].pos);
        turn(particles[size_t(i)].prevPos);
        turn(particles[size_t(i)].velocity);
    }
}

void FluidGPU::Update() {
    // Must come before the step: the queue holds slot numbers, which stay valid only while no
    // particle is moved to another slot. AddParticle just appends, so it does not disturb them.
    RemoveQueued();
    if (particlesCount == 0) return;
    const FluidGPUUniforms u = Uniforms();
    if (_compute)
        _compute->Frame(particles.data(), u, iterations);
    else
        FluidGPUKernels::Frame(particles.data(), neighbours.data(), u, iterations);
    QueueParticlesOutOfView();
}

// Highest slot first, each once: a slot queued twice (removed and out of view) must not take a
// second, innocent particle with it.
void FluidGPU::RemoveQueued() {
    std::sort(_particlesToRemove.begin(), _particlesToRemove.end());
    _particlesToRemove.erase(std::unique(_particlesToRemove.begin(), _particlesToRemove.end()),
                             _particlesToRemove.end());
    // With five particles and slots 1 and 4 queued, slot 4 goes first and the count drops to 4,
    // then particle 3 fills slot 1. In rising order, particle 4 would be moved into slot 1 and
    // survive its own removal. Slots outside the live range are skipped.
    for (auto it = _particlesToRemove.rbegin(); it != _particlesToRemove.rend(); ++it)
        if (*it >= 0 && *it < particlesCount) particles[size_t(*it)] = particles[size_t(--particlesCount)];
    _particlesToRemove.clear();
}

FluidGPUUniforms FluidGPU::Uniforms() const {
    FluidGPUUniforms u{};
    const float w = float(Input::ScreenWidth()), hPixels = float(Input::ScreenHeight());
    const Camera* camera = Camera::Main();
    // orthographicSize is half the view's height. A size of 50 on a screen 1000 pixels high gives
    // 10 pixels per world unit; without a camera the scale is 0.
    const float viewHeight = camera ? 2 * camera->orthographicSize : 0;
    u.screenSize = {w, hPixels};
    u.world2ScreenScale = viewHeight > 0 ? hPixels / viewHeight : 0;
    u.bbRect[2] = w;
    u.bbRect[3] = hPixels;
    u.collisionR = simulationPars.collisionR;
    u.useNeighbours = useNeighbours ? 1 : 0;
    u.particlesCount = particlesCount;
    u.maxParticleNeighboursNum = maxParticleNeighboursNum;
    u.gravity = {simulationPars.gravity.x, simulationPars.gravity.y};
    u.h = simulationPars.h;
    u.h2 = u.h * u.h;
    u.h_inv = u.h > 0 ? 1 / u.h : 0;
    u.viscocityA = simulationPars.viscocityA;
    u.viscocityB = simulationPars.viscocityB;
    u.k = simulationPars.k;
    u.knear = simulationPars.knear;
    u.restDensity = simulationPars.restDensity;
    u.epsilon = std::numeric_limits<float>::denorm_min();
    // The two factors are inverses of each other: 1.5 becomes 393216 as fixed point and comes back
    // as 1.5.
    u.I_TO_F = 1 / kFixedOne;
    u.F_TO_I = kFixedOne;
    // The step is shared out over the iterations. A stepDt of 0.02 with 4 iterations gives dt
    // 0.005, dt_inv 200 and dtK 0.0000125.
    u.dt = simulationPars.stepDt / float(iterations);
    u.dt_inv = u.dt > 0 ? 1 / u.dt : 0;
    u.dtK = u.dt * u.dt / 2;
    return u;
}

void FluidGPU::QueueParticlesOutOfView() {
    const Camera* camera = Camera::Main();
    if (!camera) return;
    const Vec3 centre = camera->GetTransform().Position();
    const float halfHeight = camera->orthographicSize + kOutOfViewMargin;
    // The margin is in world units and added after the aspect. With size 100 and aspect 0.5,
    // particles are kept up to 100 units sideways and 150 up or down from the camera.
    const float halfWidth = camera->orthographicSize * camera->Aspect() + kOutOfViewMargin;
    for (int i = 0; i < particlesCount; ++i) {
        fgVector2 p = particles[size_t(i)].pos;
        if (std::abs(p.x - centre.x) > halfWidth || std::abs(p.y - centre.y) > halfHeight)
            _particlesToRemove.push_back(i);
    }
}

} // namespace rb
