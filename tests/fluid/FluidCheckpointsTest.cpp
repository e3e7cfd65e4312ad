/*
 * Checks a grid of checkpoints that fluid particles erase as they reach them. AddCheckPoint files
 * a point under the cell it falls in, UpdateCheckPoints clears the cells around each particle, and
 * progress is one minus the remaining cells over the points added. The later tests build a real
 * fluid first, because UpdateCheckPoints is not handed one. A transform can be passed so that
 * points laid out on an unturned object follow it once it turns.
 */
#include "fluid/FluidCheckpoints.h"

#include "engine/render/MeshRenderer.h"
#include "fluid/HintsPointsRenderer.h"
#include "tests/fluid/FluidWorldFixture.h"

#include <algorithm>
#include <limits>

using namespace rb;
using rb::testing::FluidWorldFixture;

namespace {

TEST(FluidCheckpointsCellTest, CellsRoundHalvesToEvenThenTruncateTowardZero) {
    struct Case {
        int cellSize;
        Vec2 p;
        int x, y;
    };
    // A coordinate is rounded to a whole number and then divided: 9.5 becomes 10 and falls in cell
    // 1, while -9 / 10 is cut to 0. Cell 0 thus reaches from -9 to 9, wider than its neighbours,
    // which affects where the grid below puts its centres.
    const Case cases[] = {
        {10, {-9, 9}, 0, 0},       {10, {10, 19}, 1, 1},    {10, {-10, -19}, -1, -1},
        {10, {9.5f, 10.5f}, 1, 1}, {5, {2.5f, 7.5f}, 0, 1}, {5, {12.5f, -2.5f}, 2, 0},
        {0, {3, -3}, 3, -3},       {-4, {3, 4}, 3, 4}, // a cell size below 1 is taken as 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.cellSize << " (" << c.p.x << ", " << c.p.y << ")");
        const CellPos cell = FluidCheckpoints(c.cellSize).GetCellPos(c.p);
        EXPECT_EQ(cell.x, c.x);
        EXPECT_EQ(cell.y, c.y);
    }
    // The key is x * 10^7 + y + 1000: 2 and 3 give 20000000 + 1003, and -1 and 0 give -10000000 +
    // 1000.
    EXPECT_EQ(FluidCheckpoints::GetCellIndex(2, 3), 20001003);
    EXPECT_EQ(FluidCheckpoints::GetCellIndex(-1, 0), -9999000);
    // 300 * 10^7 is past the int range: the key wraps.
    EXPECT_EQ(FluidCheckpoints::GetCellIndex(300, 0), int(uint32_t(3000001000u)));
    // Converting such floats straight to int is undefined in C++, so they have to be limited
    // first; the results must still be large and keep their sign.
    const CellPos far = FluidCheckpoints(10).GetCellPos({1e30f, -std::numeric_limits<float>::infinity()});
    EXPECT_GT(far.x, 100000000);
    EXPECT_LT(far.y, -100000000);
}

TEST(FluidCheckpointsCellTest, ProgressCountsEveryPointAddedAndNeverStartsAtOne) {
    FluidCheckpoints empty(10);
    EXPECT_EQ(empty.Progress(), 0);
    EXPECT_EQ(empty.ProgressInPercents(), 0);
    // Both points share cell (0, 0), so one cell remains for two points added and progress is 1 -
    // 1/2 before any fluid arrives. The empty grid gives 0 instead of dividing by zero.
    FluidCheckpoints twoInOne(10);
    twoInOne.AddCheckPoint({1, 1});
    twoInOne.AddCheckPoint({2, 2});
    EXPECT_EQ(twoInOne.CheckPointsCount(), 2);
    EXPECT_EQ(twoInOne.RemainingCount(), 1);
    EXPECT_EQ(twoInOne.Progress(), 0.5f);
    EXPECT_EQ(twoInOne.ProgressInPercents(), 50);
}

class FluidCheckpointsTest : public FluidWorldFixture {
protected:
    // Checkpoints of cell size 10 at the centres of the cells (-3..3, -3..3).
    static FluidCheckpoints Grid() {
        FluidCheckpoints points(10);
        // Cell 1 covers 10 to 19 and cell -1 covers -19 to -10, so their centres lie 5 further
        // from zero, while the wide cell 0 is centred on 0. This gives 7 * 7 = 49 points, one to a
        // cell.
        for (int x = -3; x <= 3; ++x)
            for (int y = -3; y <= 3; ++y)
                points.AddCheckPoint({x * 10.f + (x > 0   ? 5
                                                  : x < 0 ? -5
                                                          : 0),
                                      y * 10.f + (y > 0   ? 5
                                                  : y < 0 ? -5
                                                          : 0)});
        return points;
    }
};

TEST_F(FluidCheckpointsTest, AParticleErasesTheThreeByThreeCellsAroundIt) {
    Fluid& fluid = MakeFluid(QuietParameters(4));
    fluid.AddParticle({19, 19}, {0, 0}, 0, false); // the top-right edge of cell (1, 1)
    FluidCheckpoints points = Grid();
    ASSERT_EQ(points.RemainingCount(), 49);
    points.UpdateCheckPoints(nullptr);
    EXPECT_EQ(points.RemainingCount(), 40) << "cells 0..2 in both directions, diagonals included";
    EXPECT_EQ(points.ProgressInPercents(), 18); // 9 of 49

    fluid.FreezeParticle(0); // frozen particles erase too
    // -25 falls in cell -2, so cells -3 to -1 go in both directions. They share none with the
    // first nine, hence 40 - 9 = 31.
    fluid.particles()[0].pos = {-25, -25};
    points.UpdateCheckPoints(nullptr);
    EXPECT_EQ(points.RemainingCount(), 31);
}

TEST_F(FluidCheckpointsTest, PointsLaidOnATurnedObjectAreErasedAndShownInItsFrame) {
    Object* picture = scene->CreateObject("Picture");
    picture->GetTransform().SetPosition({100, 0, 0});
    picture->GetTransform().SetLocalEulerAngles({0, 0, 90});
    FluidCheckpoints points(10);
    points.AddCheckPoint({130, 0}); // laid out 30 to the right of the unturned picture
    points.AddCheckPoint({100, 40});

    Object* dots = scene->CreateObject("Dots");
    dots->AddComponent<MeshRenderer>();
    HintsPointsRenderer* renderer = dots->AddComponent<HintsPointsRenderer>();
    runner.Step();
    points.DrawHintPoints(&picture->GetTransform());
    ASSERT_EQ(renderer->points.size(), 2u);
    std::vector<Vec2> shown{renderer->points[0].XY(), renderer->points[1].XY()};
    // Sorted so that the test does not depend on the order in which the cells are visited.
    std::sort(shown.begin(), shown.end(), [](Vec2 a, Vec2 b) { return a.x < b.x; });
    // Turned a quarter about the picture: (130, 0) is now above it, (100, 40) to its left.
    EXPECT_NEAR(shown[0].x, 60, 1e-3f);
    EXPECT_NEAR(shown[0].y, 0, 1e-3f);
    EXPECT_NEAR(shown[1].x, 100, 1e-3f);
    EXPECT_NEAR(shown[1].y, 30, 1e-3f);

    Fluid& fluid = MakeFluid(QuietParameters(2));
    fluid.AddParticle({100, 30}, {0, 0}, 0, false); // where the first point shows
    points.UpdateCheckPoints(&picture->GetTransform());
    EXPECT_EQ(points.RemainingCount(), 1);
    EXPECT_EQ(points.Progress(), 0.5f);
    // Where the second point shows. An erased point stays erased although the particle has moved
    // away, so progress reaches 1.
    fluid.particles()[0].pos = {60, 0};
    points.UpdateCheckPoints(&picture->GetTransform());
    EXPECT_EQ(points.Progress(), 1);

    Object::Destroy(dots);
    // The step lets the destruction take effect before the next draw looks for a renderer.
    runner.Step();
    points.DrawHintPoints(nullptr); // no renderer: nothing happens
}

} // namespace
