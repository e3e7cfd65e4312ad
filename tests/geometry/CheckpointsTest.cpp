// Coverage checkpoints: progress arithmetic, the grid over a sprite, automatic and manual coverage.
#include "geometry/Checkpoints.h"

#include "DrawingFixture.h"
#include "blocks/CompleteOnNTaps.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "geometry/SpriteCheckPoints.h"

using namespace rb;

namespace {

// Checks the progress arithmetic on a bare Checkpoints set, then the grid that SpriteCheckPoints
// lays over a sprite and how a collider covers it. In automatic mode each frame consumes the
// points under the sponge. In manual mode points are only measured, when UpdateManualModeProgress
// is called, so progress can fall again. Completion events are counted through the taps that reach
// CompleteOnNTaps.
TEST(CheckpointsArithmeticTest, ProgressNeverFallsAndPercentsRoundHalvesToEven) {
    struct Case {
        int points, consumed;
        float progress;
        int percent;
    };
    // 199 of 200 is 99.5 %, which rounds to 100, while 985 of 1000 is 98.5 % and rounds down to
    // the even 98. The last case has no points at all and must give 0 without dividing by zero.
    for (const Case& c : {Case{200, 199, 0.995f, 100}, Case{1000, 985, 0.985f, 98}, Case{4, 1, 0.25f, 25},
                          Case{0, 0, 0, 0}}) {
        SCOPED_TRACE(c.points);
        Checkpoints set;
        for (int i = 0; i < c.points; ++i)
            set.AddCheckPoint({static_cast<float>(i), 0});
        // Point (0, 0) is already in the set, so the maximum stays at c.points and one removal is
        // enough to take it out.
        if (c.points > 0) set.AddCheckPoint({0, 0}); // equal points collapse
        for (int i = 0; i < c.consumed; ++i)
            set.RemoveCheckpoint({static_cast<float>(i), 0});
        EXPECT_FLOAT_EQ(set.Progress(), c.progress);
        EXPECT_EQ(set.ProgressInPercents(), c.percent);
        // The maximum keeps counting consumed points, which is what progress is measured against.
        EXPECT_EQ(set.MaxCheckPointsCount(), c.points);
    }
    Checkpoints empty;
    EXPECT_FALSE(empty.GetNextCheckpoint());
    EXPECT_FALSE(empty.GetRandomCheckpoint());
    EXPECT_EQ(empty.GetOverlapK({}), 0);
}

class CheckpointsTest : public rb::testing::DrawingFixture {
protected:
    // A 32-unit opaque square at the origin, and a round sponge of radius 10 at `sponge`.
    SpriteCheckPoints& LoadSquare(int interval, bool manual, Vec3 sponge = {100, 100, 0}) {
        // With manual false the sponge consumes points as frames run. Its default place is far
        // enough away to touch none of them.
        Load(R"({"name": "Square", "components": [{"type": "SpriteRenderer", "sprite": "images/square"},
                 {"type": "SpriteCheckPoints", "interval": )" +
             std::to_string(interval) + R"(, "checkCollider": "Sponge", "manualMode": )" +
             (manual ? "true" : "false") + R"(,
                  "OnComplete": [{"target": "Done", "component": "CompleteOnNTaps", "method": "CountTap"}]}]},
                {"name": "Done", "components": [{"type": "CompleteOnNTaps", "N": 1}]},
                {"name": "Sponge", "position": [)" +
             std::to_string(sponge.x) + ", " + std::to_string(sponge.y) +
             R"(, 0], "components": [{"type": "CircleCollider2D", "radius": 10}]})");
        return Get<SpriteCheckPoints>("Square");
    }
};

TEST_F(CheckpointsTest, TheGridStepsFromTheLowerCornerWithInclusiveBounds) {
    SpriteCheckPoints& grid = LoadSquare(16, true);
    const std::vector<Vec2> points = grid.GetCheckpoints().GetAllCheckpoints();
    ASSERT_EQ(points.size(), 9u) << "-16, 0 and 16 on both axes";
    // x is the outer loop and y the inner one, so index 1 is one step up from the corner and index
    // 3 would start the next column.
    EXPECT_EQ(points[0], Vec2(-16, -16));
    EXPECT_EQ(points[1], Vec2(-16, 0)) << "column by column";
    EXPECT_EQ(points[8], Vec2(16, 16));
}

TEST_F(CheckpointsTest, AutomaticCoverageConsumesPointsAndCompletesOnce) {
    SpriteCheckPoints& grid = LoadSquare(16, false, {-16, -16, 0});
    runner.Step();
    EXPECT_EQ(grid.GetCheckpoints().Count(), 8) << "the sponge took the corner under it";
    EXPECT_FALSE(grid.IsCompleted());
    auto& sponge = *Find("Sponge");
    // With a radius of 10 on a spacing of 16 the sponge takes one point per stop. The first stop
    // was consumed before the loop, and the ninth completes the grid.
    for (float x : {-16.f, 0.f, 16.f})
        for (float y : {-16.f, 0.f, 16.f}) {
            sponge.GetTransform().SetPosition({x, y, 0});
            runner.Step();
        }
    EXPECT_TRUE(grid.IsCompleted());
    EXPECT_EQ(grid.ProgressInPercents(), 100);
    EXPECT_EQ(Get<CompleteOnNTaps>("Done").Count(), 1);
    // The sponge still rests on the sprite during these frames, so an event raised on every
    // covered frame would show here.
    runner.Step(3);
    EXPECT_EQ(Get<CompleteOnNTaps>("Done").Count(), 1) << "raised once";
}

TEST_F(CheckpointsTest, ManualMeasurementRemovesNothingAndFollowsThePieces) {
    SpriteCheckPoints& grid = LoadSquare(16, true, {0, 0, 0});
    runner.Step(2);
    EXPECT_EQ(grid.GetCheckpoints().Count(), 9) << "manual mode consumes nothing";
    grid.UpdateManualModeProgress();
    // The sponge at the centre reaches (0, 0) only, one point of nine.
    EXPECT_FLOAT_EQ(grid.ManualProgress(), 1.f / 9);
    // The corners are about 22.6 from the centre, so a radius of 30 covers all nine.
    Find("Sponge")->GetComponent<CircleCollider2D>()->SetRadius(30);
    grid.UpdateManualModeProgress();
    EXPECT_FLOAT_EQ(grid.ManualProgress(), 1);
    EXPECT_TRUE(grid.IsCompleted());
    Find("Sponge")->GetTransform().SetPosition({200, 0, 0});
    runner.Step();
    grid.UpdateManualModeProgress();
    EXPECT_EQ(grid.ManualProgress(), 0) << "moved off the sprite, measured again from all points";
    // Full coverage in manual mode sets IsCompleted but does not raise OnComplete.
    EXPECT_EQ(Get<CompleteOnNTaps>("Done").Count(), 0);
}

} // namespace
