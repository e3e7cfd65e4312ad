/*
 * Loads small scenes with one control and the object it moves, feeds them input and compares the
 * resulting transform with values worked out by hand. Input comes as screen points through the
 * fixture's helpers, as world points straight into Game, or as fingers held by the runner and
 * followed by stepped frames. The level and wheel controls go through one shared table of turns,
 * so they must agree on sign, scale and threshold. Table-driven tests load a new scene for each
 * row. The handle tests use no input and move a transform instead.
 */
#include "BlocksFixture.h"
#include "blocks/RotateObjectWithDrag.h"
#include "blocks/UserControl_DragObject.h"
#include "blocks/UserControl_Rotate.h"
#include "blocks/UserControl_RotateLevel3D.h"
#include "blocks/UserControl_RotateObject.h"
#include "blocks/UserControl_RotateObjects.h"
#include "core/Game.h"
#include "engine/math/Scalar.h"
#include "fluid/Fluid.h"

#include <cmath>
#include <vector>

using namespace rb;
using rb::testing::BlocksFixture;
using rb::testing::Square;

namespace {

class DragAndRotate : public BlocksFixture {
protected:
    // Pointer events as the input reader raises them, from world points.
    void ScreenDown(const Vec3& w) { Game::OnPointerDown(ScreenOf(w)); }
    void ScreenMove(const Vec3& w) { Game::OnPointerMove(ScreenOf(w)); }
    void ScreenUp(const Vec3& w) { Game::OnPointerUp(ScreenOf(w)); }
    float AngleZ(const char* path) { return Find(path)->GetTransform().EulerAngles().z; }
};

// Compares by the shortest difference, so an angle read as 350 matches an expected -10. The
// tolerance has to stay below the smallest turns in the tables, 0.09 and 0.12, or those rows would
// prove nothing.
void ExpectAngle(float actual, float expected) {
    EXPECT_NEAR(DeltaAngle(actual, expected), 0, 0.05) << actual;
}

// Both strings are pasted into JSON: controller follows another field, so it starts with a comma
// when not empty, while target is a complete component.
struct DragObjectCase {
    const char* what;
    std::string controller; // extra fields
    std::string target;     // the object's extra components
    Vec3 down;
    bool grabs;
};

TEST_F(DragAndRotate, DragObjectGrabsWithinItsRadiusOfThePositionOrTheShape) {
    // The right edge is at x = 100, so a down at 140 is 40 away and grabs, while 151 is 51 away
    // and misses. Both are more than 50 from the object's position, so a grab there can come from
    // the shape alone.
    const std::string box = R"({"type": "BoxCollider2D", "size": [200, 20]})";
    // The last row's point (40, 30) is exactly 50 from the origin, so it also checks that the
    // limit itself counts as inside.
    const DragObjectCase cases[] = {
        {"exactly the radius grabs", "", "", {50, 0, 0}, true},
        {"a hair further does not", "", "", {50.01f, 0, 0}, false},
        {"the shape's nearest point", R"(, "useColliderShape": true)", box, {140, 0, 0}, true},
        {"the shape's nearest point, too far", R"(, "useColliderShape": true)", box, {151, 0, 0}, false},
        // An object without a 2D collider falls back to its position instead of failing.
        {"no collider: the position", R"(, "useColliderShape": true)", "", {40, 30, 0}, true},
    };
    for (const DragObjectCase& c : cases) {
        SCOPED_TRACE(c.what);
        Load(Square("Thing", 0, 0, 0, 1, c.target) +
             R"(, {"name": "Control", "components": [{"type": "UserControl_DragObject", "dragObject": "Thing",
                   "dragRadius": 50)" +
             c.controller + "}]}");
        auto& control = Get<UserControl_DragObject>("Control");
        int begins = 0, ends = 0;
        Subscription b = control.DragBegin.Subscribe([&](UserControl_DragObject&, Vec3) { ++begins; });
        Subscription e = control.DragEnd.Subscribe([&](UserControl_DragObject&, Vec3) { ++ends; });
        // The object must shift by the finger's own travel of (10, 5) and not jump under the
        // finger.
        Game::OnPointerDownWorldPos(c.down.XY());
        EXPECT_EQ(control.TouchInProgress, c.grabs);
        Game::OnPointerMoveWorldPos((c.down + Vec3{10, 5, 0}).XY());
        Game::OnPointerUpWorldPos((c.down + Vec3{10, 5, 0}).XY());
        Vec3 p = Find("Thing")->GetTransform().Position();
        EXPECT_NEAR(p.x, c.grabs ? 10 : 0, 0.01);
        EXPECT_NEAR(p.y, c.grabs ? 5 : 0, 0.01);
        // The bool compares as 0 or 1, so a grab needs exactly one begin and one end, and a miss
        // needs none.
        EXPECT_EQ(begins, c.grabs);
        EXPECT_EQ(ends, c.grabs);
    }
}

