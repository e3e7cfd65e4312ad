/*
 * Tests components that move, scale, snap or turn objects, along with the collision listeners.
 * Pure calculations such as Advance and Snap are called directly with tables of cases; the rest
 * load a JSON scene, step frames and compare transforms or counters. Expected values often depend
 * on elapsed time, so the number of frames stepped before a check matters as much as the check
 * itself.
 */
#include "BlockScene.h"
#include "blocks/AlwaysMove.h"
#include "blocks/AlwaysScale.h"
#include "blocks/CompleteOnNTaps.h"
#include "blocks/Move.h"
#include "blocks/MoveFromObject.h"
#include "blocks/ScaleOnCollision.h"
#include "blocks/SnapToGrid.h"
#include "engine/log/LogCapture.h"
#include "engine/scene/Layers.h"
#include "engine/tween/Tweens.h"

using namespace rb;
using rb::testing::BlockScene;

namespace {

class MotionTest : public BlockScene {};

TEST(AlwaysMoveShare, ReflectsAtTheEndsWithPingPongAndWrapsWithout) {
    struct Case {
        bool pingPong;
        float t, speed, dt;
        float expectedT, expectedSpeed;
    };
    // Each row gives a position as a share of the path, a speed in shares per second and a time
    // step. The last row stays inside the range: 0.5 + 0.5 * 0.2 = 0.6, with the speed unchanged.
    const Case cases[] = {
        {true, 0.9f, 0.5f, 0.4f, 0.9f, -0.5f},   // 1.1 reflects to 0.9, turning back
        {true, 0.1f, -0.5f, 0.4f, 0.1f, 0.5f},   // -0.1 reflects to 0.1
        {false, 0.9f, 0.5f, 0.4f, 0.1f, 0.5f},   // wraps past the end to the start
        {false, 0.1f, -0.5f, 0.4f, 0.9f, -0.5f}, // and back past the start to the end
        {true, 0.5f, 0.5f, 0.2f, 0.6f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.t << " at " << c.speed << (c.pingPong ? " ping-pong" : ""));
        // Advance changes the speed it is given when the run turns back, so it works on a copy and
        // the table keeps its starting value.
        float speed = c.speed;
        EXPECT_NEAR(AlwaysMove::Advance(c.t, speed, c.dt, c.pingPong), c.expectedT, 1e-5f);
        EXPECT_EQ(speed, c.expectedSpeed);
    }
}

TEST_F(MotionTest, APingPongRunAlongACurveTakesTwoSecondsEachWayAtHalfSpeed) {
    Load(
        R"({"name": "Path", "components": [{"type": "BezierSpline", "path": {"points": [[0, 0], [10, 0], [20, 0], [30, 0]]}}]},
            {"name": "Runner", "components": [{"type": "AlwaysMove", "moveCurve": "Path", "speed": 0.5}]},
            {"name": "Lost", "position": [7, 7, 0], "components": [{"type": "AlwaysMove", "speed": 0.5}]})");
    // At half the path per second one way takes 120 frames of a 60th of a second. The 30-unit path
    // has evenly spaced control points, so a frame covers about 0.25 units and the 0.5 margin
    // allows for two frames.
    runner.Step(119);
    EXPECT_NEAR(Find("Runner").GetTransform().Position().x, 30, 0.5f);
    runner.Step(120);
    EXPECT_NEAR(Find("Runner").GetTransform().Position().x, 0, 0.5f);
    EXPECT_EQ(Find("Lost").GetTransform().Position(), (Vec3{7, 7, 0})) << "no curve: it stays put";
}

TEST(SnapToGridRounding, GoesToTheNearestCellAndHalvesToTheEvenOne) {
    // 59 / 40 = 1.475 rounds to 1 and gives 40, while 61 / 40 = 1.525 rounds to 2 and gives 80.
    // The halves go to the even multiple: 20 / 40 = 0.5 becomes 0, but 60 / 40 = 1.5 becomes 2. A
    // cell size of 0 returns the value as it is instead of dividing by it.
    const struct {
        float value;
        int snap;
        float snapped;
    } cases[] = {{59, 40, 40}, {61, 40, 80},   {20, 40, 0}, {60, 40, 80},
                 {-20, 40, 0}, {-61, 40, -80}, {13, 0, 13}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.value << " on " << c.snap);
        EXPECT_EQ(SnapToGrid::Snap(c.value, c.snap), c.snapped);
    }
}

TEST_F(MotionTest, SnappingWaitsForTheFingerToLift) {
    Load(R"({"name": "Tile", "position": [59, 61, 3], "components": [{"type": "SnapToGrid"}]})");
    // With no finger down the tile snaps during loading, on x and y separately, and z keeps its 3.
    // The scene sets no cell size, so these numbers also pin the default of 40.
    EXPECT_EQ(Find("Tile").GetTransform().Position(), (Vec3{40, 80, 3}));
    Input::FingerDown(0, {0, 0});
    runner.Step();
    // Swaps the two coordinates while the finger is held; the tile must stay at 61 until the
    // release, and only then go to (80, 40).
    Find("Tile").GetTransform().SetPosition({61, 59, 3});
    runner.Step();
    EXPECT_EQ(Find("Tile").GetTransform().Position().x, 61);
    Input::FingerUp(0, {0, 0});
    runner.Step(2);
    EXPECT_EQ(Find("Tile").GetTransform().Position(), (Vec3{80, 40, 3}));
}

