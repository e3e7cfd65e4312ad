// The demo levels of the level blocks, each played through the whole game by a scripted touch
// replay: won (and, where it can be, lost) and booked as the hub books it.
#include "LevelPlayFixture.h"
#include "blocks/HandTutorial.h"
#include "core/LevelManager.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Scene.h"

using namespace rb;
using rb::testing::GameFixture;

namespace {

// Each test plays one demo level from a fresh Play and drives it with drags, taps, pinches or
// plain waiting. Waits placed before a LevelIsWaiting check give a wrongly triggered win time to
// show, so the check means more than "not yet". Endings are confirmed through ExpectWon or
// ExpectLost together with the WellDone or Sad object. Objects that move are looked up again right
// before they are tapped.
class PlayLevelsTest : public rb::testing::LevelPlayFixture {};

TEST_F(PlayLevelsTest, StretchBoxIsWonByDraggingTheCornerOutAndTheHandShowsTheWay) {
    Play("Level_StretchBox");
    ExpectShown("WellDone", false);
    // The hand is not expected to be visible at once, so its alpha is read only after this wait.
    runner.StepSeconds(0.7f);
    EXPECT_GT(Find("Hand").GetComponent<SpriteRenderer>()->color.a, 0.5f) << "the hand shows the drag";
    DragWorld({14, -34, 0}, {28, -48, 0}); // twice as far from the centre on both axes
    // Measured from a centre at (0, -20), the corner goes from (14, -14) to (28, -28), which
    // doubles both axes and gives a scale of 2.
    EXPECT_NEAR(Find("Box").GetTransform().LocalScale().x, 2, 0.05f);
    ExpectShown("WellDone", true);
    EXPECT_FALSE(Find("Hand").IsActiveSelf()) << "the hand leaves at the win";
    ExpectWon();
}

TEST_F(PlayLevelsTest, StretchBoxIsNotWonWhileTheFingerHoldsTheBox) {
    Play("Level_StretchBox");
    runner.TouchDown(0, ScreenOf({14, -34, 0}));
    runner.Step();
    // The finger reaches the winning size in the first of these frames and then rests there for a
    // second without lifting.
    for (int i = 0; i < 60; ++i) {
        runner.TouchMove(0, ScreenOf({28, -48, 0}));
        runner.Step();
    }
    // No touch event is sent during this wait, yet the finger is still down, so the win must stay
    // held back.
    runner.StepSeconds(1.5f);
    EXPECT_EQ(Game::Instance()->CurrentState, GameState::LevelIsWaiting);
    // Lifted at the very point where it rested, so the size does not change and the release alone
    // brings the win.
    runner.TouchUp(0, ScreenOf({28, -48, 0}));
    runner.Step();
    ExpectWon();
}

TEST_F(PlayLevelsTest, PinchBalloonIsWonByAPinchAndLostByWaiting) {
    Play("Level_PinchBalloon");
    Vec2 centre = ScreenOf({0, -20, 0});
    runner.TouchDown(0, centre + Vec2{-50, 0});
    // A frame passes between the two presses, so the second finger lands while the first is
    // already down.
    runner.Step();
    runner.TouchDown(1, centre + Vec2{50, 0});
    runner.Step(2);
    // Each finger moves outwards by 7.5 pixels a step, so after ten steps it is 125 pixels from
    // the centre instead of 50.
    for (int i = 1; i <= 10; ++i) { // 100 px apart to 250: 2.5 times the balloon's 0.6
        runner.TouchMove(0, centre + Vec2{-50.f - 7.5f * i, 0});
        runner.TouchMove(1, centre + Vec2{50.f + 7.5f * i, 0});
        runner.Step();
    }
    runner.TouchUp(0, centre + Vec2{-125, 0});
    runner.TouchUp(1, centre + Vec2{125, 0});
    runner.Step(2);
    // The starting scale of 0.6 times the spread of 250 / 100 gives 1.5.
    EXPECT_NEAR(Find("Balloon").GetTransform().LocalScale().x, 1.5f, 0.01f);
    ExpectShown("WellDone", true);
    ExpectWon();
}

TEST_F(PlayLevelsTest, PinchBalloonFliesAwayWhenNothingHappens) {
    Play("Level_PinchBalloon");
    // Nothing has failed after 5.5 seconds and the loss has come by 6.1, so the two waits bracket
    // the moment the balloon leaves.
    runner.StepSeconds(5.5f);
    EXPECT_EQ(AnalyticsCount("level_failed"), 0);
    runner.StepSeconds(0.6f);
    ExpectLost();
    ExpectShown("Sad", true);
}

TEST_F(PlayLevelsTest, TapTenTimesCountsTapsBelowTheTopStripOnly) {
    Play("Level_TapTenTimes");
    // Were this tap counted, the nine below would make ten and win the level, so the waiting state
    // further down proves that it was ignored.
    TapWorld({0, 270, 0}); // the HUD's strip
    // The taps are spread over x from -80 to 80 in steps of 20, so the count does not depend on
    // hitting one spot.
    for (int i = 0; i < 9; ++i)
        TapWorld({float(i * 20 - 80), -100, 0});
    runner.StepSeconds(1.2f);
    EXPECT_EQ(Game::Instance()->CurrentState, GameState::LevelIsWaiting) << "nine taps are not ten";
    TapWorld({0, 0, 0});
    ExpectShown("WellDone", true);
    EXPECT_FALSE(Find("Hand").IsActiveSelf());
    ExpectWon();
}

TEST_F(PlayLevelsTest, ShowTheSunIsWonOnTheThirdPictureAndNotBefore) {
    Play("Level_ShowTheSun");
    EXPECT_TRUE(Find("Moon").IsActiveSelf());
    EXPECT_FALSE(Find("Sun").IsActiveSelf());
    TapWorld({0, -20, 0});
    EXPECT_TRUE(Find("Rain").IsActiveSelf());
    // A tap that wrongly changed the picture here would move on from the rain to the sun and win
    // too early.
    TapWorld({150, 150, 0}); // beside the window: nothing changes
    runner.StepSeconds(1.2f);
    EXPECT_EQ(Game::Instance()->CurrentState, GameState::LevelIsWaiting);
    TapWorld({30, 10, 0});
    EXPECT_TRUE(Find("Sun").IsActiveSelf());
    ExpectShown("WellDone", true);
    ExpectWon();
}

TEST_F(PlayLevelsTest, WaitForItIsWonByWaitingAndLostByATouch) {
    Play("Level_WaitForIt");
    runner.StepSeconds(2.5f);
    EXPECT_EQ(Game::Instance()->CurrentState, GameState::LevelIsWaiting);
    // The win falls between 2.5 and 3.1 seconds of not touching.
    runner.StepSeconds(0.6f);
    ExpectShown("WellDone", true);
    ExpectWon();
}

TEST_F(PlayLevelsTest, WaitForItIsLostByATouch) {
    Play("Level_WaitForIt");
    runner.StepSeconds(1);
    // The place holds nothing in particular: a touch after one second, well before the wait is
    // over, is enough to lose.
    TapWorld({-100, -200, 0});
    ExpectLost();
    ExpectShown("Sad", true);
}

TEST_F(PlayLevelsTest, BallInCupIsWonByTheBlueBallAndLostByTheRed) {
    Play("Level_BallInCup");
    runner.StepSeconds(0.5f);
    EXPECT_EQ(Game::Instance()->CurrentState, GameState::LevelIsWaiting) << "both balls rest on their planks";
    TapWorld(At("BluePlank"));
    EXPECT_FALSE(Find("BluePlank").IsActiveSelf());
    // Stops on a win and on a loss alike, so a ball that ends the level the wrong way is caught by
    // ExpectWon and not by a timeout.
    runner.StepUntil([] { return Game::Instance()->CurrentState != GameState::LevelIsWaiting; }, 180);
    ExpectShown("WellDone", true);
    ExpectWon();
}

TEST_F(PlayLevelsTest, BallInCupIsLostByDroppingTheRedBall) {
    Play("Level_BallInCup");
    TapWorld(At("RedPlank"));
    runner.StepUntil([] { return Game::Instance()->CurrentState != GameState::LevelIsWaiting; }, 180);
    ExpectLost();
    ExpectShown("Sad", true);
}

TEST_F(PlayLevelsTest, EmptyTheBoxIsWonOnceTheCratesHaveFallenOut) {
    Play("Level_EmptyTheBox");
    // Gives the crates time to settle, which shows that they do not leave the box before the floor
    // is tapped.
    runner.StepSeconds(1.5f);
    EXPECT_EQ(Game::Instance()->CurrentState, GameState::LevelIsWaiting) << "the crates sit in the box";
    TapWorld(At("Floor"));
    runner.StepUntil([] { return Game::Instance()->CurrentState != GameState::LevelIsWaiting; }, 240);
    EXPECT_LT(At("Crates/D").y, -135);
    ExpectShown("WellDone", true);
    ExpectWon();
}

TEST_F(PlayLevelsTest, CatchTheStarIsWonByTappingTheMovingStar) {
    Play("Level_CatchTheStar");
    // A copy of the position, kept as the stale spot to tap once the star has flown on.
    Vec3 start = At("Star");
    runner.StepSeconds(1);
    Vec3 now = At("Star");
    EXPECT_GT(Vec3::Distance(start, now), 30) << "the star flies";
    TapWorld(start); // where it was: missed
    runner.StepSeconds(1.2f);
    EXPECT_EQ(Game::Instance()->CurrentState, GameState::LevelIsWaiting);
    // Looked up again after the wait, because the star has kept moving and the position in now is
    // already out of date.
    TapWorld(At("Star"));
    ExpectShown("WellDone", true);
    ExpectWon();
}

TEST_F(PlayLevelsTest, CatchTheStarIsLostByTappingTheBomb) {
    Play("Level_CatchTheStar");
    runner.StepSeconds(0.5f);
    // The bomb's position is read at the moment of the tap, after half a second of play.
    TapWorld(At("Bomb"));
    ExpectLost();
    ExpectShown("Sad", true);
}

} // namespace