// The allowed area is the controller's own 100 x 100 collider, so x stops at 50 with the finger at
// 200. The object is loaded at z = 3, so a depth of 0 shows that the drag sets it.
TEST_F(DragAndRotate, DragObjectKeepsTheObjectOnTheAllowedAreaEdgeAtDepthZero) {
    Load(Square("Thing", 0, 0, 3) + R"(, {"name": "Control", "components": [
        {"type": "BoxCollider2D", "size": [100, 100]},
        {"type": "UserControl_DragObject", "dragObject": "Thing", "constrainY": true}]})");
    Game::OnPointerDownWorldPos({0, 0});
    Game::OnPointerMoveWorldPos({200, 80});
    Vec3 p = Find("Thing")->GetTransform().Position();
    EXPECT_NEAR(p.x, 50, 0.01);
    EXPECT_NEAR(p.y, 0, 0.01) << "y is frozen";
    EXPECT_NEAR(p.z, 0, 0.01);
    // The travel beyond the edge is not kept as an offset: a finger back at 20 puts the object at
    // 20.
    Game::OnPointerMoveWorldPos({20, 80});
    EXPECT_NEAR(Find("Thing")->GetTransform().Position().x, 20, 0.01) << "inside the area it follows again";
    Game::OnPointerUpWorldPos({20, 80});
}

// A turn is as large as the finger's move is long, not the true angle round the centre: from (100,
// 0) to (100, 10) gives 10 degrees, where the true angle is about 5.7.
struct TurnCase {
    const char* what;
    std::vector<Vec3> path; // down at the first point, moves to the rest
    float degrees;
};

// The turn's sign comes from the way the finger goes round the screen centre (the origin here),
// whatever the object's own place.
const TurnCase kTurns[] = {
    {"up on the right is counter-clockwise", {{100, 0, 0}, {100, 10, 0}}, 10},
    {"down on the right is clockwise", {{100, 0, 0}, {100, -10, 0}}, -10},
    {"up on the left is clockwise", {{-100, 0, 0}, {-100, 10, 0}}, -10},
    {"straight through the centre counts as counter-clockwise", {{-50, 0, 0}, {50, 0, 0}}, 100},
    {"a move of 0.1 or less turns nothing", {{100, 0, 0}, {100, 0.09f, 0}}, 0},
    {"slow moves add up", {{100, 0, 0}, {100, 0.06f, 0}, {100, 0.12f, 0}}, 0.12f},
    {"the start follows each turn", {{100, 0, 0}, {100, 10, 0}, {100, 0, 0}}, 0},
};

// A move of 0.06 is too short to apply and leaves the start point where it was, so the next one is
// measured as 0.12 from there. After an applied turn the start moves on, so 10 up and 10 down end
// at 0.
TEST_F(DragAndRotate, RotateLevelTurnsOneDegreePerUnitSignedAboutTheScreenCentre) {
    for (const TurnCase& c : kTurns) {
        SCOPED_TRACE(c.what);
        Load(
            Square("Level", 30, 30) +
            R"(, {"name": "Control", "components": [{"type": "UserControl_RotateLevel3D", "rotateObject": "Level"}]})");
        ScreenDown(c.path[0]);
        for (size_t i = 1; i < c.path.size(); ++i)
            ScreenMove(c.path[i]);
        ExpectAngle(AngleZ("Level"), c.degrees);
        Vec3 p = Find("Level")->GetTransform().Position();
        EXPECT_NEAR(p.x, 30, 0.01) << "it turns about its own position";
        EXPECT_NEAR(p.y, 30, 0.01);
    }
}

