/*
 * Checks the goal that counts fluid particles inside a box: it is met at 100 particles, is lost
 * again when they leave, and adds up the particles of several fluids. The count is refreshed as
 * the world steps, so each test steps before reading it.
 */
#include "fluid/FluidTargetArea.h"
#include "tests/fluid/FluidWorldFixture.h"

using namespace rb;
using rb::testing::FluidWorldFixture;

namespace {

class FluidGoalsTest : public FluidWorldFixture {
protected:
    FluidTargetArea& MakeGlass() {
        BoxCollider2D& box = MakeBox({0, 0}, {20, 20}, true, "Glass");
        return *box.GetObject().AddComponent<FluidTargetArea>();
    }
    // Lays rows of ten, 0.1 apart, from `at` up and to the right, so 99 particles take less than
    // one unit each way.
    static void Fill(Fluid& fluid, int count, Vec2 at) {
        for (int i = 0; i < count; ++i)
            fluid.AddParticle(at + Vec2{float(i % 10) * 0.1f, float(i / 10) * 0.1f}, {0, 0}, 0, false);
    }
};

TEST_F(FluidGoalsTest, AGlassIsFilledAtItsMarkAndEmptiesAgain) {
    Fluid& fluid = MakeFluid(QuietParameters(200));
    FluidTargetArea& glass = MakeGlass();
    Fill(fluid, 99, {0, 0});
    runner.Step(2);
    EXPECT_EQ(glass.CurrentParticles(), 99);
    EXPECT_FALSE(glass.IsCompleted());
    fluid.AddParticle({1, 1}, {0, 0}, 0, false);
    runner.Step();
    EXPECT_TRUE(glass.IsCompleted());
    fluid.MoveAllParticles({0, 200});
    runner.Step();
    EXPECT_FALSE(glass.IsCompleted());
}

TEST_F(FluidGoalsTest, EveryFluidCountsTowardsTheGlass) {
    Fluid& water = MakeFluid(QuietParameters(100), "Water");
    Fluid& oil = MakeFluid(QuietParameters(100), "Oil");
    FluidTargetArea& glass = MakeGlass();
    // Neither 60 nor 50 fills the glass alone.
    Fill(water, 60, {0, 0});
    Fill(oil, 50, {-5, -5});
    runner.Step(2);
    EXPECT_EQ(glass.CurrentParticles(), 110);
    EXPECT_TRUE(glass.IsCompleted());
}

} // namespace
