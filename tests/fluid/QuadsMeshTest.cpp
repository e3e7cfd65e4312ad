/*
 * Fills quad meshes from hand-made worlds and point lists, then reads back corners, colours and
 * texture coordinates. Quad k starts at vertex 4k and its corners run left-bottom, left-top,
 * right-top, right-bottom; a quad that draws nothing has them all at the origin. The Update fills
 * start at the first quad and put particle i in quad i. The Add fills append behind what is there,
 * so they need a Clear before the first one, and HideRest when fewer quads are used than last
 * time.
 */
#include "fluid/QuadsMesh.h"

#include "engine/render/Mesh.h"
#include "engine/time/Time.h"
#include "fluid/BB.h"
#include "fluid/Skin.h"
#include "tests/fluid/FluidWorldFixture.h"

#include <cmath>

using namespace rb;
using rb::testing::FluidWorldFixture;

namespace {

class QuadsMeshTest : public FluidWorldFixture {
protected:
    // A world that is never stepped, so the neighbour counts written here stay.
    Fluid& World(const std::vector<Vec2>& positions, int capacity, const std::vector<int>& neighbours = {}) {
        Fluid& fluid = MakeFluid(QuietParameters(capacity));
        for (size_t i = 0; i < positions.size(); ++i) {
            fluid.AddParticle(positions[i], {0, 0}, 0, false);
            // Particles past the end of the list keep the count AddParticle gave them.
            if (i < neighbours.size()) fluid.particles()[i].neighboursCount = uint16_t(neighbours[i]);
        }
        return fluid;
    }
    static const Vec3* Quad(const QuadsMesh& quads, int k) {
        return &quads.GetMesh()->Positions()[size_t(4 * k)];
    }
    static Vec2 Centre(const QuadsMesh& quads, int k) {
        return ((Quad(quads, k)[0] + Quad(quads, k)[2]) * 0.5f).XY();
    }
    static float HalfWidth(const QuadsMesh& quads, int k) {
        // Taken from opposite corners, so it is the half width only while the quad is not turned;
        // a turned one can even give a negative value.
        return (Quad(quads, k)[2].x - Quad(quads, k)[0].x) / 2;
    }
    static float HalfHeight(const QuadsMesh& quads, int k) {
        return (Quad(quads, k)[2].y - Quad(quads, k)[0].y) / 2;
    }
    static bool Hidden(const QuadsMesh& quads, int k) {
        for (int c = 0; c < 4; ++c)
            if (Quad(quads, k)[c].x != 0 || Quad(quads, k)[c].y != 0) return false;
        return true;
    }
};

TEST(QuadsMeshLayoutTest, QuadsAreLaidOutOnceWhiteAtTheOrigin) {
    QuadsMesh quads(6, 0);
    const Mesh& mesh = *quads.GetMesh();
    ASSERT_EQ(mesh.Positions().size(), 24u);
    ASSERT_EQ(mesh.Indices().size(), 36u);
    EXPECT_EQ(std::vector<uint32_t>(mesh.Indices().begin() + 6, mesh.Indices().begin() + 12),
              (std::vector<uint32_t>{4, 5, 6, 4, 6, 7}));
    EXPECT_EQ(std::vector<Vec2>(mesh.Uvs().begin() + 4, mesh.Uvs().begin() + 8),
              (std::vector<Vec2>{{0, 0}, {0, 1}, {1, 1}, {1, 0}}));
    EXPECT_EQ(mesh.Colors()[23], Color::White());
    EXPECT_EQ(mesh.Positions()[23], Vec3());

    quads.UpdateAlpha(0.25f);
    EXPECT_EQ(mesh.Colors()[7].a, 0.25f);
    // The empty list must not break the call. The single colour then has to reach quad 2, whose
    // vertices are 8 to 11, so the list repeats over the quads.
    quads.UpdateColorsPlusNeighbours({});
    quads.UpdateColorsPlusNeighbours({Color(1, 0, 0, 1)});
    EXPECT_EQ(mesh.Colors()[9], Color(1, 0, 0, 1));

    EXPECT_EQ(BB(0, 0, 2, 4).GetCenter(), Vec2(2, 1));
    EXPECT_TRUE(BB(0, 0, 1, 1).Intersects(BB(1, 1, 2, 2))) << "touching boxes overlap";
    EXPECT_FALSE(BB(0, 0, 1, 1).Intersects(BB(1.1f, 0, 1, 2)));
}

// Which particles the skin fill draws, and how big.
TEST_F(QuadsMeshTest, TheSkinFillSizesAndFiltersParticles) {
    struct Case {
        const char* what;
        int minNeighbours;
        int drawEachParticle;
        bool animateScale;
        // Divides the neighbour count when sizes are animated: four neighbours give 2 * 4 / 2 = 4,
        // one gives 2 * 1 / 2 = 1, none gives 0. A divisor of 0 leaves the half size at 2.
        float neigboursCountRadiusK;
        std::vector<float> halfSizes; // per particle; 0: nothing drawn
    };
    // Particles have 0, 1, 4 and 4 neighbours.
    const Case cases[] = {
        {"defaults", 0, 1, false, 0, {2, 2, 2, 2}},
        {"every third", 0, 3, false, 0, {2, 0, 0, 2}},
        {"a draw step of 0 draws all", 0, 0, false, 0, {2, 2, 2, 2}},
        {"too few neighbours", 2, 1, false, 0, {0, 0, 2, 2}},
        {"sized by neighbours", 0, 1, true, 2, {0, 1, 4, 4}},
        {"no neighbour divisor keeps the size", 0, 1, true, 0, {2, 2, 2, 2}},
    };
    Fluid& fluid = World({{0, 0}, {10, 0}, {20, 5}, {30, -5}}, 6, {0, 1, 4, 4});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QuadsMesh quads(6, c.minNeighbours);
        Skin skin;
        skin.drawEachParticle = c.drawEachParticle;
        skin.animateScale = c.animateScale;
        skin.neigboursCountRadiusK = c.neigboursCountRadiusK;
        quads.UpdateMeshWithFluid(fluid, skin);
        // Skipped particles leave their quad empty instead of moving later ones up. With a draw
        // step of 3, quads 0 and 3 are filled, and quad 3 still shows particle 3.
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            if (c.halfSizes[size_t(i)] == 0) {
                EXPECT_EQ(HalfWidth(quads, i), 0);
                continue;
            }
            EXPECT_EQ(Centre(quads, i), Pos(fluid, i));
            EXPECT_FLOAT_EQ(HalfWidth(quads, i), c.halfSizes[size_t(i)]);
            EXPECT_FLOAT_EQ(HalfHeight(quads, i), c.halfSizes[size_t(i)]);
        }
        EXPECT_TRUE(Hidden(quads, 4) && Hidden(quads, 5)) << "slots past the live count";
    }
}

