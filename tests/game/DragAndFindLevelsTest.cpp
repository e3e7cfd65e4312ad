/*
 * Plays demo levels with scripted finger paths and checks how each ends. Play swaps the level that
 * the hub starts with for the wanted one and waits until it accepts input; Drag then feeds the
 * touches frame by frame, and the test steps game time before it reads the state. Booked and
 * FailedOnce look at what the game recorded, in the progress store and in the analytics lines.
 * Several wins are paired with a near miss or a wrong move on the same level, so that a level
 * which ends too easily is noticed.
 */
#include "PlainListFixture.h"
#include "core/LevelManager.h"

#include <cmath>

using namespace rb;
using rb::testing::PlainListFixture;

namespace {

// The demo levels of the building blocks, played by scripted touches on the real content.
class DragAndFindLevelsTest : public rb::testing::PlainListFixture {
protected:
    Game& Play(const std::string& scene) {
        Game& game = StartMainScene();
        game.LoadLevelByInfo(game.Levels->GetLevelInfo(scene, -1));
        EXPECT_TRUE(runner.StepUntil([&] {
            // The hub's own first level is already waiting when the load is asked for, so the
            // state alone could match too early; the scene name tells the two apart.
            return game.CurrentState == GameState::LevelIsWaiting &&
                   game.CurrentLevelInfo->sceneName == scene;
        }));
        return game;
    }

    // A finger along a path of world points, one move per frame, then a few moves on the last point
    // (each covers 0.3 of the way that is left, as the input reader smooths them) and the lift.
    void Drag(const std::vector<Vec3>& path, int steps = 20) {
        runner.TouchDown(0, ScreenOf(path.front()));
        runner.Step();
        for (size_t leg = 1; leg < path.size(); ++leg)
            for (int i = 1; i <= steps; ++i) {
                runner.TouchMove(0, ScreenOf(Vec3::Lerp(path[leg - 1], path[leg], float(i) / steps)));
                runner.Step();
            }
        for (int i = 0; i < 16; ++i) {
            // The wobble alternates between -0.2 and 0.2, so no two neighbouring moves are equal.
            // With 0.3 of the rest covered per move, 16 moves leave about 0.7^16, or 0.3 percent,
            // of the way.
            runner.TouchMove(0, ScreenOf(path.back()) + Vec2{i % 2 ? 0.2f : -0.2f, 0});
            runner.Step();
        }
        runner.TouchUp(0, ScreenOf(path.back()));
        runner.Step();
    }

    bool Booked(const std::string& scene) {
        // The count must be exactly one, so a level booked twice fails as well. The closing quote
        // in the fragment keeps a scene whose name merely starts the same from matching.
        return UserProgress::Instance().GetInt(scene + "_completed", 0) == 1 &&
               AnalyticsCount(R"("level_completed","tag":")" + scene + "\"") == 1;
    }
    bool FailedOnce(const std::string& scene) {
        return AnalyticsCount(R"("level_failed","tag":")" + scene + "\"") == 1;
    }
};

TEST_F(DragAndFindLevelsTest, GiftBoxIsWonByDraggingTheStarIntoTheGiftBox) {
    Game& game = Play("Level_GiftBox");
    Drag({{0, 60, 0}, {0, -60, 0}, {80, -95, 0}});
    runner.StepSeconds(1.2f);
    EXPECT_EQ(game.CurrentState, GameState::LevelCompleted);
    EXPECT_TRUE(Booked("Level_GiftBox"));
    EXPECT_FALSE(FailedOnce("Level_GiftBox"));
}

TEST_F(DragAndFindLevelsTest, GiftBoxIsLostByDroppingTheStarInTheTrash) {
    Game& game = Play("Level_GiftBox");
    Drag({{0, 60, 0}, {-80, -95, 0}});
    // The wait is kept short because a level with automatic restart reloads 1.5 seconds after a
    // failure, and the failed state would be gone.
    runner.StepSeconds(0.2f);
    EXPECT_EQ(game.CurrentState, GameState::LevelFailed);
    EXPECT_TRUE(FailedOnce("Level_GiftBox"));
    EXPECT_EQ(UserProgress::Instance().GetInt("Level_GiftBox_completed", 0), 0);
}

TEST_F(DragAndFindLevelsTest, GiftBoxIsNotDecidedByADropOutsideBothBoxes) {
    Game& game = Play("Level_GiftBox");
    Drag({{0, 60, 0}, {0, -40, 0}});
    // As long as the wait in the winning test, so a delayed win would show up here too.
    runner.StepSeconds(1.2f);
    EXPECT_EQ(game.CurrentState, GameState::LevelIsWaiting);
}

TEST_F(DragAndFindLevelsTest, MakeHimSmileIsWonByTurningTheFaceUpright) {
    Game& game = Play("Level_MakeHimSmile");
    // Up the right side of the screen: a counter-clockwise half turn, one degree per unit.
    Drag({{150, -90, 0}, {150, 90, 0}}, 36);
    runner.StepSeconds(1.5f);
    EXPECT_EQ(game.CurrentState, GameState::LevelCompleted);
    EXPECT_TRUE(Booked("Level_MakeHimSmile"));
}

TEST_F(DragAndFindLevelsTest, MakeHimSmileIsNotWonByAQuarterTurn) {
    Game& game = Play("Level_MakeHimSmile");
    // 90 units in 18 moves is 5 units a frame, the same speed as the winning half turn; only the
    // total angle differs.
    Drag({{150, -45, 0}, {150, 45, 0}}, 18);
    runner.StepSeconds(1.5f);
    EXPECT_EQ(game.CurrentState, GameState::LevelIsWaiting);
}

TEST_F(DragAndFindLevelsTest, CrookedRoomIsWonByTurningTheWholeRoomStraight) {
    Game& game = Play("Level_CrookedRoom");
    // Down the right side of the screen: clockwise, one degree per unit.
    Drag({{150, 20, 0}, {150, -20, 0}}, 10);
    runner.StepSeconds(1.5f);
    EXPECT_EQ(game.CurrentState, GameState::LevelCompleted);
    EXPECT_TRUE(Booked("Level_CrookedRoom"));
}

TEST_F(DragAndFindLevelsTest, CrookedRoomTurnedTheWrongWayStaysCrooked) {
    Game& game = Play("Level_CrookedRoom");
    // The winning stroke reversed, 40 units in 10 moves, so direction is the one thing that
    // changes.
    Drag({{150, -20, 0}, {150, 20, 0}}, 10);
    runner.StepSeconds(1.5f);
    EXPECT_EQ(game.CurrentState, GameState::LevelIsWaiting);
}

TEST_F(DragAndFindLevelsTest, LampStarIsWonByLeavingTheLampOverTheHiddenStar) {
    Game& game = Play("Level_LampStar");
    Drag({{0, 100, 0}, {90, -120, 0}});
    runner.StepSeconds(1.2f);
    EXPECT_EQ(game.CurrentState, GameState::LevelCompleted);
    EXPECT_TRUE(Booked("Level_LampStar"));
}

TEST_F(DragAndFindLevelsTest, LampStarIsLostByLightingUpTheBomb) {
    Game& game = Play("Level_LampStar");
    Drag({{0, 100, 0}, {-90, -60, 0}});
    runner.StepSeconds(0.2f);
    EXPECT_EQ(game.CurrentState, GameState::LevelFailed);
    EXPECT_TRUE(FailedOnce("Level_LampStar"));
}

} // namespace
