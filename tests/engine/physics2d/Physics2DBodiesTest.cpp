/*
 * Builds small 2D physics scenes, steps them and checks where the bodies end up, from stacks and
 * script moves to constraints, polygon clean-up, joints and loading from scene text. Poses pass
 * both ways: a step writes the body's pose to its transform, and a transform set by a test is
 * taken over by the body. Expected heights come from geometry, such as ground top plus half a box,
 * or from free fall at 9.81 * 32 units per second squared. Tolerances leave room for the solver's
 * skin and drag.
 */
#include "engine/log/LogCapture.h"
#include "engine/physics2d/DistanceJoint2D.h"
#include "engine/physics2d/FixedJoint2D.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/Physics2DComponents.h"
#include "engine/physics2d/SpringJoint2D.h"
#include "tests/engine/physics2d/Physics2DFixture.h"

#include <algorithm>

using namespace rb;
using namespace rb::test;

namespace {

// Adds a wide static floor to the shared physics fixture.
class Physics2DBodiesTest : public Physics2DTest {
protected:
    // Centre -10 and height 20 put the top at y = 0, so resting heights equal half sizes.
    BoxCollider2D* Ground() { return Box("Ground", {0, -10}, {2000, 20}); }
};

TEST_F(Physics2DBodiesTest, AStackOfAHundredBoxesSettlesAndSleeps) {
    Ground();
    std::vector<BoxCollider2D*> boxes;
    // Columns are 32 apart for boxes 30 wide, so neighbours don't touch; rows are 30.5 apart, so
    // the boxes drop onto each other from small gaps.
    for (int column = 0; column < 10; ++column)
        for (int row = 0; row < 10; ++row)
            boxes.push_back(Box("B", {column * 32.0f - 144, 15.0f + row * 30.5f}, {30, 30}, true));
    runner.StepSeconds(8);
    int asleep = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
        SCOPED_TRACE(i);
        asleep += boxes[i]->AttachedRigidbody()->IsSleeping();
        Vec3 p = boxes[i]->GetTransform().Position();
        // The index is column * 10 + row: 37 is column 3, row 7, expected near x = -48 and y =
        // 228.5.
        EXPECT_NEAR(p.x, (static_cast<int>(i) / 10) * 32.0f - 144, 2.0f);
        // Box2D keeps a skin of about 0.3 units around each box.
        EXPECT_NEAR(p.y, 15.0f + (static_cast<int>(i) % 10) * 30.5f, 2.0f);
        EXPECT_NEAR(boxes[i]->GetTransform().EulerAngles().z, 0, 2.0f);
    }
    EXPECT_EQ(asleep, 100);
}

TEST_F(Physics2DBodiesTest, BodiesWritePosesBackAndScriptMovesWin) {
    BoxCollider2D* box = Box("Box", {0, 100}, {20, 20}, true);
    Rigidbody2D* body = box->AttachedRigidbody();
    body->SetAngularVelocity(90);
    body->SetGravityScale(0);
    StepFor(1.0f);
    // Drag takes about 5 percent of the speed in a second, which averages to 2.5 percent over that
    // second: 90 becomes 87.75.
    EXPECT_NEAR(box->GetTransform().EulerAngles().z, 90 * (1 - 0.05f * 0.5f), 3.0f); // angular drag 0.05
    EXPECT_NEAR(body->Rotation(), box->GetTransform().EulerAngles().z, 1e-3);

    box->GetTransform().SetPosition({300, 0, 5});
    // By the end of this step the body has taken over the position set on the transform, instead
    // of writing its old pose back.
    Steps(1);
    EXPECT_NEAR(body->Position().x, 300, 1e-3);
    EXPECT_EQ(box->GetTransform().Position().z, 5); // z is the transform's own

    body->SetGravityScale(1);
    body->SetAngularVelocity(0);
    body->SetVelocity({50, 0});
    StepFor(1.0f);
    EXPECT_NEAR(box->GetTransform().Position().x, 350, 1.0f);
    // Free fall from y = 0 for one second is half of 9.81 * 32, about 157 units, at gravity scale
    // 1.
    EXPECT_NEAR(box->GetTransform().Position().y, -0.5f * 9.81f * 32, 8.0f);
}

