// The slicing demo levels of the real content, won and lost by swipes as a player would make them.
#include "GameFixture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/slicing/Slicable2D.h"

using namespace rb;
using rb::testing::GameFixture;

namespace {

class SlicingLevelsTest : public GameFixture {
protected:
    Game& StartLevel(const std::string& name) {
        Game& game = StartMainScene();
        game.LoadLevelByName(name);
        EXPECT_TRUE(runner.StepUntil([&] {
            return game.CurrentState == GameState::LevelIsWaiting && game.CurrentLevelInfo &&
                   game.CurrentLevelInfo->sceneName == name;
        }));
        runner.Step(2);
        completed = Game::LevelCompleted.Subscribe([this](LevelInfo&) { ++wins; });
        failed = Game::LevelFailed.Subscribe([this](LevelInfo&) { ++losses; });
        return game;
    }
    // One finger from a to b over a few frames, in world units.
    void Swipe(Vec3 a, Vec3 b) {
        runner.TouchDown(0, ScreenOf(a));
        runner.Step();
        for (int i = 1; i <= 6; ++i) {
            runner.TouchMove(0, ScreenOf(a + (b - a) * (static_cast<float>(i) / 6)));
            runner.Step();
        }
        runner.TouchUp(0, ScreenOf(b));
        runner.Step();
    }
    int Pieces() const {
        int count = 0;
        for (const Handle<Slicable2D>& h : Slicable2D::Enabled())
            count += h.Get() != nullptr;
        return count;
    }

    int wins = 0, losses = 0;
    Subscription completed, failed;
};

// The square spans x -80..80 around (0, -20).
TEST_F(SlicingLevelsTest, CuttingTheSquareDownTheMiddleWinsEqualParts) {
    Game& game = StartLevel("Level_SliceEqualParts");
    Swipe({0, 120, 0}, {0, -160, 0});
    EXPECT_EQ(Pieces(), 2);
    runner.StepSeconds(1.5f);
    EXPECT_EQ(wins, 0) << "the labels count for two seconds first";
    runner.StepSeconds(2.0f);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(losses, 0);
    EXPECT_EQ(game.CurrentState, GameState::LevelCompleted);
    EXPECT_EQ(UserProgress::Instance().GetInt("Level_SliceEqualParts_completed", 0), 1);
}

TEST_F(SlicingLevelsTest, AThreeToOneCutLosesEqualPartsAndASliverNeverCounts) {
    Game& game = StartLevel("Level_SliceEqualParts");
    // 2 units off the edge: a sliver of 320 units², below the level's minimum of 1000.
    Swipe({78, 120, 0}, {78, -160, 0});
    EXPECT_EQ(Pieces(), 1);
    Swipe({40, 120, 0}, {40, -160, 0});
    EXPECT_EQ(Pieces(), 2);
    runner.StepSeconds(2.5f);
    EXPECT_EQ(losses, 1);
    EXPECT_EQ(wins, 0);
    EXPECT_EQ(game.CurrentState, GameState::LevelFailed);
    EXPECT_EQ(UserProgress::Instance().GetInt("Level_SliceEqualParts_completed", 0), 0);
}

// The block spans x -80..80 and rests on a pillar 32 wide at y -16; the kill zone lies below.
TEST_F(SlicingLevelsTest, TwoCutsBesideThePillarDropEnoughToWinSliceAway) {
    Game& game = StartLevel("Level_SliceAway");
    runner.StepSeconds(1.0f); // the block settles on the pillar
    Swipe({-12, 140, 0}, {-12, -40, 0});
    Swipe({12, 140, 0}, {12, -40, 0});
    runner.StepSeconds(4.5f);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(losses, 0);
    EXPECT_EQ(game.CurrentState, GameState::LevelCompleted);
    EXPECT_EQ(UserProgress::Instance().GetInt("Level_SliceAway_completed", 0), 1);
}

TEST_F(SlicingLevelsTest, TwoCutsAtTheEndsLeaveTooMuchAndTheCounterLosesSliceAway) {
    Game& game = StartLevel("Level_SliceAway");
    runner.StepSeconds(1.0f);
    Swipe({-60, 140, 0}, {-60, -40, 0});
    Swipe({60, 140, 0}, {60, -40, 0});
    runner.StepSeconds(2.5f);
    EXPECT_EQ(losses, 0) << "the counter allows three seconds after the last cut";
    runner.StepSeconds(0.8f);
    EXPECT_EQ(losses, 1);
    EXPECT_EQ(wins, 0);
    EXPECT_EQ(game.CurrentState, GameState::LevelFailed);
    EXPECT_EQ(UserProgress::Instance().GetInt("Level_SliceAway_completed", 0), 0);
}

// The cake is a circle of radius 80 around (0, -20).
TEST_F(SlicingLevelsTest, ThreeCutsThroughTheCakeWinSliceThreeTimesAndAMissDoesNotCount) {
    Game& game = StartLevel("Level_SliceThreeTimes");
    Swipe({-150, 100, 0}, {150, 100, 0}); // above the cake
    Swipe({0, 100, 0}, {0, -140, 0});
    Swipe({-120, -20, 0}, {120, -20, 0});
    runner.StepSeconds(3.5f);
    EXPECT_EQ(wins, 0) << "two cuts of three";
    EXPECT_EQ(Pieces(), 4);
    Swipe({-120, 40, 0}, {120, 40, 0});
    runner.StepSeconds(1.5f);
    EXPECT_EQ(wins, 0) << "the counter holds two seconds after the last cut";
    runner.StepSeconds(2.0f);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(game.CurrentState, GameState::LevelCompleted);
    EXPECT_EQ(UserProgress::Instance().GetInt("Level_SliceThreeTimes_completed", 0), 1);
}

} // namespace
