/*
 * Checks the renderer that draws a square for each live particle of a world, coloured and sized by
 * a skin that several renderers may share. The tests step the runner and then read vertices,
 * colours and uvs from the mesh, four entries to a slot. Because the scale lives in the skin,
 * hiding through one renderer shrinks the others too, and a newly started one sets it back to full
 * size.
 */
#include "fluid/FluidSpritesRenderer.h"

#include "engine/render/MeshRenderer.h"
#include "fluid/QuadsMesh.h"
#include "fluid/Skin.h"
#include "tests/fluid/FluidWorldFixture.h"

using namespace rb;
using rb::testing::FluidWorldFixture;

namespace {

class FluidSpritesRendererTest : public FluidWorldFixture {
protected:
    // Three particles in a world of four slots, drawn by a renderer with the given skin.
    FluidSpritesRenderer& Look(std::shared_ptr<Skin> skin, std::vector<Color> colors,
                               const std::string& name = "Look") {
        // The world is made on the first call and reused after that, so several looks in one test
        // draw the same particles.
        if (!fluid) {
            fluid = &MakeFluid(QuietParameters(4));
            fluid->AddParticle({10, 20}, {0, 0}, 0, false);
            fluid->AddParticle({-10, 0}, {0, 0}, 0, false);
            fluid->AddParticle({30, 0}, {0, 0}, 0, false);
        }
        Object* look = scene->CreateObject(name);
        look->AddComponent<MeshRenderer>();
        auto* sprites = look->AddComponent<FluidSpritesRenderer>();
        sprites->skin = std::move(skin);
        sprites->colors = std::move(colors);
        return *sprites;
    }
    // Dereferences the mesh without a check; the tests call it after a step.
    static const Mesh& MeshOf(const FluidSpritesRenderer& r) { return *r.GetComponent<MeshRenderer>()->mesh; }
    Fluid* fluid = nullptr;
};

const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1}, green{0, 1, 0, 1};

TEST_F(FluidSpritesRendererTest, ASquarePerLiveParticleInTheRenderersPaletteOrTheSkins) {
    auto skin = std::make_shared<Skin>();
    skin->spriteColors = {green};
    skin->particleRadius = 3;
    FluidSpritesRenderer& own = Look(skin, {red, blue}, "Own");
    FluidSpritesRenderer& skins = Look(skin, {}, "Skins");
    runner.Step();
    const Mesh& mesh = MeshOf(own);
    // Four slots of four vertices, counting the slot that has no particle.
    ASSERT_EQ(mesh.Positions().size(), 16u);
    const Vec3 centre = (mesh.Positions()[0] + mesh.Positions()[2]) * 0.5f;
    EXPECT_NEAR(centre.x, fluid->particles()[0].pos.x, 1e-4f);
    EXPECT_NEAR(mesh.Positions()[2].x - mesh.Positions()[0].x, 6, 1e-4f);
    // The palette repeats by slot: with two colours, slot 1 is blue and slot 2 is red again.
    // Vertex 4 starts slot 1 and vertex 8 starts slot 2.
    EXPECT_EQ(mesh.Colors()[4], blue);
    EXPECT_EQ(mesh.Colors()[8], red);
    for (int v = 12; v < 16; ++v)
        EXPECT_EQ(mesh.Positions()[size_t(v)], Vec3()) << "the empty slot draws nothing";
    EXPECT_EQ(MeshOf(skins).Colors()[4], green);
    EXPECT_EQ(MeshOf(skins).Uvs()[6], Vec2(1, 1)) << "one sprite in the atlas: no atlas cells";

    // Four sprites make a two by two atlas. Uv 6 is the upper right corner of slot 1 and uv 10
    // that of slot 2, so (1, 0.5) is the top of the lower right cell.
    own.spritesInAtlas = 4;
    runner.Step();
    EXPECT_EQ(MeshOf(own).Uvs()[6], Vec2(1, 1)) << "particle 1 takes the top-right cell";
    EXPECT_EQ(MeshOf(own).Uvs()[10], Vec2(1, 0.5f)) << "particle 2 the bottom-right one";
}

TEST_F(FluidSpritesRendererTest, WithoutASkinTheDefaultLookIsDrawn) {
    FluidSpritesRenderer& look = Look(nullptr, {});
    runner.Step();
    const Mesh& mesh = MeshOf(look);
    EXPECT_NEAR(mesh.Positions()[2].x - mesh.Positions()[0].x, 4, 1e-4f);
    EXPECT_EQ(mesh.Colors()[0], Color::White()) << "no palette anywhere leaves the squares white";
}

// Every renderer sharing the skin shrinks, a step per frame, to just above nothing.
TEST_F(FluidSpritesRendererTest, HidingShrinksTheSharedSkinFrameByFrame) {
    auto skin = std::make_shared<Skin>();
    FluidSpritesRenderer& first = Look(skin, {});
    FluidSpritesRenderer& second = Look(skin, {}, "Second");
    runner.Step();
    // The animation begins at full size whatever the scale was, so this 0.3 must not show in the
    // first recorded value.
    skin->particleScale = 0.3f;
    first.HideWithAnimation(0.11f);
    std::vector<float> scales;
    for (int frame = 0; frame < 9; ++frame) {
        runner.Step();
        scales.push_back(skin->particleScale);
    }
    const float dt = HeadlessRunner::kFrameTime;
    // At 60 frames a second, 0.11 s is 6.6 frames. Frame 6 sets 1 - 6 / 6.6 = 0.09; by frame 7 the
    // elapsed 0.117 s is past the duration, so the scale stays at 0.09 and does not reach 0.
    for (int k = 0; k < 7; ++k)
        EXPECT_NEAR(scales[size_t(k)], 1 - k * dt / 0.11f, 1e-4f) << k;
    EXPECT_EQ(scales[8], scales[6]) << "done once the elapsed time passes the duration";
    EXPECT_GT(scales[8], 0);
    const Mesh& mesh = MeshOf(second);
    EXPECT_NEAR(mesh.Positions()[2].x - mesh.Positions()[0].x, 4 * scales[8], 1e-4f);

    first.HideWithAnimation(0);
    runner.Step();
    EXPECT_EQ(skin->particleScale, 0) << "no time to shrink in: gone at once";

    Look(skin, {}, "Third");
    runner.Step();
    EXPECT_EQ(skin->particleScale, 1) << "a renderer's start resets the shared scale";
}

TEST_F(FluidSpritesRendererTest, ASkinAskingForOneColourGetsOneEntryPerLevel) {
    auto skin = std::make_shared<Skin>();
    skin->spriteColors = {red, blue};
    FluidSpritesRenderer& look = Look(skin, {});
    runner.Step();
    // Until the skin asks for one colour the renderer reports a clear one. The pick is made in
    // OnNewLevelLoaded, so setting the flag alone is not what the test relies on.
    EXPECT_EQ(look.RandomColor(), Color::Clear());
    skin->useOneRandomColor = true;
    look.OnNewLevelLoaded();
    EXPECT_TRUE(look.RandomColor() == red || look.RandomColor() == blue);
}

} // namespace
