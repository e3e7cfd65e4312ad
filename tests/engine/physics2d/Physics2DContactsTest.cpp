/*
 * Drives the 2D physics world with balls, floors and trigger zones, and checks which enter, stay
 * and exit notifications their colliders get, in what order and how often. SetUp places the
 * colliders and hangs a ContactLog on them; a test then steps the world and compares the recorded
 * strings. The difficult cases change the scene from inside a handler through onEnter, which runs
 * while notifications are being delivered. Objects destroyed that way take their logs with them,
 * so those tests read the log of the surviving side.
 */
#include "engine/log/LogCapture.h"
#include "engine/scene/Layers.h"
#include "tests/engine/physics2d/Physics2DFixture.h"

#include <stdexcept>

using namespace rb;
using namespace rb::test;

namespace {

class Physics2DContactsTest : public Physics2DTest {
protected:
    // A ball dropped onto a static floor; both carry a log.
    void SetUp() override {
        // The floor's top is at y = 10. The ball starts with its lowest point at 30, falls 20
        // units, and rests with its centre at y = 20.
        floor = Box("Floor", {0, 0}, {400, 20});
        ball = Circle("Ball", {0, 40}, 10, true);
        floorLog = floor->GetObject().AddComponent<ContactLog>();
        ballLog = ball->GetObject().AddComponent<ContactLog>();
    }
    BoxCollider2D* floor = nullptr;
    CircleCollider2D* ball = nullptr;
    ContactLog* floorLog = nullptr;
    ContactLog* ballLog = nullptr;
};

TEST_F(Physics2DContactsTest, CollisionEntersOnceThenStaysWhileRestingAndExitsWhenLifted) {
    runner.StepSeconds(1.5f);
    ASSERT_EQ(ballLog->Count("CollisionEnter:Floor"), 1);
    EXPECT_EQ(floorLog->Count("CollisionEnter:Ball"), 1);
    EXPECT_GT(ballLog->Count("CollisionStay:Floor"), 20); // resting, and asleep by now, still stays
    EXPECT_TRUE(ball->AttachedRigidbody()->IsSleeping());

    // Record appends to collisions in event order, so the front entry belongs to the enter, the
    // first event of the pair.
    const Collision2D& enter = ballLog->collisions.front();
    EXPECT_EQ(enter.collider.Get(), ball);
    EXPECT_EQ(enter.otherCollider.Get(), floor);
    EXPECT_EQ(enter.otherRigidbody.Get(), nullptr); // the floor has no body
    EXPECT_EQ(enter.rigidbody.Get(), ball->AttachedRigidbody());
    ASSERT_FALSE(enter.contacts.empty());
    EXPECT_NEAR(enter.contacts[0].point.y, 10, 1.0f);
    EXPECT_NEAR(enter.contacts[0].normal.y, 1, 1e-3); // from the floor towards the ball
    EXPECT_NEAR(floorLog->collisions.front().contacts[0].normal.y, -1, 1e-3);

    ball->GetTransform().SetPosition({0, 200, 0}); // moved by script
    // From y = 200 the ball cannot fall back to the floor within three frames, so no second enter
    // mixes with the exit.
    runner.Step(3);
    EXPECT_EQ(ballLog->Count("CollisionExit:Floor"), 1);
    EXPECT_EQ(floorLog->Count("CollisionExit:Ball"), 1);
}

TEST_F(Physics2DContactsTest, EnterIsDeliveredAfterTheStepWithTheResolvedVelocity) {
    // The start value lies below the bound, so the test also fails if the handler never runs.
    float velocityAtEnter = -1000;
    ballLog->onEnter = [&](const Collision2D& c) { velocityAtEnter = c.rigidbody.Get()->Velocity().y; };
    ball->SetBounciness(0);
    // At 300 units per second the gap of 20 closes in under 0.07 s, well inside the half second
    // simulated.
    ball->AttachedRigidbody()->SetVelocity({0, -300});
    runner.StepSeconds(0.5f);
    EXPECT_GT(velocityAtEnter, -50); // the solver already stopped the fall
}

TEST_F(Physics2DContactsTest, DestroyingTheOtherInsideEnterEndsThePairWithAnExit) {
    // The floor and floorLog must not be touched after this runs. Record has stored the enter
    // before it calls onEnter, so that entry keeps the name Floor, while the later exit finds no
    // object and logs <gone>.
    ballLog->onEnter = [&](const Collision2D& c) { Object::Destroy(c.otherObject.Get()); };
    runner.StepSeconds(1.0f);
    EXPECT_EQ(ballLog->Count("CollisionEnter:Floor"), 1);
    EXPECT_EQ(ballLog->Count("CollisionExit:<gone>"), 1);
    EXPECT_EQ(scene->Find("Floor"), nullptr);
    EXPECT_LT(ball->GetTransform().Position().y, 0); // falls through where the floor was
}

TEST_F(Physics2DContactsTest, DeactivatingItselfInsideEnterSendsNothingMoreToIt) {
    ballLog->onEnter = [&](const Collision2D&) { ball->GetObject().SetActive(false); };
    runner.StepSeconds(1.0f);
    // Comparing the whole list proves that neither a stay nor an exit reached the deactivated
    // ball. The floor, still active, does get its exit.
    EXPECT_EQ(ballLog->events, (std::vector<std::string>{"CollisionEnter:Floor"}));
    EXPECT_EQ(floorLog->Count("CollisionEnter:Ball"), 1);
    EXPECT_EQ(floorLog->Count("CollisionExit:Ball"), 1);
    EXPECT_EQ(floorLog->Count("CollisionStay:Ball"), 0);

    ball->GetObject().SetActive(true); // back in the world, still on the floor: a fresh enter
    runner.Step(3);
    EXPECT_EQ(floorLog->Count("CollisionEnter:Ball"), 2);
}

TEST_F(Physics2DContactsTest, CreatingABodyInsideAHandlerIsSafe) {
    // The new body is added while the enter is still being delivered. It starts clear of the ball
    // at x = 100 and comes to rest at 10 + 5 = 15, the floor's top plus its radius.
    ballLog->onEnter = [&](const Collision2D&) { Circle("Spawned", {100, 60}, 5, true); };
    runner.StepSeconds(2.0f);
    Object* spawned = scene->Find("Spawned");
    ASSERT_NE(spawned, nullptr);
    EXPECT_NEAR(spawned->GetTransform().Position().y, 15, 1.0f); // fell and rests on the floor
}

TEST_F(Physics2DContactsTest, IgnoredLayersDoNotCollide) {
    ball->GetObject().SetLayer(Layers::NoSelfCollision);
    floor->GetObject().SetLayer(Layers::NoSelfCollision);
    physics.IgnoreLayerCollision(Layers::NoSelfCollision, Layers::NoSelfCollision);
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(Layers::NoSelfCollision, Layers::NoSelfCollision));
    runner.StepSeconds(1.0f);
    EXPECT_TRUE(ballLog->events.empty());
    // The floor's underside is at -10, so a centre below -20 means the whole ball, radius 10, has
    // passed through.
    EXPECT_LT(ball->GetTransform().Position().y, -20);

