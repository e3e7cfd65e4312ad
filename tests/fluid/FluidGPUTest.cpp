// The compute-shader fluid: the graphics processor and the CPU step it alike, and the component's
// particle bookkeeping.
#include "fluid/FluidGPU.h"

#include "engine/render/Camera.h"
#include "engine/render/ComputeDevice.h"
#include "fluid/FluidGPUCompute.h"
#include "fluid/kernel/FluidGPUKernels.h"
#include "tests/fluid/FluidWorldFixture.h"

#include <cmath>
#include <string>
#include <vector>

using namespace rb;
using rb::testing::FluidWorldFixture;

namespace {

// The row length of the neighbour table: the kernels' buffer must hold this many entries for each
// particle, and the uniforms must carry the same number.
constexpr int kMaxNeighbours = 32;

// A failed load marks the test as failed and returns an empty string, so callers go on without a
// null check.
std::string ShaderSource() {
    std::string error;
    auto asset = ByteAsset::Load("shaders/Fluid/FluidGPU.comp", error);
    EXPECT_TRUE(asset) << error;
    return asset ? std::string(asset->Bytes().begin(), asset->Bytes().end()) : std::string();
}

// A falling block of 48 particles three units apart in a 100 x 100 box: pressure, viscosity and the
// box's walls all act within a few frames.
FluidGPUUniforms BlockUniforms(int count) {
    FluidGPUUniforms u{};
    u.screenSize = {100, 100};
    u.world2ScreenScale = 1;
    u.bbRect[2] = u.bbRect[3] = 100;
    u.collisionR = 1;
    u.useNeighbours = 1;
    u.particlesCount = count;
    u.maxParticleNeighboursNum = kMaxNeighbours;
    u.gravity = {0, -10};
    // h2 and h_inv are derived from h by hand, as dt_inv and dtK are from dt, so a change to one
    // must be carried to the others.
    u.h = 6;
    u.h2 = 36;
    u.h_inv = 1.f / 6;
    u.viscocityA = 0.1f;
    u.viscocityB = 0.01f;
    u.k = 0.3f;
    u.knear = 0.5f;
    u.restDensity = 2;
    u.epsilon = 1.4e-45f;
    // The two scales are inverses, 2^-18 and 2^18, so a value turned into fixed point and back
    // keeps its size.
    u.I_TO_F = 1.f / 262144;
    u.F_TO_I = 262144;
    u.dt = 0.15f;
    u.dt_inv = 1 / u.dt;
    // 0.15 * 0.15 / 2 = 0.01125.
    u.dtK = u.dt * u.dt / 2;
    return u;
}

// Eight columns by six rows, with x from -9 to 12 and y from -30 to -15, which starts the block
// clear of the box's walls.
std::vector<GPUParticle> Block() {
    std::vector<GPUParticle> block;
    for (int i = 0; i < 48; ++i) {
        fgVector2 p{-9 + 3 * float(i % 8), -30 + 3 * float(i / 8)};
        block.push_back({p, p, {0, 0}, 0, 0});
    }
    return block;
}

TEST(FluidGPUKernelsTest, TheGraphicsProcessorAndTheCpuStepTheFluidAlike) {
    std::string error;
    auto gpu = FluidGPUCompute::Create(ShaderSource(), 48, kMaxNeighbours, error);
    if (!gpu) GTEST_SKIP() << "no compute shaders here: " << error;
    // Runs the frames once with the neighbour table and once without. Both runs share the one gpu
    // object, so nothing left from the first may leak into the second.
    for (int useNeighbours : {1, 0}) {
        SCOPED_TRACE(useNeighbours);
        FluidGPUUniforms u = BlockUniforms(48);
        u.useNeighbours = useNeighbours;
        // Both sides start from equal copies and get the same uniforms, so any difference comes
        // from the stepping itself.
        std::vector<GPUParticle> onCpu = Block(), onGpu = Block();
        std::vector<GPUParticleNeighbour> neighbours(48 * kMaxNeighbours);
        for (int frame = 0; frame < 20; ++frame) {
            FluidGPUKernels::Frame(onCpu.data(), neighbours.data(), u, 2);
            gpu->Frame(onGpu.data(), u, 2);
        }
        float moved = 0;
        for (size_t i = 0; i < onCpu.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(onGpu[i].pos.x, onCpu[i].pos.x, 1e-3f);
            EXPECT_NEAR(onGpu[i].pos.y, onCpu[i].pos.y, 1e-3f);
            // Keeps the largest vertical travel of any particle. Without it, two sides that both
            // did nothing would still agree.
            moved = std::max(moved, std::abs(onCpu[i].pos.y - Block()[i].pos.y));
        }
        EXPECT_GT(moved, 10) << "the block fell and spread";
        // The box reaches 50 below the origin, and the collision radius of 1 keeps centres at -49
        // or higher.
        EXPECT_GE(onCpu[0].pos.y, -49 - 1e-4f) << "and stopped on the box's floor";
    }
}

TEST(FluidGPUKernelsTest, AKernelThatDoesNotCompileIsNamed) {
    std::string error;
    auto gpu = FluidGPUCompute::Create(ShaderSource() + "\nnot glsl", 4, 4, error);
    // An error that speaks of compute but names no kernel means the driver has no compute shaders,
    // which is not what this test is about.
    if (!gpu && error.find("compute") != std::string::npos && error.find("kernel") == std::string::npos)
        GTEST_SKIP() << error;
    EXPECT_FALSE(gpu);
    EXPECT_NE(error.find("kernel \"clearNeighbours\""), std::string::npos) << error;
}

TEST(FluidGPUKernelsTest, FixedPointSumsCannotOverflow) {
    FluidGPUUniforms u = BlockUniforms(1);
    // 1.5 * 262144 = 393216. Values out of range are held at 2^31 - 128, the largest float below
    // 2^31, because converting a larger one to a 32-bit int is undefined in C++.
    EXPECT_EQ(FluidGPUKernels::ToFixed(1.5f, u), 393216);
    EXPECT_EQ(FluidGPUKernels::ToFixed(-1e30f, u), -2147483520);
    EXPECT_EQ(FluidGPUKernels::ToFixed(1e30f, u), 2147483520);
}

class FluidGPUTest : public FluidWorldFixture {
protected:
    // Hides the base fixture's MakeFluid. Parameters and shader are set before the first step,
    // when the component starts. The camera shows 100 units above and below the origin, which sets
    // the floor the falling test expects.
    FluidGPU& MakeFluid(int capacity, bool withShader = false) {
        Object* eye = scene->CreateObject("Camera");
        eye->SetTag("MainCamera");
        eye->AddComponent<Camera>()->orthographicSize = 100;
        Object* o = scene->CreateObject("GpuFluid");
        auto* fluid = o->AddComponent<FluidGPU>();
        fluid->simulationPars.capacity = capacity;
        fluid->simulationPars.stepDt = 0.15f;
        fluid->simulationPars.h = 6;
        fluid->simulationPars.collisionR = 1;
        fluid->simulationPars.gravity = {0, -10};
        if (withShader) {
            std::string error;
            fluid->FluidShader = ByteAsset::Load("shaders/Fluid/FluidGPU.comp", error);
        }
        runner.Step();
        return *fluid;
    }
};

TEST_F(FluidGPUTest, ParticlesFillTheCapacityAndASlotQueuedTwiceIsRemovedOnce) {
    FluidGPU& fluid = MakeFluid(3);
    EXPECT_FALSE(fluid.UsesComputeShaders()) << "no shader asset: the CPU steps it";
    // The fourth particle finds the fluid full and is dropped, leaving -20, 0 and 20 in slots 0 to
    // 2.
    for (float x : {-20.f, 0.f, 20.f, 40.f})
        fluid.AddParticle({x, 0}, {0, 0}, 0);
    EXPECT_EQ(fluid.particlesCount, 3);
    fluid.RemoveParticle(0);
    // Removals wait for the step. Acting on both requests would leave one particle instead of two.
    fluid.RemoveParticle(0);
    runner.Step();
    ASSERT_EQ(fluid.particlesCount, 2);
    EXPECT_NEAR(fluid.particles[0].pos.x, 20, 1e-3f) << "the last particle took the removed slot";
    EXPECT_NEAR(fluid.particles[1].pos.x, 0, 1e-3f);
}

TEST_F(FluidGPUTest, ParticlesFallAndStayInsideTheViewOnEitherProcessor) {
    std::string error;
    // Asks the driver itself, so the expectation below holds on machines with and without compute
    // shaders.
    const bool driverHasCompute = ComputeDevice::Open(error) != nullptr;
    for (bool withShader : {false, true}) {
        SCOPED_TRACE(withShader);
        FluidGPU& fluid = MakeFluid(4, withShader);
        EXPECT_EQ(fluid.UsesComputeShaders(), withShader && driverHasCompute);
        fluid.AddParticle({0, 0}, {0, 0}, 0);
        runner.StepSeconds(1);
        ASSERT_EQ(fluid.particlesCount, 1);
        EXPECT_NEAR(fluid.particles[0].pos.y, -100 + fluid.simulationPars.collisionR, 1e-3f);
        // Destroys the scene, and the fluid reference with it. SetUp then builds a new world for
        // the next pass and for the fixture's final teardown.
        Engine::Reset();
        SetUp();
    }
}

TEST_F(FluidGPUTest, TurningTheFluidTurnsItsVelocitiesToo) {
    FluidGPU& fluid = MakeFluid(2);
    fluid.AddParticle({10, 0}, {1, 0}, 0);
    // No step runs after the turn, so the values below come from the rotation alone: a quarter
    // turn counterclockwise takes (10, 0) to (0, 10) and (1, 0) to (0, 1).
    fluid.RotateAllParticlesAroundPoint({0, 0, 0}, 90);
    EXPECT_NEAR(fluid.particles[0].pos.x, 0, 1e-5f);
    EXPECT_NEAR(fluid.particles[0].pos.y, 10, 1e-5f);
    EXPECT_NEAR(fluid.particles[0].velocity.x, 0, 1e-5f);
    EXPECT_NEAR(fluid.particles[0].velocity.y, 1, 1e-5f);
}

} // namespace