// The finger climbs 90 units, which turns the level by 90 degrees about (30, 30). The particle's
// offset of (10, 0) from there becomes (0, 10), so it moves from (40, 30) to (30, 40).
TEST_F(DragAndRotate, TurningTheLevelTurnsTheFluidOfEveryEnabledWorldAboutTheSamePivot) {
    Load(
        Square("Level", 30, 30) +
        R"(, {"name": "Control", "components": [{"type": "UserControl_RotateLevel3D", "rotateObject": "Level"}]})");
    std::vector<Fluid*> worlds;
    for (bool enabled : {true, false}) {
        Object* object = Engine::Instance().Scenes().ActiveScene()->CreateObject("Fluid");
        // The object is inactive while the component is added, so capacity and h are set before it
        // is activated.
        object->SetActive(false);
        Fluid* fluid = object->AddComponent<Fluid>();
        fluid->simulationPars.capacity = 2;
        fluid->simulationPars.h = 1;
        object->SetActive(true);
        fluid->AddParticle({40, 30}, {0, 0}, 0, false);
        fluid->SetEnabled(enabled);
        worlds.push_back(fluid);
    }
    ScreenDown({100, 0, 0});
    ScreenMove({100, 90, 0}); // 90 degrees counter-clockwise
    ExpectAngle(AngleZ("Level"), 90);
    const FluidParticle& turned = worlds[0]->particles()[0];
    EXPECT_NEAR(turned.pos.x, 30, 0.01);
    EXPECT_NEAR(turned.pos.y, 40, 0.01);
    const FluidParticle& still = worlds[1]->particles()[0];
    EXPECT_NEAR(still.pos.x, 40, 0.01) << "a disabled world keeps its fluid";
}

TEST_F(DragAndRotate, RotateObjectTurnsLikeTheLevelAndSumsItsTurns) {
    for (const TurnCase& c : kTurns) {
        SCOPED_TRACE(c.what);
        Load(
            Square("Wheel", -40, 20) +
            R"(, {"name": "Control", "components": [{"type": "UserControl_RotateObject", "rotateObject": "Wheel"}]})");
        ScreenDown(c.path[0]);
        for (size_t i = 1; i < c.path.size(); ++i)
            ScreenMove(c.path[i]);
        ExpectAngle(AngleZ("Wheel"), c.degrees);
    }
}

// The last move of 10 degrees becomes the speed at release. Each frame multiplies it by 0.95 and
// adds the result: 9.5, then 9.025, for 28.525 in all.
TEST_F(DragAndRotate, InertiaKeepsTurningAtNinetyFivePercentPerFrameUntilTheNextDown) {
    Load(Square("Wheel", 0, 0) + R"(, {"name": "Control", "components": [
        {"type": "UserControl_RotateObject", "rotateObject": "Wheel", "enableInertia": true}]})");
    auto& control = Get<UserControl_RotateObject>("Control");
    ScreenDown({100, 0, 0});
    ScreenMove({100, 10, 0});
    ScreenUp({100, 10, 0});
    EXPECT_NEAR(control.CumulativeRotation, 10, 0.01);
    runner.Step();
    EXPECT_NEAR(control.CumulativeRotation, 10 + 9.5, 0.01);
    runner.Step();
    EXPECT_NEAR(control.CumulativeRotation, 10 + 9.5 + 9.025, 0.01);
    ExpectAngle(AngleZ("Wheel"), 28.525f);
    // The down must drop the speed that is left, as one more frame would add about 8.6 degrees.
    ScreenDown({100, 0, 0});
    runner.Step(5);
    ExpectAngle(AngleZ("Wheel"), 28.525f);
}

TEST_F(DragAndRotate, WithoutInertiaTheWheelStopsAtTheRelease) {
    Load(Square("Wheel", 0, 0) + R"(, {"name": "Control", "components": [
        {"type": "UserControl_RotateObject", "rotateObject": "Wheel"}]})");
    ScreenDown({100, 0, 0});
    ScreenMove({100, 10, 0});
    ScreenUp({100, 10, 0});
    runner.Step(3);
    ExpectAngle(AngleZ("Wheel"), 10);
}

// Both limits are strict: a spread of exactly 50 starts nothing, and a turn has to be more than
// one degree.
struct TwistCase {
    const char* what;
    float spread;   // pixels between the two fingers at the start
    float turn;     // degrees the second finger turns about the first
    float expected; // the wheel's angle afterwards
};

TEST_F(DragAndRotate, TheTwistFollowsTheFingersOnceTheirSpreadExceedsFiftyPixels) {
    const TwistCase cases[] = {
        {"counter-clockwise", 100, 30, 30},
        {"clockwise", 100, -20, -20},
        {"past half a turn keeps the sign", 100, 170, 170},
        {"one degree or less is not applied", 100, 0.8f, 0},
        {"fifty pixels do not start a twist", 50, 30, 0},
    };
    for (const TwistCase& c : cases) {
        SCOPED_TRACE(c.what);
        Load(Square("Wheel", 0, 0) + R"(, {"name": "Control", "components": [
            {"type": "UserControl_RotateObject", "rotateObject": "Wheel", "use2FingerGesture": true}]})");
        Vec2 a{300, 500};
        runner.TouchDown(0, a);
        runner.TouchDown(1, a + Vec2{c.spread, 0});
        runner.Step();
        // The second finger goes to a point on a circle round the first, so the spread stays the
        // same and the angle alone changes.
        float radians = c.turn * 3.14159265f / 180;
        runner.TouchMove(1, a + Vec2{std::cos(radians), std::sin(radians)} * c.spread);
        runner.Step();
        ExpectAngle(AngleZ("Wheel"), c.expected);
        // A third finger ends the twist: further turns do nothing.
        runner.TouchDown(2, {50, 50});
        // This is -90 degrees from the first finger, at least 70 away from the angle in each row,
        // so a twist still running would show.
        runner.TouchMove(1, a + Vec2{0, -c.spread});
        runner.Step();
        ExpectAngle(AngleZ("Wheel"), c.expected);
        // The rows share one runner, so a finger left down would still be touching in the next
        // scene.
        for (int finger = 0; finger < 3; ++finger)
            runner.TouchUp(finger, a);
        runner.Step(2);
    }
}