TEST_F(Physics2DBodiesTest, ChildCollidersMoveWithTheirBodyAndBareCollidersReportNone) {
    Object* parent = Make("Parent", {0, 200});
    auto* body = parent->AddComponent<Rigidbody2D>();
    body->SetGravityScale(0);
    Object* child = parent->CreateChild("Arm");
    // Puts the arm at world (50, 200); a second at speed 100 takes it to (150, 200).
    child->GetTransform().SetLocalPosition({50, 0, 0});
    auto* arm = child->AddComponent<BoxCollider2D>();
    arm->SetSize({10, 10});
    BoxCollider2D* bare = Box("Bare", {0, 0}, {10, 10});
    EXPECT_EQ(arm->AttachedRigidbody(), body);
    EXPECT_EQ(bare->AttachedRigidbody(), nullptr);

    body->SetVelocity({100, 0});
    StepFor(1.0f);
    EXPECT_NEAR(child->GetTransform().Position().x, 150, 1.0f);
    EXPECT_TRUE(physics.OverlapPoint({150, 200}) == arm);
    parent->GetTransform().SetEulerAngles({0, 0, 90}); // turned by script: the arm now points up
    // The parent at about (100, 200), turned by 90 degrees, carries the arm to (100, 250). The
    // query must see this with no step in between.
    EXPECT_TRUE(arm->OverlapPoint({100, 250}));
    EXPECT_FALSE(arm->OverlapPoint({150, 200}));

    // A body added later takes over the bare collider; removing it makes the collider static again.
    auto* late = bare->GetObject().AddComponent<Rigidbody2D>();
    EXPECT_EQ(bare->AttachedRigidbody(), late);
    Steps(10);
    EXPECT_LT(bare->GetTransform().Position().y, 0);
    Object::Destroy(late);
    runner.Step();
    Vec3 stopped = bare->GetTransform().Position();
    Steps(10);
    EXPECT_EQ(bare->GetTransform().Position(), stopped);
    EXPECT_EQ(bare->AttachedRigidbody(), nullptr);
}

TEST_F(Physics2DBodiesTest, SimulatedOffFreezesTheBodyAndTakesItOutOfQueries) {
    BoxCollider2D* box = Box("Box", {0, 100}, {20, 20}, true);
    Rigidbody2D* body = box->AttachedRigidbody();
    body->SetSimulated(false);
    Steps(20);
    EXPECT_EQ(box->GetTransform().Position().y, 100);
    EXPECT_EQ(physics.OverlapPoint({0, 100}), nullptr);
    body->SetSimulated(true);
    Steps(20);
    EXPECT_LT(box->GetTransform().Position().y, 100);
    EXPECT_EQ(physics.OverlapPoint(Vec2{0, box->GetTransform().Position().y}), box);
}

TEST_F(Physics2DBodiesTest, KinematicBodiesIgnoreGravityUntilMadeDynamic) {
    Ground();
    BoxCollider2D* box = Box("Box", {0, 100}, {20, 20}, true, RigidbodyType2D::Kinematic);
    Rigidbody2D* body = box->AttachedRigidbody();
    EXPECT_TRUE(body->IsKinematic());
    Steps(20);
    EXPECT_EQ(box->GetTransform().Position().y, 100);
    body->SetKinematic(false);
    body->SetMass(4);
    EXPECT_FLOAT_EQ(body->Mass(), 4);
    runner.StepSeconds(2);
    EXPECT_NEAR(box->GetTransform().Position().y, 10, 1.0f);

    // A kinematic mover pushes a dynamic box out of its way.
    BoxCollider2D* pusher = Box("Pusher", {-100, 10}, {20, 20}, true, RigidbodyType2D::Kinematic);
    for (int i = 1; i <= 50; ++i)
        pusher->AttachedRigidbody()->MovePosition({-100.0f + i * 2.0f, 10});
    for (int i = 1; i <= 50; ++i) {
        pusher->AttachedRigidbody()->MovePosition({-100.0f + i * 2.0f, 10});
        Steps(1);
    }
    EXPECT_NEAR(pusher->GetTransform().Position().x, 0, 0.5f);
    // The pusher's edge at 10 plus half a box puts the box near 20; 15 leaves slack for overlap.
    EXPECT_GT(box->GetTransform().Position().x, 15);
}

