/*
 * Exercises three kinds of on-screen guidance: a hand that glides from a piece to its place, a
 * hint that goes away once the player has swiped far enough, and a chain of steps that hand over
 * to one another. The hand is sampled frame by frame to find its rhythm, the swipe is driven by
 * touches, and the steps are completed by direct calls. The outcome is mostly read from whether an
 * object is still active.
 */
#include "BlockScene.h"
#include "blocks/HandTutorial.h"
#include "blocks/SwipeTutorial.h"
#include "blocks/TutorialStep.h"
#include "core/LevelInfo.h"
#include "engine/render/SpriteRenderer.h"

#include <vector>

using namespace rb;
using rb::testing::BlockScene;

namespace {

class TutorialsTest : public BlockScene {};

// The second hand guides a piece from (-100, 0) to (-95, 5), about 7 units away. That counts as
// already there, so its sprite stays fully transparent.
TEST_F(TutorialsTest, AHandGlidesInCyclesOfItsTimePlusAQuarterAndStopsAtTheWin) {
    Load(R"({"name": "Piece", "position": [-100, 0, 0]}, {"name": "Place", "position": [100, 50, 0]},
            {"name": "Hand", "position": [0, 0, -5], "components": [{"type": "SpriteRenderer", "sprite": "images/dot"},
              {"type": "HandTutorial", "current": "Piece", "target": "Place", "time": 1}]},
            {"name": "Idle", "components": [{"type": "SpriteRenderer", "sprite": "images/dot"},
              {"type": "HandTutorial", "current": "Piece", "target": "Near"}]},
            {"name": "Near", "position": [-95, 5, 0]})");
    Transform& hand = Find("Hand").GetTransform();
    EXPECT_FLOAT_EQ(Get<SpriteRenderer>("Hand").color.a, 0);
    // The frames at which the hand jumps back to the piece: the start of each cycle.
    std::vector<int> starts;
    float lastX = hand.Position().x;
    for (int frame = 0; frame < 200; ++frame) {
        runner.Step();
        float x = hand.Position().x;
        // The glide itself runs to the right, from -100 to 100, so a drop of more than 50 in one
        // frame marks a return to the piece. The hand is authored at x 0, so its first jump to
        // -100 is recorded as well.
        if (x < lastX - 50) starts.push_back(frame);
        lastX = x;
    }
    // At 60 frames a second the cycles start near frames 30, 105 and 180, so 200 frames hold
    // exactly three.
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_NEAR(starts[0] + 1, 30, 2) << "the first show waits half a second";
    EXPECT_NEAR(starts[1] - starts[0], 75, 1) << "1 s of glide and 0.25 s of fading out";
    EXPECT_NEAR(starts[2] - starts[1], 75, 1);
    EXPECT_FLOAT_EQ(hand.Position().z, -5);
    EXPECT_FLOAT_EQ(Get<SpriteRenderer>("Idle").color.a, 0) << "its piece is already there";
    LevelInfo level;
    Game::LevelCompletedAnimationStarted.Raise(level);
    EXPECT_FALSE(Find("Hand").IsActiveSelf());
}

// Only sideways travel is added up, and it carries over from touch to touch. The first touch gives
// 10, the second adds 10 to make 20, which is not enough, and the last half unit makes 20.5 and
// hides the hint.
TEST_F(TutorialsTest, ASwipeCompletesOnTravelAboveTwentyWithinTouchesOnly) {
    Load(R"({"name": "Swipe", "components": [{"type": "SwipeTutorial"}]})");
    auto& swipe = Get<SwipeTutorial>("Swipe");
    Press({0, 0, 0});
    for (float y : {10.f, 60.f, 200.f})
        Drag({0, y, 0}); // up and down counts for nothing
    Drag({10, 200, 0});
    Release({10, 200, 0});
    EXPECT_FLOAT_EQ(swipe.Travel(), 10);
    Press({-150, 0, 0}); // far away: the jump between touches is no swipe
    Drag({-150, 0, 0});
    Drag({-140, 0, 0}); // 20 in all: not above
    EXPECT_FLOAT_EQ(swipe.Travel(), 20);
    EXPECT_TRUE(Find("Swipe").IsActiveSelf());
    Drag({-139.5f, 0, 0});
    EXPECT_FALSE(Find("Swipe").IsActiveSelf());
}

// Waking a step hides the one it names as next. Completing a step hides it and shows that next
// one, and the last step has none to show.
TEST_F(TutorialsTest, StepsShowOneAtATimeAndTheLastLeavesNothing) {
    Load(
        R"({"name": "One", "components": [{"type": "TutorialStep", "nextStep": "Two", "hand": "One/Hand"}], "children": [{"name": "Hand", "position": [5, 6, 0]}]},
            {"name": "Two", "components": [{"type": "TutorialStep", "nextStep": "Three"}]},
            {"name": "Three", "components": [{"type": "TutorialStep"}]})");
    EXPECT_TRUE(Find("One").IsActiveSelf());
    EXPECT_FALSE(Find("Two").IsActiveSelf());
    EXPECT_EQ(Get<TutorialStep>("One").TutorialPos(), (Vec3{5, 6, 0}));
    Get<TutorialStep>("One").Completed();
    EXPECT_TRUE(Find("Two").IsActiveSelf());
    EXPECT_FALSE(Find("Three").IsActiveSelf()) << "waking the second step hides the third";
    Find("Two").GetComponent<TutorialStep>()->Completed();
    Find("Three").GetComponent<TutorialStep>()->Completed();
    for (const char* step : {"One", "Two", "Three"})
        EXPECT_FALSE(Find(step).IsActiveSelf()) << step;
}

} // namespace