TEST_F(MotionTest, AlwaysScaleJumpsEveryDelayOrPulsesWithoutEndAndHoldsAForNoInterval) {
    Load(
        R"({"name": "Jump", "components": [{"type": "AlwaysScale", "a": [1, 1, 1], "b": [2, 2, 1], "delay": 1}]},
            {"name": "Still", "components": [{"type": "AlwaysScale", "a": [3, 3, 1], "b": [2, 2, 1]}]})");
    // Without an interval the scale jumps between its two values once per delay, beginning with b
    // after the first second.
    const float expected[] = {2, 1, 2};
    for (float x : expected) {
        runner.StepSeconds(1);
        EXPECT_FLOAT_EQ(Find("Jump").GetTransform().LocalScale().x, x);
    }
    // With neither delay nor interval there is nothing to alternate, so the scale rests at a. The
    // running count of 0 shows that neither object started a tween to do this.
    EXPECT_FLOAT_EQ(Find("Still").GetTransform().LocalScale().x, 3);
    EXPECT_EQ(Tweens::Instance().RunningCount(), 0);
}

TEST_F(MotionTest, WaypointsWithoutAReachDistanceOnlyEverApproachTheFirst) {
    Load(
        R"({"name": "Never", "components": [{"type": "Move", "points": [[100, 0], [0, 100]], "orients": [[0, 0, 0]]}]},
            {"name": "Visits", "position": [0, 0, 0], "components": [{"type": "Move", "points": [[0, 0], [1, 0]], "accuracy": 4}]},
            {"name": "Empty", "components": [{"type": "Move"}]})");
    // The object named Empty has no points and is not checked afterwards; it only has to get
    // through these frames.
    runner.Step(60);
    auto& never = Get<Move>("Never");
    EXPECT_EQ(never.PointIndex(), 0);
    EXPECT_GT(Find("Never").GetTransform().Position().x, 40);
    // A y still at 0 shows that it has not turned toward the second point at (0, 100), even though
    // it has covered over 40 units of the way to the first.
    EXPECT_NEAR(Find("Never").GetTransform().Position().y, 0, 1e-4f);
    // It starts on its first point, within the accuracy of 4, so the index moves on to 1.
    EXPECT_EQ(Get<Move>("Visits").PointIndex(), 1) << "visits the second, then keeps it at the first";
}

TEST_F(MotionTest, AFleeingObjectNeverRestartsAMoveAndRecoversFromBeingDisabledMidway) {
    Load(R"({"name": "Cat", "position": [0, 0, 0]},
            {"name": "Mouse", "components": [{"type": "SpriteRenderer", "sprite": "images/dot"},
              {"type": "MoveFromObject", "moveFrom": "Cat", "timeToMove": 1}]})");
    auto& mouse = Get<MoveFromObject>("Mouse");
    runner.Step();
    ASSERT_TRUE(mouse.IsMoving());
    // Eleven frames in all are well inside the one-second move, so it must still be the first one.
    runner.Step(10);
    EXPECT_TRUE(mouse.IsMoving()) << "no new goal while it runs";
    // Disabling has to clear the moving state. If it stayed set, the rule against restarting a
    // running move would block later flights too.
    mouse.SetEnabled(false);
    EXPECT_FALSE(mouse.IsMoving());
    // Puts the mouse back on top of the cat, so that it has a reason to flee once enabled.
    Find("Mouse").GetTransform().SetPosition({0, 0, 0});
    mouse.SetEnabled(true);
    runner.Step();
    EXPECT_TRUE(mouse.IsMoving()) << "flees again after the cut-off move";
}

TEST_F(MotionTest, ASecondHitRestartsTheSquashFromItsFullSize) {
    Load(R"({"name": "Jelly", "scale": 2, "components": [{"type": "ScaleOnCollision", "scaleTo": [3, 1, 1]}]},
            {"name": "Ball", "layer": "NoSelfCollision", "components": [{"type": "CircleCollider2D"}]})");
    auto& jelly = Get<ScaleOnCollision>("Jelly");
    // The hit is built by hand and passed straight to the component, so no physics step decides
    // when it happens. Only the other object's layer is filled in.
    Collision2D hit;
    hit.otherLayer = Layers::NoSelfCollision;
    jelly.OnCollisionEnter2D(hit);
    runner.StepSeconds(0.1f);
    EXPECT_LT(Find("Jelly").GetTransform().LocalScale().x, 3);
    // This arrives while the scale is still on its way back from 3 to 2. It must jump to 3 again,
    // and the later return to 2 shows that the in-between size was not taken as the resting one.
    jelly.OnCollisionEnter2D(hit);
    EXPECT_FLOAT_EQ(Find("Jelly").GetTransform().LocalScale().x, 3);
    runner.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(Find("Jelly").GetTransform().LocalScale().x, 2);
    hit.otherLayer = Layers::Default;
    jelly.OnCollisionEnter2D(hit);
    EXPECT_FLOAT_EQ(Find("Jelly").GetTransform().LocalScale().x, 2)
        << "only the NoSelfCollision layer squashes it";
}

} // namespace