TEST_F(Physics2DBodiesTest, ConstraintsFreezeTheChosenMotions) {
    BoxCollider2D* box = Box("Box", {0, 100}, {20, 20}, true);
    Rigidbody2D* body = box->AttachedRigidbody();
    // The two flags leave x free, so half a second at 40 gives 20 while y and the angle stay.
    body->SetConstraints(RigidbodyConstraints2D::FreezePositionY | RigidbodyConstraints2D::FreezeRotation);
    body->SetVelocity({40, 0});
    body->SetAngularVelocity(200);
    StepFor(0.5f);
    EXPECT_NEAR(box->GetTransform().Position().y, 100, 1e-3);
    EXPECT_NEAR(box->GetTransform().Position().x, 20, 1.0f);
    EXPECT_NEAR(body->AngularVelocity(), 0, 1e-3);
}

TEST_F(Physics2DBodiesTest, ConcaveAndDegeneratePolygonPathsMakeWorkingColliders) {
    LogCapture log;
    // A cup (concave) with a ball dropped into it, and a floor whose path is full of junk.
    auto* cup = Make("Cup", {0, 0})->AddComponent<PolygonCollider2D>();
    // The inside floor of the cup is at y = 10, so a ball of radius 10 rests at 20. Taking the
    // convex hull of the outline would close the cup and hold the ball at 110.
    cup->SetPath(0, {{-60, 0}, {60, 0}, {60, 100}, {50, 100}, {50, 10}, {-50, 10}, {-50, 100}, {-60, 100}});
    auto* junk = Make("Junk", {300, 0})->AddComponent<PolygonCollider2D>();
    junk->SetPathCount(4);
    // Repeated points and the run out to x = 80 and back enclose no area; a rectangle of 100 by 10
    // is left, whose top again holds the ball at 20.
    junk->SetPath(0, {{-50, 0}, {-50, 0}, {50, 0}, {80, 0}, {50, 0}, {50, 10}, {-50, 10}, {-50, 0}}); // spike
    junk->SetPath(1, {{7, 7}});
    junk->SetPath(2, {{0, 0}, {1, 0}, {2, 0}});
    junk->SetPath(3, {{0, 0}, {0.001f, 0}, {0.001f, 0.001f}}); // far below Box2D's tolerance
    CircleCollider2D* inCup = Circle("InCup", {0, 150}, 10, true);
    CircleCollider2D* onJunk = Circle("OnJunk", {300, 150}, 10, true);
    runner.StepSeconds(3);
    EXPECT_NEAR(inCup->GetTransform().Position().y, 20, 1.0f);
    EXPECT_NEAR(onJunk->GetTransform().Position().y, 20, 1.0f);
    EXPECT_TRUE(cup->OverlapPoint({55, 50}));
    EXPECT_FALSE(cup->OverlapPoint({0, 50}));
    // World 370 is local 70, on the run between 50 and 80.
    EXPECT_FALSE(junk->OverlapPoint({370, 0})); // the spike is gone
    // The rectangle is convex already, and the other three paths add no piece.
    EXPECT_EQ(junk->ConvexPieces().size(), 1u);
}

