#include "FluidTestScene.h"
#include "fluid/kernel/FluidNeighbourGrid.h"
#include "fluid/kernel/FluidPlugin.h"

#include <cstring>
#include <gtest/gtest.h>

// 16-bit slot numbers bound every grid, so a world can hand the kernel more particles than it has room for.
TEST(FluidGridLimits, ParticlesPastTheGridTakeNoPartAndAreNotWrittenPast) {
    constexpr int slots = FluidNeighbourGrid::maxSlots;
    constexpr int extra = 8;
    FluidSimulationPars pars = FluidTestScene::DefaultPars();
    FluidPlugin::FluidInit(slots + extra, &pars);

    std::vector<FluidParticle> particles(slots + extra);
    for (int s = 0; s < slots + extra; ++s) {
        FluidParticle& p = particles[s];
        p.index = static_cast<uint16_t>(s);
        p.gravityK = 1;
        // 20 apart on a 256-wide lattice: nothing pairs, but the extra ones sit right beside slot 0.
        const float x =
            s < slots ? static_cast<float>(s % 256) * 20 : 1.0f + static_cast<float>(s - slots) * 0.1f;
        const float y = s < slots ? static_cast<float>(s / 256) * 20 : 0.0f;
        p.pos = p.prevPos = {x, y};
        p.neighboursCount = 77;
    }
    std::vector<FluidPair> pairs(64);
    EXPECT_EQ(FluidPlugin::FluidUpdateNeighbours(particles.data(), slots + extra, pairs.data(), 64, &pars),
              0);
    EXPECT_EQ(particles[0].neighboursCount, 0);
    EXPECT_EQ(particles[slots].neighboursCount, 0);

    const FluidParticle beyond = particles[slots + 1];
    FluidPlugin::FluidStepBeforeCollisions(particles.data(), slots + extra, &pars, nullptr, 0, 0.075f);
    EXPECT_LT(particles[0].pos.y, 0); // stepped
    EXPECT_LT(particles[slots - 1].pos.y, 255 * 20.0f);
    EXPECT_EQ(std::memcmp(&particles[slots + 1], &beyond, sizeof beyond), 0); // left as it was
}