namespace {

TEST_F(MotionTest, AnEaseIsNamedAndAnUnknownOneRefusesTheScene) {
    // The name is given in lower case and still resolves to InOutSine.
    Load(R"({"name": "Ok", "components": [{"type": "AlwaysScale", "easing": "inoutsine", "interval": 1}]})");
    EXPECT_EQ(Get<AlwaysScale>("Ok").easing, Ease::InOutSine);
    // Must exist before LoadScene, because it counts the error logged during that call. The
    // expected text names the object, the component and the field.
    LogCapture log;
    SceneManager& scenes = Engine::Instance().Scenes();
    scenes.RegisterSceneSource(
        "Bad",
        R"({"objects": [{"name": "Pulse", "components": [{"type": "AlwaysScale", "easing": "Wobbly"}]}]})");
    EXPECT_FALSE(scenes.LoadScene("Bad", LoadSceneMode::Single));
    EXPECT_EQ(log.Count(LogLevel::Error, "/Pulse: AlwaysScale.easing: expected an ease name"), 1);
}

} // namespace

namespace {

// A ball falling through two trigger bands onto a pad; each listener counts into its own counter.
TEST_F(MotionTest, CollisionListenersTellTriggersFromSolidContacts) {
    // The band spans y -25 to -15 and the pad's top edge is at -55, so the ball of radius 4 passes
    // the first and lands on the second. Both objects carry one listener of the right kind and one
    // of the wrong kind, and the wrong ones share the Ignored counter, which must stay at 0.
    // Listeners without a TriggerCollider setting respond to triggers.
    Load(R"({"name": "Solid", "components": [{"type": "CompleteOnNTaps"}]},
            {"name": "Trigger", "components": [{"type": "CompleteOnNTaps"}]},
            {"name": "Ignored", "components": [{"type": "CompleteOnNTaps"}]},
            {"name": "Band", "position": [0, -20, 0], "components": [{"type": "BoxCollider2D", "size": [100, 10], "isTrigger": true},
              {"type": "OnCollisionEnter", "OnEnter": [{"target": "Trigger", "component": "CompleteOnNTaps", "method": "CountTap"}]},
              {"type": "OnCollisionEnter", "TriggerCollider": false, "OnEnter": [{"target": "Ignored", "component": "CompleteOnNTaps", "method": "CountTap"}]}]},
            {"name": "Pad", "position": [0, -60, 0], "components": [{"type": "BoxCollider2D", "size": [100, 10]},
              {"type": "OnCollisionEnter", "TriggerCollider": false, "OnEnter": [{"target": "Solid", "component": "CompleteOnNTaps", "method": "CountTap"}]},
              {"type": "OnCollisionEnter", "OnEnter": [{"target": "Ignored", "component": "CompleteOnNTaps", "method": "CountTap"}]},
              {"type": "InactivateArea"}]},
            {"name": "Ball", "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 4}]})");
    runner.StepSeconds(1);
    EXPECT_EQ(Get<CompleteOnNTaps>("Trigger").Count(), 1);
    EXPECT_EQ(Get<CompleteOnNTaps>("Solid").Count(), 1);
    EXPECT_EQ(Get<CompleteOnNTaps>("Ignored").Count(), 0);
    EXPECT_FALSE(Find("Ball").IsActiveSelf()) << "the pad deactivates what lands on it";
}

TEST_F(MotionTest, RotateTowardsLooksOnlyAtWhatIsWithinItsRadius) {
    Load(R"({"name": "Near", "position": [100, 0, 0]}, {"name": "Far", "position": [0, 10000, 0]},
            {"name": "Eye", "components": [{"type": "RotateTowards", "direction": "Near", "upDirection": true}]},
            {"name": "Blind", "components": [{"type": "RotateTowards", "direction": "Far", "upDirection": true}]},
            {"name": "Away", "components": [{"type": "RotateTowards", "direction": "Near", "inverse": true}]})");
    // Half a second leaves time for the turn. Near lies along +x, so the eye's up axis ends on +x,
    // while the inverse one, which turns its right axis by default, ends pointing along -x.
    runner.Step(30);
    EXPECT_NEAR(Find("Eye").GetTransform().Up().x, 1, 1e-3f);
    EXPECT_NEAR(Find("Blind").GetTransform().Up().y, 1, 1e-6f) << "10000 away is out of reach";
    EXPECT_NEAR(Find("Away").GetTransform().Right().x, -1, 1e-3f);
}

} // namespace
