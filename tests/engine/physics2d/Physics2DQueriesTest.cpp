/*
 * Checks the questions one can ask the 2D world without stepping it: point and circle overlaps,
 * overlaps between colliders, closest points, bounds and raycasts. Most tests share the three
 * shapes from SetUp and compare answers with distances worked out by hand. A recurring theme is
 * freshness: a transform, size, layer or enabled flag changed by script must show in the very next
 * query, with no physics step in between.
 */
#include "engine/physics2d/CapsuleCollider2D.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/scene/Layers.h"
#include "tests/engine/physics2d/Physics2DFixture.h"

#include <array>

using namespace rb;
using namespace rb::test;

namespace {

// A box (100 x 60 at 0, 0), a circle (radius 20 at 200, 0) and a trigger box on layer
// Colliders (40 x 40 at 0, 100).
class Physics2DQueriesTest : public Physics2DTest {
protected:
    // In world units the box covers x -50 to 50 and y -30 to 30, the circle x 180 to 220, and the
    // trigger y 80 to 120. The expected numbers below follow from these edges.
    void SetUp() override {
        box = Box("Box", {0, 0}, {100, 60});
        circle = Circle("Circle", {200, 0}, 20);
        trigger = Box("Trigger", {0, 100}, {40, 40});
        trigger->SetTrigger(true);
        trigger->GetObject().SetLayer(Layers::Colliders);
    }
    BoxCollider2D* box = nullptr;
    CircleCollider2D* circle = nullptr;
    BoxCollider2D* trigger = nullptr;
};

TEST_F(Physics2DQueriesTest, OverlapPointSeesInsideAndBorderAndHonoursMaskAndTriggers) {
    struct Case {
        Vec2 point;
        QueryFilter2D filter;
        Collider2D* expected;
    };
    // The default filter accepts triggers too, as the trigger case below shows. In the others the
    // first value is the layer mask and the second says whether triggers count.
    const QueryFilter2D all;
    const QueryFilter2D noTriggers{Layers::AllLayers, false};
    const QueryFilter2D defaultOnly{Layers::Mask(Layers::Default), true};
    const QueryFilter2D empty{0, true};
    // Borders belong to the shape: (220, 0) is exactly 200 + 20 and hits, while 50.01 is a
    // hundredth past the box's side and misses.
    const Case cases[] = {
        {{10, 10}, all, box},
        {{50, 30}, all, box}, // inside, corner on the border
        {{50.01f, 0}, all, nullptr},
        {{220, 0}, all, circle}, // just outside, circle border
        {{0, 100}, all, trigger},
        {{0, 100}, noTriggers, nullptr},
        {{0, 100}, defaultOnly, nullptr},
        {{10, 10}, empty, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
        EXPECT_EQ(physics.OverlapPoint(c.point, c.filter), c.expected);
    }
}

TEST_F(Physics2DQueriesTest, QueriesSeeObjectsMovedByScriptAtOnce) {
    box->GetTransform().SetPosition({500, 0, 0});
    // No step has run since the move, so the query itself has to bring the world up to date.
    EXPECT_EQ(physics.OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(physics.OverlapPoint({500, 0}), box);
    box->GetTransform().SetEulerAngles({0, 0, 90}); // now 60 wide, 100 high
    // Both answers flip with the turn. Before it, 45 up was outside the half height of 30 and 45
    // across was inside the half width of 50.
    EXPECT_TRUE(box->OverlapPoint({500, 45}));
    EXPECT_FALSE(box->OverlapPoint({545, 0}));
}

// Queries answer from the last sync while nothing changed; each kind of change between two
// queries must still show in the second.
TEST_F(Physics2DQueriesTest, EveryChangeBetweenTwoQueriesShowsInTheSecond) {
    // The collider sits on a child, so moving the holder changes its world position without
    // touching its own transform.
    Object* holder = Make("Holder", {0, -300});
    Object* child = holder->CreateChild("Child");
    auto* inner = child->AddComponent<CircleCollider2D>();
    inner->SetRadius(10);
    Collider2D* hits[4];
    ASSERT_EQ(physics.OverlapCircle({0, -300}, 1, hits), 1);

    holder->GetTransform().SetPosition({0, -400, 0}); // the parent moves the child
    EXPECT_EQ(physics.OverlapCircle({0, -300}, 1, hits), 0);
    EXPECT_EQ(physics.OverlapCircle({0, -400}, 1, hits), 1);
    // The centre is at -400 and the radius 10, so the top of the circle is at -390.
    EXPECT_EQ(inner->ClosestPoint({0, -380}).y, -390);

    inner->SetRadius(30);
    // The point is 25 above the centre: outside the old radius of 10, inside the new one of 30.
    EXPECT_EQ(physics.OverlapPoint({0, -375}), inner);

    inner->SetEnabled(false);
    EXPECT_EQ(physics.OverlapPoint({0, -400}), nullptr);
    inner->SetEnabled(true);
    EXPECT_EQ(physics.OverlapPoint({0, -400}), inner);

    circle->GetObject().SetLayer(Layers::Colliders); // read live, no sync needed
    EXPECT_EQ(physics.OverlapPoint({200, 0}, {Layers::Mask(Layers::Default), true}), nullptr);

    runner.Step(); // a new frame with nothing moved answers as before
    EXPECT_EQ(physics.OverlapCircle({0, -400}, 1, hits), 1);
}

TEST_F(Physics2DQueriesTest, OverlapPointAllAndCircleListInEnableOrderAndFillAFixedBuffer) {
    BoxCollider2D* over = Box("Over", {0, 0}, {10, 10});
    EXPECT_EQ(physics.OverlapPointAll({0, 0}), (std::vector<Collider2D*>{box, over}));

    // Midway between the box's right side and the circle's left side: touching both or neither.
    EXPECT_EQ(physics.OverlapCircleAll({115, 0}, 65), (std::vector<Collider2D*>{box, circle}));
    // The box's side at 50 and the circle's at 180 are each 65 away from x = 115, so a radius of
    // 64.9 reaches neither.
    EXPECT_TRUE(physics.OverlapCircleAll({115, 0}, 64.9f).empty());
    std::array<Collider2D*, 2> buffer{};
    // Box, circle, trigger and Over all lie within 200 of this point. The result is capped at the
    // buffer's two slots, and they hold the two colliders enabled first.
    EXPECT_EQ(physics.OverlapCircle({0, 40}, 200, buffer), 2);
    EXPECT_EQ(buffer[0], box);
    EXPECT_EQ(buffer[1], circle);
    EXPECT_TRUE(physics.OverlapCircleAll({0, 0}, 500, {0, true}).empty());
}

TEST_F(Physics2DQueriesTest, OverlapColliderUsesExactShapes) {
    // Both AABBs overlap the box's, but only the one touching the box itself counts.
    CircleCollider2D* near = Circle("Near", {60, 40}, 12);  // 14.1 to the corner: apart
    CircleCollider2D* touch = Circle("Touch", {60, 0}, 12); // reaches 2 into the box
    // The collider asking is not part of its own result.
    EXPECT_EQ(box->OverlapCollider(), (std::vector<Collider2D*>{touch}));
    // Near and Touch are 40 apart, more than their radii of 12 + 12, so they do not find each
    // other either.
    EXPECT_TRUE(near->OverlapCollider().empty());
    EXPECT_TRUE(box->OverlapCollider({0, true}).empty());
}

TEST_F(Physics2DQueriesTest, ClosestPointIsThePointItselfInsideAndOnTheShapeOutside) {
    struct Case {
        Collider2D* collider;
        Vec2 point, expected;
    };
    // Outside the box each coordinate is clamped to its range: (80, 70) becomes (50, 30). For the
    // circle, (260, 0) is pulled back to 200 + 20.
    const Case cases[] = {
        {box, {10, 5}, {10, 5}},      {box, {50, 30}, {50, 30}}, // inside, on the corner
        {box, {80, 0}, {50, 0}},      {box, {80, 70}, {50, 30}}, // side, corner region
        {circle, {200, 5}, {200, 5}}, {circle, {260, 0}, {220, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
        Vec2 q = c.collider->ClosestPoint(c.point);
        EXPECT_NEAR(q.x, c.expected.x, 1e-3);
        EXPECT_NEAR(q.y, c.expected.y, 1e-3);
    }
}

TEST_F(Physics2DQueriesTest, ClosestPointCoversEveryPieceOfAConcaveCollider) {
    // A U shape: the gap between the arms is outside.
    auto* u = Make("U", {0, -300})->AddComponent<PolygonCollider2D>();
    // The points are local to an object at y = -300, so the floor of the U spans -300 to -280 and
    // the arms reach up to -200.
    u->SetPath(0, {{-60, 0}, {60, 0}, {60, 100}, {30, 100}, {30, 20}, {-30, 20}, {-30, 100}, {-60, 100}});
    EXPECT_FALSE(u->OverlapPoint({0, -270}));
    Vec2 q = u->ClosestPoint({0, -270}); // nearest is the floor of the U
    EXPECT_NEAR(q.x, 0, 1e-3);
    EXPECT_NEAR(q.y, -280, 1e-3);
    // In local terms this is (25, 80), 5 from the right arm at x = 30 and 55 from the left one at
    // -30.
    q = u->ClosestPoint({25, -220}); // nearest is the inner side of the right arm
    EXPECT_NEAR(q.x, 30, 1e-3);
    EXPECT_NEAR(q.y, -220, 1e-3);
    EXPECT_TRUE(u->OverlapPoint({45, -210}));
}

TEST_F(Physics2DQueriesTest, BoundsFollowScaleOffsetAndShapeKind) {
    // The offset is scaled along with the shape, so the right side ends at (10 + 50) x 2 = 120.
    // The y scale is 1 and leaves the top at 30.
    box->SetOffset({10, 0});
    box->GetTransform().SetLocalScale({2, 1, 1});
    Bounds b = box->GetBounds();
    EXPECT_NEAR(b.Min().x, -80, 1e-3); // (10 - 50) x 2
    EXPECT_NEAR(b.Max().x, 120, 1e-3);
    EXPECT_NEAR(b.Max().y, 30, 1e-3);

    auto* capsule = Make("Capsule", {0, 300})->AddComponent<CapsuleCollider2D>();
    capsule->SetSize({20, 80});
    b = capsule->GetBounds();
    EXPECT_NEAR(b.Size().x, 20, 1e-3);
    EXPECT_NEAR(b.Size().y, 80, 1e-3);
    // The upper cap is centred at y = 330 with radius 10. This point is 9 from that centre, the
    // next one about 12.7, though both lie inside the bounds.
    EXPECT_TRUE(capsule->OverlapPoint({0, 339}));
    EXPECT_FALSE(capsule->OverlapPoint({9, 339})); // cut off by the round end

    auto* edge = Make("Edge", {0, -100})->AddComponent<EdgeCollider2D>();
    edge->SetPoints({{-50, 0}, {0, 20}, {50, 0}});
    b = edge->GetBounds();
    EXPECT_NEAR(b.Min().y, -100, 1e-3);
    EXPECT_NEAR(b.Max().y, -80, 1e-3);
    // The nearest spot is the middle vertex, 20 above the object's y of -100.
    Vec2 q = edge->ClosestPoint({0, -50});
    EXPECT_NEAR(q.y, -80, 1e-3);
}

TEST_F(Physics2DQueriesTest, RaycastHitsTheNearestAndStartsInsideAtDistanceZero) {
    // The box's left side is at -50, so the ray travels 250, and the normal points back towards
    // its start.
    RaycastHit2D hit = physics.Raycast({-300, 0}, {1, 0}, 1000);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, box);
    EXPECT_NEAR(hit.point.x, -50, 1e-2);
    EXPECT_NEAR(hit.distance, 250, 1e-2);
    EXPECT_NEAR(hit.normal.x, -1, 1e-4);

    hit = physics.Raycast({300, 0}, {-1, 0}, 1000);
    EXPECT_EQ(hit.collider, circle);
    EXPECT_NEAR(hit.distance, 80, 1e-2);

    // The start is inside the box, which counts as a hit at once rather than one on the far side.
    hit = physics.Raycast({0, 0}, {1, 0}, 1000);
    EXPECT_EQ(hit.collider, box);
    EXPECT_EQ(hit.distance, 0);

    EXPECT_FALSE(physics.Raycast({-300, 0}, {1, 0}, 200));             // too short
    EXPECT_FALSE(physics.Raycast({-300, 0}, {1, 0}, 1000, {0, true})); // empty mask
    EXPECT_FALSE(physics.Raycast({-300, 0}, {0, 0}, 1000));            // no direction
    // The mask leaves out the box and the false leaves out the trigger. With the default filter,
    // the next line meets the trigger's top at 120 before the box's at 30.
    EXPECT_FALSE(physics.Raycast({0, 300}, {0, -1}, 1000, {Layers::Mask(Layers::Colliders), false}));
    EXPECT_EQ(physics.Raycast({0, 300}, {0, -1}, 1000).collider, trigger);
}

TEST_F(Physics2DQueriesTest, ADisabledColliderLeavesEveryQuery) {
    box->SetEnabled(false);
    EXPECT_EQ(physics.OverlapPoint({0, 0}), nullptr);
    // The ray ends at x = 100, short of the circle at 180, so a hit could only come from the box.
    EXPECT_FALSE(physics.Raycast({-300, 0}, {1, 0}, 400));
    box->SetEnabled(true);
    EXPECT_EQ(physics.OverlapPoint({0, 0}), box);
}

TEST_F(Physics2DQueriesTest, PolygonPathsInLocalAndWorldSpace) {
    Object* o = Make("Poly", {100, 50});
    o->GetTransform().SetEulerAngles({0, 0, 90});
    o->GetTransform().SetLocalScale({2, 2, 1});
    auto* poly = o->AddComponent<PolygonCollider2D>();
    poly->SetOffset({1, 0});
    // Makes index 1 exist before SetPath writes to it.
    poly->SetPathCount(2);
    poly->SetPath(1, {{0, 0}, {10, 0}, {0, 10}});
    EXPECT_EQ(poly->PathCount(), 2);
    // GetPath returns the points as they were set, without offset or transform; GetWorldPath below
    // applies both.
    EXPECT_EQ(poly->GetPath(1)[1], Vec2(10, 0));
    EXPECT_TRUE(poly->GetPath(7).empty());
    std::vector<Vec2> world = poly->GetWorldPath(1);
    ASSERT_EQ(world.size(), 3u);
    // The order is offset, scale, rotation, position: (11, 0) becomes (22, 0), then (0, 22), then
    // (100, 72).
    EXPECT_NEAR(world[1].x, 100, 1e-3); // (10 + 1) x 2 turned a quarter: straight up
    EXPECT_NEAR(world[1].y, 72, 1e-3);
    EXPECT_TRUE(poly->OverlapPoint({99, 60}));
}

} // namespace
