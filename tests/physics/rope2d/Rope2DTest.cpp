/*
 * Exercises the 2D rope from layout to solver, along with the things that hang on it: handles,
 * triggers, riding objects, a spring and goal areas. The fixture builds the rope inactive and then
 * wakes it; Begin runs one frame to create particles and links and disables the rope. From there a
 * call to FixedUpdate is one solver step, so settings that shape the layout have to be made before
 * Begin. Flags and handle positions may change later, as a step reads them again.
 */
#include "RopeFixture.h"
#include "physics/rope2d/RopeControlPointTargetArea.h"
#include "physics/rope2d/RopePointJoint.h"

#include <cmath>

using namespace rb;
using rb::testing::RopeFixture;

namespace {
float Distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }
bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
} // namespace

// A rope has (handles - 1) * pointsCount links and one particle more, because neighbouring spans
// share the particle at their common handle. Three handles with four links a span give 8 links and
// 9 particles, not 10.
TEST_F(RopeFixture, HandlesLayOutSpansOfPointsCountLinksSharingTheirParticles) {
    struct Case {
        const char* name;
        std::vector<Vec2> handles;
        int pointsCount;
        size_t points, links;
    };
    const Case cases[] = {
        {"one link per span: the particles are the handles", {{0, 0}, {30, 0}}, 1, 2, 1},
        {"three handles, four links per span", {{0, 0}, {40, 0}, {40, 40}}, 4, 9, 8},
        {"a single handle makes no rope", {{0, 0}}, 4, 0, 0},
        {"no links per span counts as one", {{0, 0}, {30, 0}}, 0, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rope2D* rope = MakeRope(c.handles, c.pointsCount);
        Begin(rope);
        ASSERT_EQ(rope->points.size(), c.points);
        ASSERT_EQ(rope->links.size(), c.links);
        if (c.points == 9) {
            // Particle 4 closes the first span and opens the second.
            EXPECT_EQ(rope->points[4].controller, rope->ControlPoints()[1]); // shared by both spans
            EXPECT_FLOAT_EQ(rope->points[2].position.x, 20);
            // Link 7 is the last of the second span, which rises from (40, 0) to (40, 40): 40 / 4
            // = 10 long and pointing straight up.
            EXPECT_FLOAT_EQ(rope->links[7].restLen, 10);
            EXPECT_FLOAT_EQ(rope->links[7].dir.y, 1);
        }
        // The rope is removed and a frame run before the next case, so that the cases don't pile
        // up in one scene.
        Object::Destroy(ropeObject);
        runner.Step();
    }
}

// Control runs in opposite directions: a fixed handle writes its position to the particle, while a
// free handle is written from it.
TEST_F(RopeFixture, AFixedHandleHoldsItsParticleAndAFreeOneFollowsItsParticle) {
    Rope2D* rope = MakeRope({{0, 0}, {50, 0}}, 5);
    HandleAt(0)->isFixed = true;
    Begin(rope);
    for (int step = 0; step < 20; ++step)
        rope->FixedUpdate();
    EXPECT_EQ(rope->points.front().position, Vec2(0, 0));
    Vec2 end = rope->points.back().position;
    EXPECT_LT(end.y, -1.0f); // it swings down
    Vec3 handle = rope->ControlPoints()[1]->GetTransform().Position();
    EXPECT_FLOAT_EQ(handle.x, end.x);
    EXPECT_FLOAT_EQ(handle.y, end.y);

    // Dragging the fixed handle drags its particle.
    rope->ControlPoints()[0]->GetTransform().SetPosition({10, 20, 0});
    // One step is enough: a fixed particle is placed on its handle outright and not eased towards
    // it.
    rope->FixedUpdate();
    EXPECT_EQ(rope->points.front().position, Vec2(10, 20));
}

TEST_F(RopeFixture, ShorterRestLengthsPullTheRopeInWhileFixedParticlesStay) {
    Rope2D* rope = MakeRope({{0, 0}, {80, 0}}, 8);
    HandleAt(0)->isFixed = true;
    rope->gravity = {0, 0};
    // Links are laid 80 / 8 = 10 long and the factor halves that to 5. The right end is free, so
    // the rope can contract towards the left handle.
    rope->restLenK = 0.5f;
    Begin(rope);
    // The links close in on their length over many steps, hence the long run and the tolerance of
    // half a unit below.
    for (int step = 0; step < 200; ++step)
        rope->FixedUpdate();
    EXPECT_EQ(rope->points.front().position, Vec2(0, 0));
    for (const RopePointLink2D& link : rope->links)
        EXPECT_NEAR(Distance(rope->points[size_t(link.p1)].position, rope->points[size_t(link.p2)].position),
                    5, 0.5f);
}

TEST_F(RopeFixture, OnlyParticlesAllowedToCollideArePushedOut) {
    // Both ends hover 1 unit over a box: within the radius 2 of the surface.
    Rope2D* rope = MakeRope({{-10, 6}, {10, 6}}, 1);
    rope->gravity = {0, 0};
    rope->enableCollisions = false;
    MakeBox({0, 0}, {100, 10});
    Begin(rope);
    // The rope-wide flag is off, so this handle's own flag is what lets its particle collide. It
    // is set after Begin and still counts in the next step.
    rope->ControlPoints()[0]->enableCollisions = true;
    int collisions = 0;
    rope->OnCollision.AddListener([&] { ++collisions; });
    rope->FixedUpdate();
    // The box's top is at y 5, so a particle of radius 2 comes to rest at 7. Its neighbour,
    // without the flag, stays at 6 inside the same reach.
    EXPECT_NEAR(rope->points[0].position.y, 7, 1e-4f);
    EXPECT_NEAR(rope->points[1].position.y, 6, 1e-4f);
    EXPECT_EQ(collisions, 1);
}

TEST_F(RopeFixture, ATriggerCatchesAParticleOnceAndSwitchesOff) {
    Rope2D* rope = MakeRope({{0, 0}, {30, 0}}, 3);
    rope->gravity = {0, 0};
    // The box covers x 30 to 32 and y 0 to 2, touching the last particle at (30, 0). The others,
    // at x 0, 10 and 20, are out of reach.
    Collider2D* trigger = MakeBox({31, 1}, {2, 2}, true);
    Begin(rope);
    int caught = 0;
    rope->OnConnectToTrigger.AddListener([&] { ++caught; });
    rope->FixedUpdate();
    EXPECT_EQ(caught, 1);
    // With the trigger disabled, the second step finds nothing to catch and the count stays at 1.
    EXPECT_FALSE(trigger->IsEnabled());
    EXPECT_TRUE(rope->points.back().isFixed);
    rope->FixedUpdate();
    EXPECT_EQ(caught, 1);
    // The handle is not fixed, so the next step reads its flag and lets the particle go again.
    EXPECT_FALSE(rope->points.back().isFixed);
}

TEST_F(RopeFixture, CoincidentHandlesGiveAFiniteRope) {
    Rope2D* rope = MakeRope({{5, 5}, {5, 5}, {20, 5}}, 2);
    // The first span has no length, and a rest factor of 0 shrinks the other links' target to
    // nothing as well. A direction taken by dividing by such a length would spread NaN through the
    // particles.
    rope->restLenK = 0;
    Begin(rope);
    for (int step = 0; step < 10; ++step)
        rope->FixedUpdate();
    for (const RopePoint2D& p : rope->points)
        EXPECT_TRUE(Finite(p.position));
}

TEST_F(RopeFixture, TheClosestLinkIsTheNearestMidpointAndTiesKeepTheLowerIndex) {
    Rope2D* rope = MakeRope({{0, 0}, {20, 0}, {40, 0}}, 1);
    Begin(rope);
    EXPECT_EQ(rope->GetClosestLinkIdx({20, 5}), 0); // both midpoints 10 away
    // The midpoints are (10, 0) and (30, 0), so this point is 23 from the first and 3 from the
    // second.
    EXPECT_EQ(rope->GetClosestLinkIdx({33, 0}), 1);
    Rope2D* bare = MakeRope({{0, 0}}, 1);
    Begin(bare);
    // A rope without links answers -1, which callers must check before using it as an index.
    EXPECT_EQ(bare->GetClosestLinkIdx({0, 0}), -1);
}

TEST_F(RopeFixture, RidingObjectsWithoutALinkToRideStayPut) {
    Rope2D* rope = MakeRope({{0, 0}}, 1);
    Object* letter = ropeObject->CreateChild("Letter");
    letter->GetTransform().SetPosition({3, 4, 0});
    auto* joint = letter->AddComponent<RopePointJoint>();
    Begin(rope);
    rope->FixedUpdate();
    // One handle makes no links, so the joint is updated here with nothing to ride and must leave
    // its object alone.
    joint->UpdateWithRope(*rope);
    EXPECT_FLOAT_EQ(letter->GetTransform().Position().x, 3);
}

TEST_F(RopeFixture, ARidingObjectFollowsItsLinkAndTurnsWithIt) {
    Rope2D* rope = MakeRope({{0, 0}, {20, 0}}, 1, true);
    Object* letter = ropeObject->CreateChild("Letter");
    // The letter starts 3 above the link's midpoint (10, 0).
    letter->GetTransform().SetPosition({10, 3, 0});
    auto* joint = letter->AddComponent<RopePointJoint>();
    joint->keepRelativePos = true;
    Begin(rope);
    EXPECT_EQ(joint->ropePointIndex, 0);
    // Turn the rope a quarter turn about its first end.
    rope->ControlPoints()[1]->GetTransform().SetPosition({0, 20, 0});
    rope->FixedUpdate();
    Vec3 p = letter->GetTransform().Position();
    EXPECT_NEAR(p.x, 0, 1e-3f);
    // The midpoint is now (0, 10) and the offset (0, 3) is added as it was, unturned, giving (0,
    // 13). Only the letter's own rotation follows the link's quarter turn.
    EXPECT_NEAR(p.y, 13, 1e-3f);
    EXPECT_NEAR(letter->GetTransform().EulerAngles().z, 90, 1e-2f);
}

TEST_F(RopeFixture, GoalAreasWithoutHandlesToReachThemAreNeverMet) {
    Rope2D* rope = MakeRope({{0, 0}, {20, 0}}, 1);
    for (int k = 0; k < 3; ++k) {
        Object* area = ropeObject->CreateChild("Area" + std::to_string(k));
        // Centred on the origin, an area this large holds both handles. The goal still fails, as
        // three areas face only two handles.
        area->AddComponent<BoxCollider2D>()->SetSize({100, 100});
        area->AddComponent<RopeControlPointTargetArea>();
    }
    Begin(rope);
    ASSERT_TRUE(rope->HaveTargetAreas());
    EXPECT_FALSE(rope->AllControlPointsAreInTargetAreas());
}

// With no handles, the spring supplies both ends: its own position (0, 10) and its connected
// anchor (40, 10).
TEST_F(RopeFixture, ASpringRopeWithoutAConnectedBodyEndsAtItsAnchor) {
    ropeObject = scene->CreateObject("Rope");
    ropeObject->SetActive(false);
    ropeObject->AddComponent<LineRenderer>();
    auto* rope = ropeObject->AddComponent<Rope2D>();
    rope->pointsCount = 4;
    Object* springObject = ropeObject->CreateChild("Spring");
    springObject->GetTransform().SetPosition({0, 10, 0});
    springObject->AddComponent<Rigidbody2D>();
    auto* spring = springObject->AddComponent<SpringJoint2D>();
    // Must be off, or the anchor could be worked out anew in place of the one set below.
    spring->SetAutoConfigureConnectedAnchor(false);
    spring->SetConnectedAnchor({40, 10});
    ropeObject->SetActive(true);
    Begin(rope);
    ASSERT_EQ(rope->points.size(), 5u);
    EXPECT_EQ(rope->points.back().position, Vec2(40, 10));
    for (int step = 0; step < 5; ++step)
        rope->FixedUpdate();
    // The first particle is put back on the spring every step (and moves within it); the line
    // starts on the spring itself.
    Vec3 origin = springObject->GetTransform().Position();
    EXPECT_LT(Distance(rope->points.front().position, {origin.x, origin.y}), 1.0f);
    const LineRenderer* line = ropeObject->GetComponent<LineRenderer>();
    // Two more line positions than the five particles.
    ASSERT_EQ(line->PositionCount(), 7);
    EXPECT_FLOAT_EQ(line->GetPosition(0).y, origin.y);
    EXPECT_LT(rope->points.back().position.y, 10.0f); // free: no body pins it
}

// The riding order is a static counter shared between joints. It starts at -1 and drops by 2 for
// each joint, so B uses up -3 although it shows its own 7, and C gets -5.
TEST_F(RopeFixture, RidingObjectsStackInZAndTheOrderStartsAgainWhenTheyAreGone) {
    Rope2D* rope = MakeRope({{0, 0}, {20, 0}}, 1);
    Object* first = ropeObject->CreateChild("A");
    first->AddComponent<RopePointJoint>();
    Object* second = ropeObject->CreateChild("B");
    second->AddComponent<RopePointJoint>()->pointZIndex = 7;
    Object* third = ropeObject->CreateChild("C");
    third->AddComponent<RopePointJoint>();
    Begin(rope);
    EXPECT_EQ(first->GetTransform().Position().z, -1);
    EXPECT_EQ(second->GetTransform().Position().z, 7);
    EXPECT_EQ(third->GetTransform().Position().z, -5); // an own z still takes its place in the count
    Object::Destroy(ropeObject);
    runner.Step();
    // The counter outlives a scene's objects; left unreset, it would shift the depths in the next
    // test.
    EXPECT_EQ(RopePointJoint::zIndex, -1);
}
