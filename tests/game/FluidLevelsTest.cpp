// The fluid demo levels, each played through the whole game by a scripted touch replay and booked
// as the hub books it.
#include "LevelPlayFixture.h"
#include "fluid/Fluid.h"
#include "fluid/FluidExternalLink.h"
#include "fluid/FluidTargetArea.h"
#include "fluid/FluidText.h"
#include "fluid/PhoneLevel_Water.h"
#include "fluid/WaterLine.h"

using namespace rb;

namespace {

class FluidLevelsTest : public rb::testing::LevelPlayFixture {
protected:
    // True while the level is undecided. The tests use it both to show that nothing happens before
    // the player acts and as the condition to wait on afterwards.
    bool Waiting() const { return Game::Instance()->CurrentState == GameState::LevelIsWaiting; }
};

TEST_F(FluidLevelsTest, FillTheGlassIsWonByOpeningTheFaucet) {
    Play("Level_FillTheGlass");
    runner.StepSeconds(1);
    EXPECT_TRUE(Waiting());
    // The faucet is shut, so a second of play must not pour a single particle.
    EXPECT_EQ(Find("Fluid").GetComponent<Fluid>()->particlesCount, 0);
    TapWorld(Find("Faucet").GetTransform().Position());
    ASSERT_TRUE(runner.StepUntil([&] { return !Waiting(); }, 600));
    const Fluid& fluid = *Find("Fluid").GetComponent<Fluid>();
    int inGlass = 0;
    for (int i = 0; i < fluid.particlesCount; ++i) {
        fgVector2 p = fluid.particles()[i].pos;
        // Adds 1 for each particle inside the glass, a box from -41 to 41 across and -196 to -100
        // up. Spilled water is left out, so a win with the water beside the glass would fail the
        // check below.
        inGlass += p.x > -41 && p.x < 41 && p.y > -196 && p.y < -100;
    }
    EXPECT_GE(inGlass, 60) << "the water is in the glass";
    ExpectWon();
}

TEST_F(FluidLevelsTest, TiltTheTankIsWonBySwipingTheWaterIntoTheCorner) {
    Play("Level_TiltTheTank");
    runner.StepSeconds(2);
    EXPECT_TRUE(Waiting()) << "the water stays put until the swipe";
    EXPECT_EQ(Find("Fluid").GetComponent<Fluid>()->particlesCount, 150);
    Vec3 from{-60, 100, 0};
    runner.TouchDown(0, ScreenOf(from));
    runner.Step();
    for (int i = 1; i <= 10; ++i) {
        // Ten moves of 12 units make a swipe of 120 to the right.
        runner.TouchMove(0, ScreenOf(from + Vec3{12.f * float(i), 0, 0}));
        runner.Step();
    }
    runner.TouchUp(0, ScreenOf(from + Vec3{120, 0, 0}));
    // Read before another frame is stepped after the lift: gravity has to turn during the swipe
    // itself. A swipe to the right gives (10, 0), with no downward pull left.
    fgVector2 g = Find("Fluid").GetComponent<Fluid>()->simulationPars.gravity;
    EXPECT_EQ(g.x, 10);
    EXPECT_EQ(g.y, 0);
    ASSERT_TRUE(runner.StepUntil([&] { return !Waiting(); }, 600));
    ExpectWon();
}

TEST_F(FluidLevelsTest, OpenTheTapsIsWonByTakingTheKeyToEveryTap) {
    Play("Level_OpenTheTaps");
    runner.StepSeconds(1);
    EXPECT_TRUE(Waiting());
    Vec3 key = At("Key");
    for (const char* stream : {"Taps/LeftStream", "Taps/MiddleStream", "Taps/RightStream"}) {
        // Checked at the start of each round, so it also proves that one and then two open taps do
        // not win the level.
        EXPECT_TRUE(Waiting()) << "a tap is still off";
        Vec3 mouth = At(stream);
        DragWorld(key, mouth);
        EXPECT_TRUE(Find(stream).GetComponent<WaterLine>()->started) << stream;
        // The key stays where it was dropped, so the next drag must pick it up at this tap and not
        // at its first place.
        key = mouth;
    }
    ASSERT_TRUE(runner.StepUntil([&] { return !Waiting(); }, 300));
    EXPECT_GT(Find("Taps/LeftStream").GetTransform().LocalScale().y, 100) << "the water runs";
    ExpectWon();
}

TEST_F(FluidLevelsTest, LiftTheLettersIsWonBySwipingGravityUp) {
    Play("Level_LiftTheLetters");
    runner.StepSeconds(2);
    EXPECT_TRUE(Waiting()) << "the letters rest at the bottom until the swipe";
    // This reference is used again after the level is decided, when the fluid object has been
    // switched off but the letters still exist.
    const FluidText& letters = *Find("Letters").GetComponent<FluidText>();
    EXPECT_EQ(letters.word, u"UP");
    EXPECT_EQ(letters.dots.size(), 6u);
    Vec3 from{0, -60, 0};
    runner.TouchDown(0, ScreenOf(from));
    runner.Step();
    for (int i = 1; i <= 10; ++i) {
        // Upwards in steps of 12 units, so gravity turns against its resting direction and carries
        // the letters up.
        runner.TouchMove(0, ScreenOf(from + Vec3{0, 12.f * float(i), 0}));
        runner.Step();
    }
    runner.TouchUp(0, ScreenOf(from + Vec3{0, 120, 0}));
    ASSERT_TRUE(runner.StepUntil([&] { return !Waiting(); }, 600));
    EXPECT_TRUE(letters.IsCompleted());
    EXPECT_FALSE(Find("Fluid").IsActiveSelf()) << "the world goes once the word is spelled";
    ExpectWon();
}

TEST_F(FluidLevelsTest, CutTheLinkHoldsTheWaterUntilTheRopeIsSwipedThrough) {
    Play("Level_CutTheLink");
    runner.StepSeconds(3);
    EXPECT_TRUE(Waiting()) << "the rope holds the water over the glass";
    const FluidExternalLink& rope = *Find("Rope").GetComponent<FluidExternalLink>();
    // The rope must really consist of many links, or the water could be held up by something else.
    EXPECT_GT(rope.Tether().links.size(), 50u);
    EXPECT_GT(At("Rope/Knot").y, -60) << "the knot hangs above the glass";

    // Runs from x = -60 to -40 and stops short of the rope. The second swipe goes from -60 to 60
    // and crosses it, so only crossing may cut.
    DragWorld({-60, 110, 0}, {-40, 110, 0});
    EXPECT_TRUE(Find("Rope").IsActiveSelf()) << "a swipe beside the rope leaves it whole";
    runner.StepSeconds(1);
    EXPECT_TRUE(Waiting());

    DragWorld({-60, 120, 0}, {60, 120, 0});
    EXPECT_FALSE(Find("Rope").IsActiveSelf()) << "the swipe across cuts it";
    ASSERT_TRUE(runner.StepUntil([&] { return !Waiting(); }, 600));
    ExpectWon();
}

} // namespace