    // Changing the layer at run time refilters: the ball now lands on a second floor.
    Box("Lower", {0, -300}, {400, 20})->GetObject().SetLayer(Layers::NoSelfCollision);
    // Lower stays on NoSelfCollision; just the ball changes layer, and that is enough because the
    // ignored pair needs both sides on that layer. The ball must still be above Lower's top at
    // -290 when this happens.
    ball->GetObject().SetLayer(Layers::Default);
    runner.StepSeconds(2.0f);
    EXPECT_EQ(ballLog->Count("CollisionEnter:Lower"), 1);
}

TEST_F(Physics2DContactsTest, NoSelfCollisionBodiesPassThroughEachOtherButNotTheRest) {
    // No test code has set this pair up, so these two lines pin the matrix a new world starts
    // with.
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(Layers::NoSelfCollision, Layers::NoSelfCollision));
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(Layers::NoSelfCollision, Layers::Default));
    CircleCollider2D* upper = Circle("Upper", {0, 100}, 10, true);
    ball->GetObject().SetLayer(Layers::NoSelfCollision);
    upper->GetObject().SetLayer(Layers::NoSelfCollision);
    runner.StepSeconds(2.0f);
    // Both centres end at 20, floor top plus radius. Had the balls collided, the upper one would
    // have stopped near 40.
    EXPECT_NEAR(ball->GetTransform().Position().y, 20, 1.0f);
    EXPECT_NEAR(upper->GetTransform().Position().y, 20, 1.0f) << "fell through the ball onto the floor";
    EXPECT_EQ(ballLog->Count("CollisionEnter:Upper"), 0);
}

