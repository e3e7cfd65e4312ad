// The continuous liquid surface: the density splat behind it, the quad that thresholds it, and the
// plane that reads the positions directly.
#include "engine/render/MeshRenderer.h"
#include "fluid/FluidDistanceFieldRenderer.h"
#include "fluid/FluidQuad.h"
#include "fluid/FluidRenderer.h"
#include "tests/fluid/FluidDrawingFixture.h"

using namespace rb;
using rb::testing::FluidDrawingFixture;

namespace {

class FluidSurfaceTest : public FluidDrawingFixture {
protected:
    // A block of particles two units apart centred on `at`, close enough to be each other's
    // neighbours, in a world that holds them still.
    Fluid& Pool(Vec2 at, int side, int spare) {
        // `spare` leaves free slots for particles a test adds outside the block.
        FluidSimulationPars pars = QuietParameters(side * side + spare);
        pars.h = 6;
        Fluid& fluid = MakeFluid(pars);
        // For an even side the offsets are lopsided: side 8 gives -8 to 6, so a pool at (-40, 0)
        // spans x from -48 to -34 and its true middle is (-41, -1). The probes in the first test
        // aim there.
        for (int j = 0; j < side; ++j)
            for (int i = 0; i < side; ++i)
                fluid.AddParticle({at.x + 2.f * float(i - side / 2), at.y + 2.f * float(j - side / 2)},
                                  {0, 0}, 0, false);
        return fluid;
    }
    // The full-screen surface: a unit quad with the threshold material, its splat and its colour.
    FluidDistanceFieldRenderer& Surface(const Color& color) {
        Object* o = scene->CreateObject("Surface");
        // Kept inactive while it is put together, so the components wake with their materials,
        // radius and colour already in place.
        o->SetActive(false);
        auto* mesh = o->AddComponent<MeshRenderer>();
        mesh->vertices = {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}};
        mesh->uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        mesh->colors = {Color::White(), Color::White(), Color::White(), Color::White()};
        mesh->triangles = {0, 1, 2, 0, 2, 3};
        mesh->sharedMaterial = LoadMaterial("materials/FluidSurface");
        o->AddComponent<FluidQuad>()->color = color;
        auto* splat = o->AddComponent<FluidDistanceFieldRenderer>();
        splat->materialNoGPUI = LoadMaterial("materials/FluidSplat");
        splat->distanceFieldParticleRadius = 5;
        o->SetActive(true);
        return *splat;
    }
    // The density at world (x, y).
    static float DensityAt(const FluidDistanceFieldRenderer& splat, float x, float y) {
        // Maps world coordinates to 0 to 1 across the texture, with the world origin at its
        // centre. It takes no account of the camera, so it holds for a view centred on the origin.
        return TexelAt(splat.DistanceTexture(), (x + kWidth / 2.f) / kWidth, (y + kHeight / 2.f) / kHeight).r;
    }
};

TEST_F(FluidSurfaceTest, ThePoolIsOneBodyOfLiquidAndALoneDropIsLeftOut) {
    Fluid& fluid = Pool({-40, 0}, 8, 1);
    fluid.AddParticle({40, 60}, {0, 0}, 0, false); // no neighbours
    const Color liquid{0.2f, 0.5f, 1, 1};
    FluidDistanceFieldRenderer& splat = Surface(liquid);
    runner.Step(3);
    ASSERT_TRUE(splat.DistanceTexture());
    // Twice the 320 that a scale of 1 gives in a later test, so the default distanceFieldScale is
    // 2.
    EXPECT_EQ(splat.DistanceTexture()->Width(), 640);
    EXPECT_EQ(splat.DistanceTexture()->Height(), 1136);
    EXPECT_GT(DensityAt(splat, -41, -1), 0.3f) << "the splats add up inside the pool";
    // The last column stands at x = -34, so -33 lies just beyond it and gets splats from one side.
    EXPECT_GT(DensityAt(splat, -41, -1), DensityAt(splat, -33, -1)) << "and thin out at its edge";
    // Exactly zero, not merely small: the drop is skipped altogether, although its blob of radius
    // 5 would have covered this point.
    EXPECT_EQ(DensityAt(splat, 40, 60), 0) << "a particle with fewer than two neighbours";
    EXPECT_EQ(DensityAt(splat, 40, 0), 0);
    // The screen is checked as well as the density, because the quad turns the density into either
    // the liquid's colour or the background.
    const Color inside = ScreenAt(-41, -1), outside = ScreenAt(40, 0);
    EXPECT_NEAR(inside.b, 1, 0.05f);
    EXPECT_NEAR(inside.r, 0.2f, 0.05f);
    EXPECT_NEAR(outside.b, 0, 0.02f) << "the background shows around the liquid";
    EXPECT_NEAR(ScreenAt(40, 60).b, 0, 0.02f);
}