TEST_F(QuadsMeshTest, AFluidLargerThanTheMeshFillsOnlyTheMesh) {
    Fluid& fluid = World({{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}, 8);
    QuadsMesh quads(3, 0);
    Skin skin;
    // Five particles meet three quads, so these fills have to stop at the end of the mesh and not
    // at the particle count.
    quads.UpdateMeshWithColors(fluid, skin, {Color(1, 0, 0, 1)});
    quads.UpdateMeshUVs(fluid, 4);
    quads.UpdateMeshWithFluid(fluid, 1, {0, 0}, Quat::Identity(), {1, 1}, {1, 1});
    EXPECT_EQ(quads.GetMesh()->Positions().size(), 12u);
    EXPECT_EQ(Centre(quads, 2), Vec2(3, 3));

    Fluid& empty = World({}, 3, {});
    // The mesh still holds three drawn quads here, so an empty world has to hide them, not just
    // write nothing.
    quads.UpdateMeshWithFluid(empty, skin);
    for (int k = 0; k < 3; ++k)
        EXPECT_TRUE(Hidden(quads, k)) << k;
}

TEST_F(QuadsMeshTest, TheMaskFillOffsetsTurnsAndScales) {
    Fluid& fluid = World({{1, 0}, {3, 4}}, 2, {0, 0});
    QuadsMesh quads(2, 0);
    // (1, 0) + (1, 0) turned by minus 90 degrees is (0, -2); scaled by (2, 1) it stays (0, -2).
    quads.UpdateMeshWithFluid(fluid, 2, {1, 0}, Quat::Euler(0, 0, 90), {2, 1}, {1, 0.5f});
    // The second particle goes from (3, 4) to (4, 4), turns to (4, -4) and is scaled to (8, -4).
    // The turn must come before the scale: the other way round, the first particle would land at
    // (0, -4). Only centres are turned, so the half sizes stay 2 * 1 and 2 * 0.5.
    EXPECT_NEAR(Centre(quads, 0).x, 0, 1e-5f);
    EXPECT_NEAR(Centre(quads, 0).y, -2, 1e-5f);
    EXPECT_FLOAT_EQ(HalfWidth(quads, 0), 2);
    EXPECT_FLOAT_EQ(HalfHeight(quads, 0), 1);
    EXPECT_NEAR(Centre(quads, 1).x, 8, 1e-5f);
    EXPECT_NEAR(Centre(quads, 1).y, -4, 1e-5f);
}

TEST_F(QuadsMeshTest, TheAccumulatingFillPacksWorldsOneAfterAnother) {
    std::vector<Vec2> ten, twenty;
    for (int i = 0; i < 10; ++i)
        ten.push_back({float(i), 0});
    for (int i = 0; i < 20; ++i)
        twenty.push_back({float(i), 50});
    Fluid& a = World(ten, 10);
    Fluid& b = World(twenty, 20);
    QuadsMesh quads(40, 0);
    quads.Clear();
    quads.AddFluidToMesh(a, 1, false);
    quads.AddFluidToMesh(b, 1, false);
    // The first world takes quads 0 to 9, so the second begins at quad 10 and its last particle, x
    // = 19, is in quad 29.
    EXPECT_EQ(Centre(quads, 9), Vec2(9, 0));
    EXPECT_EQ(Centre(quads, 10), Vec2(0, 50));
    EXPECT_EQ(Centre(quads, 29), Vec2(19, 50));
    for (int k = 30; k < 40; ++k)
        EXPECT_TRUE(Hidden(quads, k)) << k;

    QuadsMesh small(15, 0); // the second world runs past the end: nothing past the last quad
    small.Clear();
    small.AddFluidToMesh(a, 1, true);
    small.AddFluidToMesh(b, 1, true);
    // Quad 14 holds the second world's fifth particle. The last argument asks for pair midpoints
    // too, but these worlds were never stepped, so none come between.
    EXPECT_EQ(Centre(small, 14), Vec2(4, 50));
}

TEST_F(QuadsMeshTest, TheAppendingMaskFillPacksEveryEnabledWorld) {
    Fluid& first = World({{1, 0}, {2, 0}}, 2);
    Fluid& second = World({{10, 0}, {20, 0}, {30, 0}}, 3);
    QuadsMesh quads(6, 0);
    const auto fill = [&](QuadsMesh& mesh) {
        mesh.Clear();
        for (const Fluid* fluid : {&first, &second})
            mesh.AddFluidToMask(*fluid, 1, {-1, 0}, Quat::Identity(), {2, 2}, {1, 1});
    };
    fill(quads);
    // Each centre is the offset position times the scale: (2 - 1) * 2 = 2, (10 - 1) * 2 = 18 and
    // (30 - 1) * 2 = 58.
    EXPECT_EQ(Centre(quads, 1), Vec2(2, 0)) << "the first world is not dropped";
    EXPECT_EQ(Centre(quads, 2), Vec2(18, 0)) << "the second world follows it";
    EXPECT_EQ(Centre(quads, 4), Vec2(58, 0));
    EXPECT_TRUE(Hidden(quads, 5));

    QuadsMesh small(4, 0); // more particles than the mask holds: the first ones, nothing past the end
    fill(small);
    EXPECT_EQ(Centre(small, 3), Vec2(38, 0));

    quads.Clear(); // nothing appended this time: last frame's quads must not stay
    quads.HideRest();
    for (int k = 0; k < 6; ++k)
        EXPECT_TRUE(Hidden(quads, k)) << k;
}

TEST_F(QuadsMeshTest, PairMidpointsAreDrawnUpToTheSmoothingRadius) {
    FluidSimulationPars pars = QuietParameters(2);
    Fluid& fluid = MakeFluid(pars);
    fluid.AddParticle({0, 0}, {0, 0}, 0, false);
    fluid.AddParticle({0.5f, 0}, {0, 0}, 0, false);
    runner.Step(); // the kernel pairs them
    ASSERT_EQ(fluid.pairsCount, 1);
    struct Case {
        float apart;
        bool drawn;
    };
    for (const Case& c : {Case{0.5f, true}, Case{1, true}, Case{1.01f, false}}) {
        SCOPED_TRACE(c.apart);
        // The pair stays listed from the step while its particles are moved by hand, so the
        // distance has to be checked when drawing. Exactly 1 still counts; 1.01 does not.
        fluid.particles()[0].pos = {0, 0};
        fluid.particles()[1].pos = {c.apart, 0};
        QuadsMesh quads(4, 0);
        quads.Clear();
        quads.AddFluidToMesh(fluid, 1, true);
        EXPECT_FALSE(Hidden(quads, 0));
        // Quads 0 and 1 belong to the particles, so the midpoint comes in quad 2.
        EXPECT_EQ(Hidden(quads, 2), !c.drawn);
        if (c.drawn) {
            EXPECT_EQ(Centre(quads, 2), Vec2(c.apart / 2, 0));
        }
        EXPECT_TRUE(Hidden(quads, 3));
    }
    fluid.particlesCount = 1; // a pair that outlived its second particle is not drawn
    QuadsMesh shrunk(3, 0);
    shrunk.Clear();
    shrunk.AddFluidToMesh(fluid, 1, true);
    EXPECT_TRUE(Hidden(shrunk, 1));
    fluid.particlesCount = 2;
    QuadsMesh picky(4, 2); // neither particle has the two neighbours asked for
    picky.Clear();
    picky.AddFluidToMesh(fluid, 1, true);
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(Hidden(picky, k)) << k;
}

TEST_F(QuadsMeshTest, ThePointFillDrawsTheFirstPointsThatFitAndSpinsWithTheSkin) {
    QuadsMesh quads(2000, 0);
    Skin skin;
    std::vector<Vec3> points;
    for (int i = 0; i < 2001; ++i)
        points.push_back({float(i), 1, 0});
    quads.UpdateMeshWithPoints(points, skin);
    EXPECT_EQ(quads.GetMesh()->Positions().size(), 8000u);
    EXPECT_EQ(Centre(quads, 1999), Vec2(1999, 1));
    quads.UpdateMeshWithPoints({}, skin);
    for (int k : {0, 1000, 1999})
        EXPECT_TRUE(Hidden(quads, k)) << k;

    // The angle is the speed times the time since start, so time has to have moved on before it is
    // used as a divisor below.
    runner.StepSeconds(0.5f);
    skin.animateRotation = true;
    skin.rotationSpeed = 90 / Time::TimeSinceStart(); // a quarter turn by now
    skin.particleScale = 0.5f;
    quads.UpdateMeshWithPoints({{10, 10, 0}}, skin);
    // The left-bottom corner (-1, -1) about the point turns to (1, -1).
    EXPECT_NEAR(Quad(quads, 0)[0].x, 11, 1e-4f);
    EXPECT_NEAR(Quad(quads, 0)[0].y, 9, 1e-4f);
    EXPECT_TRUE(Hidden(quads, 1));

    // The turn is switched off because HalfWidth does not hold for a turned quad. The half size is
    // 0.5 * 2 = 1 and swings between 0.5 and 1.5. Time stands still between steps, so t can be
    // read after the fill.
    skin.animateRotation = false;
    skin.animateScale = true;
    skin.scaleAmp = 0.5f;
    skin.scaleFreq = 2;
    quads.UpdateMeshWithPoints({{0, 0, 0}, {0, 0, 0}}, skin);
    const float t = Time::TimeSinceStart();
    EXPECT_NEAR(HalfWidth(quads, 1), 0.5f * 2 * (1 + 0.5f * std::sin((0.1f + t) * 2)), 1e-5f);
}

TEST_F(QuadsMeshTest, AtlasCellsGoToParticlesInTurn) {
    Fluid& fluid = World({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}, 6);
    QuadsMesh quads(6, 0);
    quads.UpdateMeshUVs(fluid, 1);
    EXPECT_EQ(quads.GetMesh()->Uvs()[22], Vec2(1, 1)) << "one sprite: the whole texture";
    // Cells go by slot modulo the sprite count, so quad 5 gets 5 % 4 = 1, and quad 2 gets cell 2,
    // the bottom-right quarter. Four sprites make cells half the texture wide and high.
    quads.UpdateMeshUVs(fluid, 4);
    // Quad 5 takes cell 1, the top-right quarter.
    const std::vector<Vec2>& uv = quads.GetMesh()->Uvs();
    EXPECT_EQ(std::vector<Vec2>(uv.begin() + 20, uv.end()),
              (std::vector<Vec2>{{0.5f, 0.5f}, {0.5f, 1}, {1, 1}, {1, 0.5f}}));
    EXPECT_EQ(std::vector<Vec2>(uv.begin() + 8, uv.begin() + 12),
              (std::vector<Vec2>{{0.5f, 0}, {0.5f, 0.5f}, {1, 0.5f}, {1, 0}}));
}

// The hue rules of the colour fills, with the saturation and value of the skin's first colour.
TEST_F(QuadsMeshTest, ColourFillsTakeTheirHueFromTheParticle) {
    Fluid& fluid = World({{0, 10}, {-10, 0}}, 2, {7, 100});
    fluid.particles()[0].velocity = {3, 4};
    Skin skin;
    skin.spriteColors = {Color::FromHSV(0, 0.5f, 0.8f)};
    skin.neigboursHueMultiplicator = 5;
    skin.neigboursStartHue = 20;
    const auto colourOf = [](const QuadsMesh& quads, int k) {
        return quads.GetMesh()->Colors()[size_t(4 * k)];
    };
    const auto expectHue = [&](const QuadsMesh& quads, int k, float hue) {
        const Color want = Color::FromHSV(hue, 0.5f, 0.8f), got = colourOf(quads, k);
        EXPECT_NEAR(got.r, want.r, 1e-4f);
        EXPECT_NEAR(got.g, want.g, 1e-4f);
        EXPECT_NEAR(got.b, want.b, 1e-4f);
    };
    QuadsMesh quads(2, 0);
    quads.UpdateMeshWithNeghboursCountColor(fluid, skin);
    // The hue in degrees is the start plus the wrapped product: 20 + 7 * 5 = 55 for seven
    // neighbours. For a hundred, 500 wraps to 140 before the start is added, which gives 160.
    expectHue(quads, 0, (20 + 35) / 360.f);
    expectHue(quads, 1, (20 + 500 % 360) / 360.f);
    quads.UpdateMeshWithVecolicyColor(fluid, skin);
    expectHue(quads, 0, (25 + 20) / 360.f); // speed 5
    quads.UpdateMeshWithRadialColors(fluid, skin);
    expectHue(quads, 0, 90 / 360.f);  // (0, 10) is -90 degrees from +x, lifted by 180
    expectHue(quads, 1, 180 / 360.f); // (-10, 0) is 180 degrees from +x
    quads.UpdateMeshWithPositionColor(fluid, skin);
    // The radial angle 90 is divided by 360 and goes into the sine as radians: sin(0.25) is about
    // 0.247, which gives 224.53 and rounds to 225. Then 5 * 225 = 1125 wraps to 45, so the hue is
    // 65 degrees.
    const int d = int(std::nearbyint((std::sin(90.f / 360) + 1) * 0.5f * 360));
    expectHue(quads, 0, (20 + (5 * d) % 360) / 360.f);
    quads.UpdateMeshWithColor(fluid, Color(0, 1, 0, 1), skin);
    EXPECT_EQ(colourOf(quads, 1), Color(0, 1, 0, 1));
    // Relies on the green left by the fill just before, so these two calls must stay in this
    // order.
    quads.UpdateMeshWithColors(fluid, skin, {});
    EXPECT_EQ(colourOf(quads, 1), Color(0, 1, 0, 1)) << "an empty palette leaves the colours";

    // With a second colour the fill below drops the hue rule, and slot 1 takes colour 1.
    skin.spriteColors = {Color(1, 0, 0, 1), Color(0, 0, 1, 1)};
    quads.UpdateMeshWithNeghboursCountColorAndRadius(fluid, skin);
    EXPECT_EQ(colourOf(quads, 1), Color(0, 0, 1, 1)) << "two colours: the palette by slot";
    EXPECT_FLOAT_EQ(HalfWidth(quads, 0), 2) << "no neighbour divisor keeps the size";
    // Particle 0 has seven neighbours, so this divisor leaves it at 2, while particle 1 with a
    // hundred grows to about 28.6.
    skin.neigboursCountRadiusK = 7;
    quads.UpdateMeshWithNeghboursCountColorAndRadius(fluid, skin);
    EXPECT_FLOAT_EQ(HalfWidth(quads, 0), 2);
    EXPECT_FLOAT_EQ(HalfWidth(quads, 1), 2 * 100 / 7.f);
}

} // namespace
