// The blob quads the fluid's texture renderers splat, and the blob texture itself.
#include "fluid/FluidQuadBatch.h"

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "fluid/FluidParticleTexture.h"
#include "tests/fluid/FluidWorldFixture.h"

using namespace rb;
using rb::testing::FluidWorldFixture;

namespace {

// Positions are read straight from the mesh, four vertices to a quad, so each check names a quad
// index and a corner.
class FluidQuadBatchTest : public FluidWorldFixture {
protected:
    // Corners run 0 lower left, 1 upper left, 2 upper right, 3 lower right, so 0 and 2 are
    // opposite ends of a diagonal.
    static Vec3 Corner(const FluidQuadBatch& batch, int quad, int corner) {
        return batch.GetMesh()->Positions()[size_t(quad) * 4 + size_t(corner)];
    }
    // A hidden quad still has its four vertices, collapsed onto the origin so that it covers no
    // area.
    static bool Hidden(const FluidQuadBatch& batch, int quad) {
        for (int c = 0; c < 4; ++c)
            if (Corner(batch, quad, c) != Vec3{}) return false;
        return true;
    }
};

TEST_F(FluidQuadBatchTest, ParticlesWithTooFewNeighboursAndSpareQuadsAreHidden) {
    Fluid& fluid = MakeFluid(QuietParameters(4));
    const int counts[] = {1, 2, 5};
    // No step runs here, so the neighbour counts written by hand are what the batch reads.
    for (int i = 0; i < 3; ++i) {
        fluid.AddParticle({10.f * float(i), 5}, {0, 0}, 0, false);
        fluid.particles()[i].neighboursCount = uint16_t(counts[i]);
    }
    // Six quads, and at least two neighbours to be drawn: a count of 1 fails, 2 and 5 pass. The
    // particle that fails still uses up quad 0, which keeps particle 1 in quad 1.
    FluidQuadBatch batch(6, 2);
    batch.AddFluid(fluid, 3, false);
    batch.HideRest();
    EXPECT_TRUE(Hidden(batch, 0)) << "one neighbour is not enough";
    // Particle 1 sits at (10, 5) and the half size is 3, so its square spans 7 to 13 in x and 2 to
    // 8 in y.
    EXPECT_EQ(Corner(batch, 1, 0), (Vec3{7, 2, 0}));
    EXPECT_EQ(Corner(batch, 1, 1), (Vec3{7, 8, 0}));
    EXPECT_EQ(Corner(batch, 1, 2), (Vec3{13, 8, 0}));
    EXPECT_EQ(Corner(batch, 2, 3), (Vec3{23, 2, 0}));
    for (int q = 3; q < 6; ++q)
        EXPECT_TRUE(Hidden(batch, q)) << q;
}

TEST_F(FluidQuadBatchTest, WorldsFollowOneAnotherAndStopAtTheLastQuad) {
    Fluid& first = MakeFluid(QuietParameters(2), "First");
    Fluid& second = MakeFluid(QuietParameters(3), "Second");
    for (int i = 0; i < 2; ++i)
        first.AddParticle({float(i), 0}, {0, 0}, 0, false);
    for (int i = 0; i < 3; ++i)
        second.AddParticle({100.f + float(i), 0}, {0, 0}, 0, false);
    // Five particles compete for four quads. The threshold of 0 lets them be drawn although no
    // neighbour search has run.
    FluidQuadBatch batch(4, 0);
    batch.Clear();
    batch.AddFluid(first, 1, false);
    batch.AddFluid(second, 1, false);
    batch.HideRest();
    EXPECT_EQ(batch.Cursor(), 4);
    EXPECT_EQ(Corner(batch, 1, 0).x, 0) << "the first world's second particle";
    EXPECT_EQ(Corner(batch, 2, 0).x, 99) << "the second world starts after the first";
    EXPECT_EQ(Corner(batch, 3, 0).x, 100) << "its third particle has no quad left";
    batch.Clear();
    batch.AddFluid(second, 1, false);
    batch.HideRest();
    EXPECT_EQ(Corner(batch, 0, 0).x, 99) << "a cleared batch starts again at quad 0";
    // Quad 3 held a particle before the Clear. The second world now fills quads 0 to 2, so without
    // HideRest the old square would still show.
    EXPECT_TRUE(Hidden(batch, 3));
}

TEST_F(FluidQuadBatchTest, CloseNeighbourPairsAddASquareAtTheirMidpoint) {
    // With h at 4 the particles 2 apart become neighbours, while the one at x = 50 has none and
    // fails the threshold of 1.
    FluidSimulationPars pars = QuietParameters(3);
    pars.h = 4;
    Fluid& fluid = MakeFluid(pars);
    fluid.AddParticle({0, 0}, {0, 0}, 0, false);
    fluid.AddParticle({2, 0}, {0, 0}, 0, false);
    fluid.AddParticle({50, 0}, {0, 0}, 0, false);
    runner.Step(); // the search finds the one pair
    ASSERT_EQ(fluid.pairsCount, 1);
    // Three quads go to the particles and one to the pair, at index 3, which leaves quad 4 spare.
    FluidQuadBatch batch(5, 1);
    batch.AddFluid(fluid, 1, true);
    batch.HideRest();
    EXPECT_TRUE(Hidden(batch, 2)) << "the lone particle";
    // Positions are read back after the step, so the midpoint holds even if the step moved the
    // particles.
    const Vec2 a = Pos(fluid, 0), b = Pos(fluid, 1);
    const Vec3 centre = (Corner(batch, 3, 0) + Corner(batch, 3, 2)) * 0.5f;
    EXPECT_NEAR(centre.x, (a.x + b.x) / 2, 1e-5f);
    EXPECT_NEAR(centre.y, (a.y + b.y) / 2, 1e-5f);
    EXPECT_TRUE(Hidden(batch, 4));
}

TEST_F(FluidQuadBatchTest, TheMaskFormOffsetsTurnsAndScalesTheCentresOnly) {
    Fluid& fluid = MakeFluid(QuietParameters(1));
    fluid.AddParticle({10, 0}, {0, 0}, 0, false);
    FluidQuadBatch batch(1, 0);
    // (10, 0) - (10, 5) = (0, -5), turned by -90 degrees is (-5, 0), scaled (-10, 0).
    batch.AddFluid(fluid, FluidMaskFrame{{-10, -5}, 90, {2, 3}, {2, 1}});
    // The half size (2, 1) is added around (-10, 0) unturned and unscaled, giving -12 to -8 and -1
    // to 1. Unequal scales and half sizes make a swapped axis show up here.
    EXPECT_NEAR(Corner(batch, 0, 0).x, -12, 1e-4f);
    EXPECT_NEAR(Corner(batch, 0, 0).y, -1, 1e-4f);
    EXPECT_NEAR(Corner(batch, 0, 2).x, -8, 1e-4f);
    EXPECT_NEAR(Corner(batch, 0, 2).y, 1, 1e-4f);
}

TEST(FluidParticleTextureTest, ASoftBlobOfAlphaInsideTheCircle) {
    struct Texel {
        int size;
        float factor;
        int i, j;
        int alpha;
    };
    // Alpha is the peak times e^(-2s²) times 255, rounded, where s is the squared distance from
    // the centre over the squared radius. For texel (6, 4) of size 8, s = (2/4)² = 0.25, so 203.46
    // * e^-0.125 = 179.6, stored as 180.
    const Texel cases[] = {
        {8, 0.1f, 4, 4, 20},  // the peak: 0.7978849 * 0.1
        {8, 1.0f, 4, 4, 203}, // the peak without the factor
        {8, 0.1f, 4, 0, 3},   // on the circle: e^-2 of the peak
        {8, 0.1f, 0, 0, 0},   // the corners are outside
        {8, 1.0f, 6, 4, 180}, // s = 0.25
        {16, 0.1f, 8, 8, 20}, // the peak sits at N / 2 whatever the size
    };
    for (const Texel& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.size << " " << c.factor << " (" << c.i << ", " << c.j << ")");
        auto texture = MakeFluidParticleTexture(c.size, c.factor);
        // Stops the test on a wrong width, since the pixel index below is worked out from c.size.
        ASSERT_EQ(texture->Width(), c.size);
        EXPECT_EQ(texture->Format(), TextureFormat::R8);
        EXPECT_EQ(texture->Pixels()[size_t(c.j * c.size + c.i)], c.alpha);
    }
    EXPECT_EQ(MakeFluidParticleTexture(0, 0.1f)->Width(), 1) << "a size below one is one texel";
}

} // namespace