// Which components handle contacts is cached per collider; adding or removing one must show.
TEST_F(Physics2DContactsTest, AHandlerAddedLaterHearsStaysAndARemovedOneNothing) {
    // Late gets no log at first, so its pair with the floor begins while only the floor has a
    // handler to tell.
    CircleCollider2D* late = Circle("Late", {100, 40}, 10, true);
    runner.StepSeconds(1.5f);
    EXPECT_EQ(floorLog->Count("CollisionEnter:Late"), 1);
    auto* lateLog = late->GetObject().AddComponent<ContactLog>();
    runner.Step(3);
    EXPECT_EQ(lateLog->Count("CollisionEnter:Floor"), 0) << "the pair began before";
    EXPECT_GE(lateLog->Count("CollisionStay:Floor"), 2);
    ASSERT_FALSE(lateLog->collisions.empty());
    EXPECT_FALSE(lateLog->collisions.back().contacts.empty());

    Object::Destroy(floorLog); // the floor's pairs go on for the ball and the late one
    // A frame for the removal to take effect before the baseline is read. The pointer floorLog is
    // dead from here on.
    runner.Step();
    const int lateStays = lateLog->Count("CollisionStay:Floor");
    // Steps calls Simulate directly, so exactly three physics steps run and the stay count can be
    // compared exactly, unlike the lower bound used after runner.Step(3).
    Steps(3);
    EXPECT_EQ(lateLog->Count("CollisionStay:Floor"), lateStays + 3);
}

TEST_F(Physics2DContactsTest, AThrowingHandlerIsLoggedAndTheOthersStillHearOfIt) {
    LogCapture log;
    ballLog->onEnter = [](const Collision2D&) { throw std::runtime_error("boom"); };
    // A second handler on the same object as the throwing one. It hears the enter only if the
    // exception is caught around the single handler and not around the whole delivery.
    auto* second = ball->GetObject().AddComponent<ContactLog>();
    runner.StepSeconds(1.0f);
    EXPECT_EQ(log.Count(LogLevel::Error, "OnCollisionEnter2D of"), 1);
    EXPECT_EQ(second->Count("CollisionEnter:Floor"), 1);
}

TEST(Physics2DResetTest, AnEngineResetStartsAFreshWorld) {
    {
        // This runner must be gone before the next is built, hence the inner scope. It leaves
        // behind a changed gravity, an ignored layer pair and a collider, and each expectation
        // below looks for one of them.
        HeadlessRunner runner;
        Physics2D::Instance().SetGravity({0, -10});
        Physics2D::Instance().IgnoreLayerCollision(3, 4);
        Engine::Instance().Scenes().CreateScene("S")->CreateObject("Box")->AddComponent<BoxCollider2D>();
        runner.Step();
    }
    HeadlessRunner runner;
    EXPECT_NEAR(Physics2D::Instance().Gravity().y, -9.81f * Physics2D::kUnitsPerMeter, 1e-3);
    EXPECT_FALSE(Physics2D::Instance().GetIgnoreLayerCollision(3, 4));
    EXPECT_EQ(Physics2D::Instance().OverlapPoint({0, 0}), nullptr);
}

class Physics2DTriggerTest : public Physics2DTest {
protected:
    void SetUp() override {
        // The zone has no body and covers -50 to 50 on both axes.
        zone = Box("Zone", {0, 0}, {100, 100});
        zone->SetTrigger(true);
        zoneLog = zone->GetObject().AddComponent<ContactLog>();
    }
    BoxCollider2D* zone = nullptr;
    ContactLog* zoneLog = nullptr;
};

