// The demo levels of the ropes, flocks and physics helpers, played through the whole game by
// scripted touches and booked as the hub books them.
#include "LevelPlayFixture.h"
#include "physics/flock/Boid.h"
#include "physics/rope2d/Rope2D.h"

#include <cmath>

using namespace rb;

namespace {

// Each test loads one demo level with Play, replays touches given in world units and then reads
// object positions, components and the game state. A win is checked twice over, by the WellDone
// object on screen and by ExpectWon. The wrong or missing moves are checked by the state still
// being LevelIsWaiting. The touches run through the same runner that advances the frames, so the
// order of drags, steps and checks matters.
class PhysicsLevelsTest : public rb::testing::LevelPlayFixture {};

TEST_F(PhysicsLevelsTest, WindTheRopeIsWonByTurningTheWheelUntilTheStarIsUp) {
    Play("Level_WindTheRope");
    // Read before the first drag, because the later check measures how far the star has climbed
    // from here.
    float starAtStart = At("Star").y;
    // Up the right side of the screen: counter-clockwise about the centre, which winds the rope in.
    DragWorld({150, -200, 0}, {150, 200, 0});
    EXPECT_EQ(Game::Instance()->CurrentState, GameState::LevelIsWaiting) << "one turn is not enough";
    // The same upward stroke adds to the first one; going back down on this side would turn the
    // wheel the other way and let the rope out, as the next test does.
    DragWorld({150, -200, 0}, {150, 200, 0});
    runner.StepSeconds(1);
    EXPECT_GT(At("Star").y, starAtStart + 100) << "the star hangs on the wound rope";
    ExpectShown("WellDone", true);
    ExpectWon();
}

TEST_F(PhysicsLevelsTest, WindTheRopeTurnedTheOtherWayLetsTheRopeOut) {
    Play("Level_WindTheRope");
    DragWorld({150, 200, 0}, {150, -200, 0});
    runner.StepSeconds(1);
    // A factor above 1 tells a rope that was let out from one that was wound in.
    EXPECT_GT(Find("Rope").GetComponent<Rope2D>()->restLenK, 1.0f);
    EXPECT_EQ(Game::Instance()->CurrentState, GameState::LevelIsWaiting);
}

TEST_F(PhysicsLevelsTest, PadToTheStarIsWonBySteeringTheHeartWithThePad) {
    Play("Level_PadToTheStar");
    // The screen point is worked out once, so the button has to stay put while it is held. A move
    // is sent in each frame even though the finger rests; 0.5 seconds gives about 30 such frames
    // between the press and the release.
    auto hold = [&](const char* button, float seconds) {
        Vec2 at = ScreenOf(At(button));
        runner.TouchDown(0, at);
        runner.Step();
        for (float t = 0; t < seconds; t += 1.0f / 60) {
            runner.TouchMove(0, at);
            runner.Step();
        }
        runner.TouchUp(0, at);
        runner.Step();
    };
    Vec3 start = At("Heart");
    hold("Up", 0.5f);
    // Half a second at fifty steps a second is 25 steps of 2, so 50 units. The tolerance of 6 is
    // three steps, which leaves room for the press and release frames.
    EXPECT_NEAR(At("Heart").y - start.y, 50, 6) << "about fifty steps of 2 in a second";
    EXPECT_EQ(Game::Instance()->CurrentState, GameState::LevelIsWaiting);
    hold("Down", 0.2f);
    hold("Right", 2.0f);
    runner.StepSeconds(0.5f);
    ExpectShown("WellDone", true);
    ExpectWon();
}

TEST_F(PhysicsLevelsTest, FeedTheFishIsWonBySweepingTheMouthThroughTheFlock) {
    Play("Level_FeedTheFish");
    const Boid& flock = *Find("Flock").GetComponent<Boid>();
    EXPECT_EQ(flock.boidsCount, 30);
    // Round and round the sea with a finger down: the fish flee it, the mouth pulls them in.
    runner.TouchDown(0, ScreenOf({0, -30, 0}));
    runner.Step();
    bool won = false;
    // At most 1200 frames, or 20 seconds at sixty a second. The loop ends on any state other than
    // waiting, so a loss would stop it too and is told apart by ExpectWon.
    for (int frame = 0; frame < 60 * 20 && !won; ++frame) {
        // The angle makes a full circle in about 126 frames while the radius grows from 40 to
        // nearly 160 over 600 frames, then jumps back to 40 for a second spiral.
        float a = float(frame) * 0.05f, r = 40.0f + float(frame % 600) * 0.2f;
        runner.TouchMove(0, ScreenOf({r * std::cos(a), -30 + r * std::sin(a), 0}));
        runner.Step();
        won = Game::Instance()->CurrentState != GameState::LevelIsWaiting;
    }
    runner.TouchUp(0, ScreenOf({0, -30, 0}));
    runner.Step();
    EXPECT_GE(flock.removedBoids.size(), 10u);
    ExpectShown("WellDone", true);
    ExpectWon();
}

TEST_F(PhysicsLevelsTest, BounceToTheStarIsWonBySlidingTheTrampolineUnderTheBall) {
    Play("Level_BounceToTheStar");
    DragWorld({80, -170, 0}, {-60, -170, 0});
    EXPECT_NEAR(At("Batut").x, -60, 2) << "the trampoline slides along its rail";
    // Much tighter than the check on x: the drag may stop a little short along the rail, but must
    // not lift the trampoline off it.
    EXPECT_NEAR(At("Batut").y, -170, 1e-3f);
    runner.StepUntil([] { return Game::Instance()->CurrentState != GameState::LevelIsWaiting; }, 300);
    ExpectShown("WellDone", true);
    ExpectWon();
}

TEST_F(PhysicsLevelsTest, BounceToTheStarIsNotWonWithoutTheTrampoline) {
    Play("Level_BounceToTheStar");
    runner.StepSeconds(4);
    EXPECT_LT(At("Ball").y, -200) << "the ball falls past";
    EXPECT_EQ(Game::Instance()->CurrentState, GameState::LevelIsWaiting);
}

TEST_F(PhysicsLevelsTest, CrossTheRopesIsWonByHangingEachEndOnItsPegAndThenSaysItsQuote) {
    Play("Level_CrossTheRopes");
    const TextRenderer* quote = Find("Quote").GetComponent<TextRenderer>();
    EXPECT_TRUE(quote->Text().empty()) << "the quote waits for the win";
    // The offset drops the end about 7 units from its peg, so the level has to accept a near drop
    // and not just an exact one.
    DragWorld(At("Ropes/RopeA/EndA"), At("Ropes/PegA") + Vec3{6, 4, 0});
    EXPECT_EQ(Game::Instance()->CurrentState, GameState::LevelIsWaiting);
    DragWorld(At("Ropes/RopeB/EndB"), At("Ropes/PegB") + Vec3{-5, 3, 0});
    // The finger let go 5 units to the left, so a match within a thousandth can only come from the
    // snap.
    EXPECT_NEAR(At("Ropes/RopeB/EndB").x, At("Ropes/PegB").x, 1e-3f) << "a near drop snaps onto the peg";
    runner.StepSeconds(3.5f);
    EXPECT_FALSE(quote->Text().empty());
    ExpectWon();
}

TEST_F(PhysicsLevelsTest, CrossTheRopesWithAnEndOnTheWrongPegStaysUnsolved) {
    Play("Level_CrossTheRopes");
    DragWorld(At("Ropes/RopeA/EndA"), At("Ropes/PegB"));
    DragWorld(At("Ropes/RopeB/EndB"), At("Ropes/PegA") + Vec3{0, 30, 0});
    runner.StepSeconds(4);
    // Checks that the end did reach the wrong peg; otherwise the unsolved state could simply mean
    // that the drag had missed.
    EXPECT_NEAR(At("Ropes/RopeA/EndA").y, At("Ropes/PegB").y, 1e-3f) << "the wrong end still snaps on";
    EXPECT_EQ(Game::Instance()->CurrentState, GameState::LevelIsWaiting);
}

} // namespace
