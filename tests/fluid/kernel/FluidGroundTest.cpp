#include "FluidTestScene.h"
#include "fluid/kernel/FluidPlugin.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

namespace {

// RGBA pixels, the bottom row first, from rows of '#' (solid) and '.' (empty) written top row first.
std::vector<uint8_t> Image(const std::vector<const char*>& rows) {
    const size_t width = std::strlen(rows[0]);
    std::vector<uint8_t> pixels(width * rows.size() * 4, 0);
    for (size_t row = 0; row < rows.size(); ++row)
        for (size_t x = 0; x < width; ++x)
            pixels[((rows.size() - 1 - row) * width + x) * 4 + 3] = rows[row][x] == '#' ? 255 : 0;
    return pixels;
}

// Solid below y = 3.608 (where the alpha between rows 3 and 4 crosses the threshold of 100).
const std::vector<const char*> lowerHalf = {"........", "........", "........", "........",
                                            "########", "########", "########", "########"};
constexpr float contourY = 3 + 155.0f / 255.0f;

class FluidGroundTest : public ::testing::Test {
protected:
    FluidGroundTest() : scene(16) { scene.pars.r = 0.25f; }
    ~FluidGroundTest() override { FluidPlugin::FluidResetGround(); }

    void Build(const std::vector<uint8_t>& pixels, int w, int h, fgVector2 worldOffset = {0, 0},
               fgVector2 textureOffset = {0, 0}, float scale = 1) {
        FluidPlugin::FluidInitGround(w, h, pixels.data(), 0.5f, worldOffset, textureOffset, scale, 0, 100);
    }

    fgVector2 After(float x, float y, float rotation = 0) {
        scene.particlesCount = 0;
        scene.Add(x, y);
        FluidPlugin::FluidStepAfterCollisions(scene.particles.data(), 1, &scene.pars, 0.075f, rotation);
        EXPECT_EQ(scene.particles[0].prevPos.x, x); // only pos moves, so the push shows as velocity
        EXPECT_EQ(scene.particles[0].prevPos.y, y);
        return scene.particles[0].pos;
    }

    FluidTestScene scene;
};

} // namespace

TEST_F(FluidGroundTest, WithoutAGroundThePassChangesNothing) {
    scene.AddBlock(3, 3, 0, 0, 1, 4);
    const std::vector<FluidParticle> before = scene.particles;
    FluidPlugin::FluidStepAfterCollisions(scene.particles.data(), scene.particlesCount, &scene.pars, 0.075f,
                                          0);
    EXPECT_EQ(std::memcmp(before.data(), scene.particles.data(), sizeof(FluidParticle) * before.size()), 0);

    Build(Image(lowerHalf), 8, 8);
    FluidPlugin::FluidResetGround();
    EXPECT_EQ(After(2.5f, 1.5f).y, 1.5f);
}

TEST_F(FluidGroundTest, ParticlesArePushedOutOfSolidAndOffTheContour) {
    Build(Image(lowerHalf), 8, 8);
    struct Case {
        const char* name;
        float y;
        float expectedY;
    };
    const Case cases[] = {
        {"deep in the solid: out to the contour and fluidR beyond", 1.5f, contourY + 0.5f},
        {"behind the contour in a boundary cell: out to r", 3.3f, contourY + 0.25f},
        {"in front, closer than r: out to r", contourY + 0.1f, contourY + 0.25f},
        {"in front, farther than r: stays", contourY + 0.35f, contourY + 0.35f},
        {"in an empty cell: stays", 5.5f, 5.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fgVector2 pos = After(2.5f, c.y);
        EXPECT_NEAR(pos.x, 2.5f, 1e-5f);
        EXPECT_NEAR(pos.y, c.expectedY, 1e-4f);
    }
    EXPECT_EQ(After(-5, 1.5f).y, 1.5f); // outside the image
}

TEST_F(FluidGroundTest, WorldPositionsMapThroughOffsetsScaleAndRotation) {
    Build(Image(lowerHalf), 8, 8, {10, 0}, {1, 1}, 2);
    // (-8.75, 0.25) maps to ground (3.5, 1.5), comes out at ground y = contour + fluidR * scale.
    fgVector2 pos = After(-8.75f, 0.25f);
    EXPECT_NEAR(pos.x, -8.75f, 1e-4f);
    EXPECT_NEAR(pos.y, (contourY + 1 - 1) / 2, 1e-4f);

    Build(Image(lowerHalf), 8, 8);
    // Turned half a turn, world (-2.5, -1.5) lies at ground (2.5, 1.5) and is pushed to world -y.
    pos = After(-2.5f, -1.5f, std::numbers::pi_v<float>);
    EXPECT_NEAR(pos.x, -2.5f, 1e-4f);
    EXPECT_NEAR(pos.y, -(contourY + 0.5f), 1e-4f);
}

TEST_F(FluidGroundTest, ASaddleKeepsItsEmptyPocketsOpen) {
    // Solid bottom-left and top-right pixels; the centre is solid, the other two corners are pockets.
    Build(Image({".#", "#."}), 2, 2);
    scene.pars.r = 0.05f;
    const fgVector2 inPocket = After(0.9f, 0.1f);
    EXPECT_EQ(inPocket.x, 0.9f);
    EXPECT_EQ(inPocket.y, 0.1f);
    const fgVector2 fromCentre = After(0.5f, 0.5f);
    const float beyondContour =
        (fromCentre.x - fromCentre.y - 155.0f / 255.0f) / std::numbers::sqrt2_v<float>;
    EXPECT_NEAR(std::abs(beyondContour), 0.05f, 1e-4f);
}