TEST_F(Physics2DTriggerTest, TriggerEntersStaysEachStepAndExits) {
    BoxCollider2D* token = Box("Token", {0, 0}, {10, 10}, true);
    // Without gravity the token stays inside the zone for as long as the test steps.
    token->AttachedRigidbody()->SetGravityScale(0);
    auto* tokenLog = token->GetObject().AddComponent<ContactLog>();
    Steps(5);
    // Five steps give one enter and four stays: the step that enters sends no stay of its own.
    EXPECT_EQ(zoneLog->events,
              (std::vector<std::string>{"TriggerEnter:Token", "TriggerStay:Token", "TriggerStay:Token",
                                        "TriggerStay:Token", "TriggerStay:Token"}));
    EXPECT_EQ(tokenLog->Count("TriggerEnter:Zone"), 1);
    EXPECT_TRUE(zoneLog->collisions.front().contacts.empty());
    // At x = 300 the token's left side is at 295, far past the zone's edge at 50.
    token->GetTransform().SetPosition({300, 0, 0});
    Steps(2);
    EXPECT_EQ(zoneLog->Count("TriggerExit:Token"), 1);
    EXPECT_EQ(tokenLog->Count("TriggerExit:Zone"), 1);
}

TEST_F(Physics2DTriggerTest, KinematicAndBodylessCollidersStillTriggerAStaticZone) {
    // Box2D makes no contact between two non-dynamic bodies; the world tests these pairs itself.
    Box("Dragged", {200, 0}, {10, 10}, true, RigidbodyType2D::Kinematic);
    Box("Photo", {-200, 0}, {10, 10});
    Steps(1);
    EXPECT_TRUE(zoneLog->events.empty());
    scene->Find("Dragged")->GetTransform().SetPosition({20, 0, 0});
    scene->Find("Photo")->GetTransform().SetPosition({-20, 0, 0});
    Steps(1);
    // The exact list also fixes the order: Dragged, created first, is reported first.
    EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"TriggerEnter:Dragged", "TriggerEnter:Photo"}));
}

TEST_F(Physics2DTriggerTest, ExitComesWhenTheOtherIsDisabledOrDestroyedInside) {
    BoxCollider2D* a = Box("A", {0, 0}, {10, 10});
    BoxCollider2D* b = Box("B", {10, 0}, {10, 10});
    runner.Step(3);
    ASSERT_EQ(zoneLog->Count("TriggerEnter:A"), 1);
    ASSERT_EQ(zoneLog->Count("TriggerEnter:B"), 1);

    // Two ways to leave without moving: the collider is switched off, or its whole object is
    // destroyed.
    a->SetEnabled(false);
    Object::Destroy(&b->GetObject());
    runner.Step(3);
    EXPECT_EQ(zoneLog->Count("TriggerExit:A"), 1);
    EXPECT_EQ(zoneLog->Count("TriggerExit:B"), 1); // told while B is still being torn down
    EXPECT_EQ(scene->Find("B"), nullptr);

    // With the log emptied, three more frames show that neither exit is repeated.
    zoneLog->events.clear();
    runner.Step(3);
    EXPECT_TRUE(zoneLog->events.empty());
}

TEST_F(Physics2DTriggerTest, DestroyingTheZoneInsideItsOwnHandlerStopsItsNotifications) {
    // zone and zoneLog die with the object, so what follows is read from the token's log.
    zoneLog->onEnter = [&](const Collision2D&) { Object::Destroy(&zone->GetObject()); };
    BoxCollider2D* token = Box("Token", {0, 0}, {10, 10}, true);
    token->AttachedRigidbody()->SetGravityScale(0);
    auto* tokenLog = token->GetObject().AddComponent<ContactLog>();
    runner.Step(6);
    EXPECT_EQ(tokenLog->Count("TriggerEnter:Zone"), 1);
    EXPECT_EQ(tokenLog->Count("TriggerExit:<gone>"), 1);
    EXPECT_EQ(scene->Find("Zone"), nullptr);
}

} // namespace