TEST_F(FluidSurfaceTest, WithoutAWorldTheSplatIsOnlyCleared) {
    Fluid& fluid = Pool({0, 0}, 6, 0);
    FluidDistanceFieldRenderer& splat = Surface(Color::White());
    runner.Step(2);
    ASSERT_GT(DensityAt(splat, 0, 0), 0.2f);
    // The texture still holds the last frame's density at this point. The splat must go on
    // clearing it with no world to draw, or the old pool would stay on screen.
    fluid.SetEnabled(false);
    runner.Step();
    EXPECT_EQ(DensityAt(splat, 0, 0), 0);
    EXPECT_EQ(ScreenAt(0, 0).g, 0);
}

TEST_F(FluidSurfaceTest, SettingsChangedAtRunTimeRebuildTheSplatAtTheNextFrame) {
    Pool({0, 0}, 4, 0);
    FluidDistanceFieldRenderer& splat = Surface(Color::White());
    runner.Step();
    EXPECT_EQ(splat.materialNoGPUI->MainTexture()->Width(), 8);
    // Both fields are changed after the splat has already built its textures, so the next frame
    // has to notice the new values and replace the blob and the target.
    splat.distanceFieldParticleTextureSize = 16;
    splat.distanceFieldScale = 1;
    runner.Step();
    EXPECT_EQ(splat.materialNoGPUI->MainTexture()->Width(), 16);
    EXPECT_EQ(splat.DistanceTexture()->Width(), 320);
}

TEST_F(FluidSurfaceTest, TheQuadCoversTheMainCamerasViewInTheLiquidColour) {
    // An off-centre camera shows that the quad follows it in x and y while keeping its own depth
    // of 5.
    camera->GetTransform().SetLocalPosition({30, -20, -10});
    Object* o = scene->CreateObject("Quad");
    o->GetTransform().SetLocalPosition({0, 0, 5});
    // No vertices are given, since the test looks at the transform and the property block alone.
    auto* mesh = o->AddComponent<MeshRenderer>();
    auto* quad = o->AddComponent<FluidQuad>();
    quad->color = Color{1, 0, 0, 1};
    runner.Step();
    EXPECT_EQ(o->GetTransform().Position(), (Vec3{30, -20, 5}));
    EXPECT_NEAR(o->GetTransform().LocalScale().x, kWidth, 1e-3f);
    EXPECT_NEAR(o->GetTransform().LocalScale().y, kHeight, 1e-3f);
    MaterialPropertyBlock block;
    // The colour travels in the renderer's property block, so it can differ between quads that
    // share a material.
    mesh->GetPropertyBlock(block);
    EXPECT_EQ(block.GetColor("_FluidColor"), quad->color);
}

TEST_F(FluidSurfaceTest, ThePlaneGetsTheLivePositionsAndCount) {
    Fluid& fluid = MakeFluid(QuietParameters(5));
    fluid.AddParticle({3, 4}, {0, 0}, 0, false);
    fluid.AddParticle({-7, 1}, {0, 0}, 0, false);
    Object* o = scene->CreateObject("Plane");
    o->AddComponent<MeshRenderer>()->sharedMaterial = LoadMaterial("materials/FluidPoints");
    auto* plane = o->AddComponent<FluidRenderer>();
    plane->fluid = &fluid;
    runner.Step();
    // The scale is a tenth of the view, in x and z, which suits a flat mesh ten units wide lying
    // in those axes.
    EXPECT_NEAR(o->GetTransform().LocalScale().x, kWidth / 10.f, 1e-3f);
    EXPECT_NEAR(o->GetTransform().LocalScale().z, kHeight / 10.f, 1e-3f);
    ASSERT_TRUE(plane->GetMaterial());
    const MaterialPropertyBlock& p = plane->GetMaterial()->Properties();
    EXPECT_EQ(p.GetInt("_ParticlesCount"), 2);
    // The array keeps the length of the world's slots and _ParticlesCount says how many entries
    // are live, so here 2 of the 5 count.
    ASSERT_EQ(p.GetVectorArray("_Points").size(), 5u) << "one per slot";
    EXPECT_EQ(p.GetVectorArray("_Points")[1], (Vec4{-7, 1, 0, 0}));
    EXPECT_EQ(plane->points.size(), 5u);
    EXPECT_FALSE(o->GetComponent<MeshRenderer>()->sharedMaterial->Properties().HasProperty("_Points"))
        << "the shared material is left alone";
}

} // namespace