TEST_F(DragAndRotate, RotateObjectsTurnsTheTouchedTargetAndKeepsItForAMissedTouch) {
    Load(Square("A", -100, 0) + "," + Square("B", 100, 0) + R"(, {"name": "Control", "components": [
        {"type": "UserControl_RotateObjects", "targetObjects": ["A", "B"]}]})");
    Game::OnPointerDownWorldPos({100, 0}); // on B
    Game::OnPointerMoveWorldPos({110, 0}); // from B's centre: counts as counter-clockwise
    ExpectAngle(AngleZ("B"), 10);
    Game::OnPointerDownWorldPos({0, 200}); // on nothing: B stays the current target
    Game::OnPointerMoveWorldPos({0, 190}); // counter-clockwise about B
    ExpectAngle(AngleZ("B"), 20);
    // The sign is taken about B: 20 units up on its left is clockwise, from 20 back to 0. About
    // the screen centre this path would count as counter-clockwise and give 40.
    Game::OnPointerMoveWorldPos({0, 210}); // and back
    ExpectAngle(AngleZ("B"), 0);
    ExpectAngle(AngleZ("A"), 0);
}

// The handle goes from 0 to 90 degrees round the lid and then to -90. That last half turn gives
// the same angle whichever way round it is taken.
TEST_F(DragAndRotate, AHandleTurnsItsObjectByTheAngleItTravelledRoundIt) {
    Load(Square("Lid", 0, 0) + "," +
         Square("Handle", 100, 0, 0, 1, R"({"type": "RotateObjectWithDrag", "rotateObject": "Lid"})"));
    Find("Handle")->GetTransform().SetPosition({0, 100, 0});
    runner.Step();
    ExpectAngle(AngleZ("Lid"), 90);
    Find("Handle")->GetTransform().SetPosition({0, -100, 0});
    runner.Step();
    ExpectAngle(AngleZ("Lid"), -90);
}

// Repeats the handle path of the test above, where the second move took the lid to -90. Here the
// lid is complete at 90 and has to stay there.
TEST_F(DragAndRotate, AHandleLetsGoOnceItsObjectHoldsItsAngle) {
    Load(Square("Lid", 0, 0, 0, 1,
                R"({"type": "CompleteOnAngle", "angle": 90, "deltaAngle": 5, "OnlyWhenNoTouches": false})") +
         "," + Square("Handle", 100, 0, 0, 1, R"({"type": "RotateObjectWithDrag", "rotateObject": "Lid"})"));
    Find("Handle")->GetTransform().SetPosition({0, 100, 0});
    runner.Step();
    runner.Step();
    ExpectAngle(AngleZ("Lid"), 90);
    Find("Handle")->GetTransform().SetPosition({0, -100, 0});
    runner.Step();
    ExpectAngle(AngleZ("Lid"), 90);
}

// Vertical travel tilts about x, scaled by scaleK: 40 * 0.5 = 20 degrees. The 20 units of sideways
// travel must leave y alone because ChangeY is off.
TEST_F(DragAndRotate, RotateTiltsByTheFingerTravelNearTheController) {
    Load(Square("Box", 0, 0) + R"(, {"name": "Control", "components": [
        {"type": "UserControl_Rotate", "rotateObject": "Box", "ChangeY": false, "scaleK": 0.5}]})");
    Game::OnPointerDownWorldPos({150, 0}); // outside processRadius
    Game::OnPointerMoveWorldPos({150, 40});
    EXPECT_NEAR(Find("Box")->GetTransform().EulerAngles().x, 0, 0.01);
    Game::OnPointerDownWorldPos({10, 0});
    Game::OnPointerMoveWorldPos({30, 40});
    Vec3 euler = Find("Box")->GetTransform().EulerAngles();
    EXPECT_NEAR(euler.x, 20, 0.05);
    EXPECT_NEAR(euler.y, 0, 0.05);
}

} // namespace