TEST_F(Physics2DBodiesTest, JointsHoldTheirBodies) {
    // A pendulum on a hinge, a ball on a rope, a box welded to another, and a spring.
    Object* pivot = Make("Pivot", {0, 300});
    pivot->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    CircleCollider2D* bob = Circle("Bob", {100, 300}, 10, true);
    auto* hinge = bob->GetObject().AddComponent<HingeJoint2D>();
    hinge->SetConnectedBody(pivot->GetComponent<Rigidbody2D>());
    EXPECT_EQ(hinge->ConnectedAnchor(), Vec2(0, 0));

    CircleCollider2D* rope = Circle("Rope", {400, 300}, 10, true);
    auto* distance = rope->GetObject().AddComponent<DistanceJoint2D>();
    distance->SetAnchor({0, 0});
    distance->SetConnectedAnchor({400, 400}); // no body: a world point
    distance->SetDistance(100);
    // A rope limits the greatest distance alone and lets the ball come nearer. The ball starts 100
    // below its point, so it should hang where it is.
    distance->SetMaxDistanceOnly(true);

    BoxCollider2D* base = Box("Base", {-400, 300}, {20, 20}, true);
    // Static, so that the welded box, which would otherwise fall, has something that holds it.
    base->AttachedRigidbody()->SetBodyType(RigidbodyType2D::Static);
    BoxCollider2D* welded = Box("Welded", {-380, 300}, {20, 20}, true);
    welded->GetObject().AddComponent<FixedJoint2D>()->SetConnectedBody(base->AttachedRigidbody());

    CircleCollider2D* weight = Circle("Weight", {-200, 300}, 10, true);
    auto* spring = weight->GetObject().AddComponent<SpringJoint2D>();
    spring->SetFrequency(2);
    // Ratio 1 is critical damping, so the weight settles without swinging and can be judged after
    // 4 seconds.
    spring->SetDampingRatio(1);
    runner.StepSeconds(4);

    EXPECT_TRUE(hinge->IsActive());
    EXPECT_NEAR(
        Vec2::Distance(Vec2{bob->GetTransform().Position().x, bob->GetTransform().Position().y}, {0, 300}),
        100, 1.0f);
    EXPECT_NEAR(rope->GetTransform().Position().y, 300, 1.0f); // hangs at full length below the point
    EXPECT_NEAR(welded->GetTransform().Position().x, -380, 0.5f);
    EXPECT_NEAR(welded->GetTransform().Position().y, 300, 0.5f);
    EXPECT_EQ(spring->ConnectedAnchor(), Vec2(-200, 300)); // auto-configured in world units
    EXPECT_LT(weight->GetTransform().Position().y, 300);   // sags under gravity
    EXPECT_GT(weight->GetTransform().Position().y, 0);

    // Removing the connected body waits the joint; the bob falls freely.
    Object::Destroy(pivot);
    runner.Step();
    EXPECT_FALSE(hinge->IsActive());
    runner.StepSeconds(1);
    // A hinged bob can't get below 200. Falling from there for one second, about 157 units, takes
    // it to near 43.
    EXPECT_LT(bob->GetTransform().Position().y, 150);
}

TEST_F(Physics2DBodiesTest, SceneFilesSetTheComponents) {
    // The component types have to be registered before the loader can make them from their names.
    RegisterPhysics2DComponents();
    Engine::Instance().Scenes().RegisterSceneSource("Level", R"({"objects": [
      {"name": "Floor", "position": [0, 0], "components": [{"type": "BoxCollider2D", "size": [400, 20]}]},
      {"name": "Crate", "position": [0, 100], "components": [
         {"type": "Rigidbody2D", "bodyType": "Dynamic", "mass": 3, "gravityScale": 2, "constraints": 4},
         {"type": "BoxCollider2D", "size": [20, 20], "offset": [0, 0], "friction": 0.9, "bounciness": 0}]},
      {"name": "Shape", "position": [300, 0], "components": [
         {"type": "PolygonCollider2D", "isTrigger": true,
          "paths": [[[0, 0], [10, 0], [10, 10]], [[20, 0], [30, 0], [30, 10]]]}]},
      {"name": "Pin", "components": [{"type": "Rigidbody2D", "bodyType": "Static"},
         {"type": "CapsuleCollider2D", "size": [10, 30], "direction": "Horizontal"},
         {"type": "HingeJoint2D", "connectedBody": "Crate", "useLimits": true, "upperAngle": 45}]}
    ]})");
    ASSERT_TRUE(Engine::Instance().Scenes().LoadScene("Level", LoadSceneMode::Additive));
    Scene* level = Engine::Instance().Scenes().GetSceneByName("Level");
    auto* crate = level->Find("Crate")->GetComponent<Rigidbody2D>();
    EXPECT_FLOAT_EQ(crate->Mass(), 3);
    EXPECT_FLOAT_EQ(crate->GravityScale(), 2);
    // The scene text gives constraints as the number 4, read as the bit of FreezeRotation.
    EXPECT_EQ(crate->Constraints(), RigidbodyConstraints2D::FreezeRotation);
    auto* shape = level->Find("Shape")->GetComponent<PolygonCollider2D>();
    EXPECT_TRUE(shape->IsTrigger());
    EXPECT_EQ(shape->PathCount(), 2);
    // Local (28, 2) is inside the second triangle and outside the first, so this shows that the
    // second path was read too.
    EXPECT_TRUE(shape->OverlapPoint({328, 2}));
    auto* hinge = level->Find("Pin")->GetComponent<HingeJoint2D>();
    // The scene text gives the name of an object, Crate; loading has to turn it into that object's
    // Rigidbody2D.
    EXPECT_EQ(hinge->ConnectedBody(), crate);
    EXPECT_FLOAT_EQ(hinge->UpperAngle(), 45);
}

} // namespace
