/*
 * Runs three fixed scenes for a set number of frames and compares the final positions with stored
 * float bits. Two scenes go through the test scene's own StepFrame, the third through the kernel's
 * single whole-frame call. Start positions, links, parameters and frame counts all feed the
 * result, so touching one of them means the stored words no longer apply. A failing comparison
 * prints the present words next to the expected ones.
 */
#include "FluidTestScene.h"
#include "fluid/kernel/FluidPlugin.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// Small scenes pinned to stored results, bit for bit. Every particle starts at its own key (distance
// from the far corner), so the order of the sort, and with it the pair order, is fixed by the data.
namespace {

// Takes the bits of the floats and not their values, so 0 and -0 differ and a change in the last
// bit shows. The words run x, y by slot, so 12 particles need 24 pinned words.
std::vector<uint32_t> PositionBits(const FluidTestScene& scene) {
    std::vector<uint32_t> bits;
    for (int s = 0; s < scene.particlesCount; ++s) {
        bits.push_back(std::bit_cast<uint32_t>(scene.particles[s].pos.x));
        bits.push_back(std::bit_cast<uint32_t>(scene.particles[s].pos.y));
    }
    return bits;
}

// Prints the words in the form of the pinned lists, so they can be pasted there when a change of
// results is intended. One entry is 12 characters plus the terminator, which fits the 16 of the
// buffer.
std::string Listing(const std::vector<uint32_t>& bits) {
    std::string text;
    char word[16];
    for (uint32_t b : bits) {
        std::snprintf(word, sizeof word, "0x%08x, ", b);
        text += word;
    }
    return text;
}

void ExpectPinned(const FluidTestScene& scene, const std::vector<uint32_t>& pinned) {
    EXPECT_EQ(PositionBits(scene), pinned) << "now: " << Listing(PositionBits(scene));
}

} // namespace

TEST(FluidGolden, DropletSettlingOnAFloor) {
    FluidTestScene scene(12);
    const float start[12][2] = {{0, 20},       {3.1f, 20.4f}, {6.3f, 19.7f}, {-2.9f, 23.2f},
                                {1.4f, 23.9f}, {4.6f, 23.1f}, {8, 22.5f},    {-1.2f, 26.6f},
                                {2.7f, 27.3f}, {5.8f, 26.2f}, {0.5f, 30.1f}, {3.9f, 31}};
    for (const auto& p : start)
        scene.Add(p[0], p[1]);
    for (int frame = 0; frame < 30; ++frame) {
        scene.StepFrame();
        // The bottom of the box, y = 0, is the floor. Clamped positions are what the next step
        // starts from, so the clamp is part of the pinned result and has to stay inside the loop.
        scene.ClampToBox(-100, 0, 100, 1000);
    }
    ExpectPinned(scene, {0x4173b8e7, 0x3f8611ca, 0x419a79a1, 0x00000000, 0xc124fa34, 0x00000000,
                         0x41918761, 0x3f9bb231, 0xc1574209, 0x3e38fdbe, 0x41929bd7, 0x00000000,
                         0xc1275a1d, 0x3ee87b0a, 0xc1461674, 0x00000000, 0x417f8d65, 0x00000000,
                         0xc1129716, 0x00000000, 0x416f58f6, 0x00000000, 0xc1606195, 0x00000000});
}

TEST(FluidGolden, SpringChainSwingingUnderSideGravity) {
    FluidTestScene scene(8);
    scene.pars.gravity = {30, -60};
    scene.pars.viscocityA = 0.4f;
    scene.pars.viscocityB = 0.2f;
    // The gaps in x grow along the chain, from 4.6 between the first two to 5.8 between the last
    // two, so the links do not all start at the same length.
    for (int i = 0; i < 8; ++i)
        scene.Add(i * 4.5f + 0.1f * i * i, 50 - 0.7f * i);
    for (int i = 0; i + 1 < 8; ++i)
        scene.Link(i, i + 1);
    scene.Link(0, 2);
    // A spring with such an end does not act, so the link from 6 to 7 exists but leaves particle 7
    // loose.
    scene.particles[7].noSpring = 1;
    for (int frame = 0; frame < 25; ++frame)
        scene.StepFrame();
    ExpectPinned(scene, {0x4316c948, 0xc360f117, 0x431a5981, 0xc35e8b1d, 0x431ce529, 0xc36043a5, 0x4318b7fa,
                         0xc35e3104, 0x43187ad3, 0xc36298d4, 0x43172827, 0xc35f25e6, 0x431bf94c, 0xc3610cfb,
                         0x431a25c4, 0xc362472f});
}

TEST(FluidGolden, WholeFrameInsideTheKernel) {
    FluidTestScene scene(10);
    // Four to a row, with the integer division picking the row: i = 5 is column 1 of row 1 and
    // starts at x = 3.3 + 1 = 4.3, y = 3.1 + 5 = 8.1. The 0.2 * i keeps the columns from lining
    // up.
    for (int i = 0; i < 10; ++i)
        scene.Add(static_cast<float>(i % 4) * 3.3f + 0.2f * i, static_cast<float>(i / 4) * 3.1f + 5);
    scene.particles[9].freezed = 1;
    for (int frame = 0; frame < 20; ++frame) {
        // One call takes the whole 0.15, so the box acts once per frame and not between the
        // kernel's own iterations.
        FluidPlugin::FluidFullStep2Iterations(scene.particles.data(), scene.particlesCount,
                                              scene.pairs.data(), static_cast<int>(scene.pairs.size()),
                                              &scene.pars, 0.15f, 0);
        scene.ClampToBox(-100, 0, 100, 1000);
    }
    ExpectPinned(scene, {0xbe44909c, 0x00000000, 0x4072f999, 0x00000000, 0x40a996d8, 0x00000000, 0x412d4a71,
                         0x00000000, 0x3efecae7, 0x00000000, 0x40d9f8b8, 0x00000000, 0x4121dd18, 0x00000000,
                         0x4107e4e5, 0x00000000, 0x4007b619, 0x00000000, 0x47d4e400, 0x47d4e328});
}
