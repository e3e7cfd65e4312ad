/*
 * Checks level conditions that depend on contacts: staying in a zone, an area being empty,
 * containment, forbidden overlaps, destruction on touch and a body that is released when nothing
 * rests on it. Scenes that let the physics run place bodies by coordinates and step past or just
 * short of a deadline, so the step lengths belong to the intervals being tested. Other tests call
 * the handlers or filters directly, with hand-made collisions, to control order and layer exactly.
 * Completion is read from the component, and in places also from its effect on other objects.
 */
#include "BlockScene.h"
#include "blocks/BecomeDynamicIfNoCollisions.h"
#include "blocks/CollisionTimer.h"
#include "blocks/CompleteOnCollision.h"
#include "blocks/CompleteOnNTaps.h"
#include "blocks/ContainsObjects.h"
#include "blocks/DestroyOnCollision.h"
#include "blocks/NoRigidBodiesInArea.h"
#include "blocks/OverlapNotAllowed.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Layers.h"
#include "engine/tween/Tweens.h"

using namespace rb;
using rb::testing::BlockScene;

namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class ContactConditionsTest : public BlockScene {};

// A ground, and a ball resting on it inside a trigger zone.
constexpr const char* kRestingBall = R"(
  {"name": "Ground", "position": [0, -105, 0], "components": [{"type": "BoxCollider2D", "size": [300, 20]}]},
  {"name": "Zone", "position": [0, -60, 0], "components": [{"type": "BoxCollider2D", "size": [200, 60], "isTrigger": true},
    {"type": "CollisionTimer", "timeToDone": 1, "OnDone": [{"target": "Done", "component": "CompleteOnNTaps", "method": "CountTap"}]}]},
  {"name": "Done", "components": [{"type": "CompleteOnNTaps"}]})";

TEST_F(ContactConditionsTest, StayTimeAddsUpPerStayingColliderAndReportsOnce) {
    struct Case {
        int balls;
        float seconds;
        bool done;
    };
    // The goal is 1 second, and the time of each ball is added up. Two balls for 0.6 s make 1.2
    // and finish, two for 0.4 s make 0.8 and do not, while one ball needs the full second by
    // itself.
    const Case cases[] = {{1, 0.8f, false}, {1, 1.2f, true}, {2, 0.6f, true}, {2, 0.4f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.balls << " balls for " << c.seconds << " s");
        std::string balls;
        // Balls start at x = -20 and 20. With radius 8 at y = -75 they reach down to -83, inside
        // the zone from -90 to -30, so they count from the start. They come to rest on the ground
        // at -95, where they still overlap the zone.
        for (int i = 0; i < c.balls; ++i)
            balls += ",{\"name\": \"Ball" + std::to_string(i) + "\", \"position\": [" +
                     std::to_string(i * 40 - 20) +
                     ", -75, 0], \"components\": [{\"type\": \"Rigidbody2D\"}, {\"type\": "
                     "\"CircleCollider2D\", \"radius\": 8}]}";
        // Loads a new scene for each case, so the timer and the tap counter begin at zero.
        Load(std::string(kRestingBall) + balls);
        runner.StepSeconds(c.seconds);
        auto& timer = Get<CollisionTimer>("Zone");
        EXPECT_EQ(timer.IsCompleted(), c.done);
        EXPECT_LE(timer.progress, 1.f);
        // The balls go on staying after the goal is reached, so a count of 1 shows that the event
        // is not repeated.
        EXPECT_EQ(Get<CompleteOnNTaps>("Done").Count(), c.done ? 1 : 0);
    }
}

TEST(CollisionTimerProgress, IsClampedAndTheTimerStopsAtItsGoal) {
    CollisionTimer timer;
    // Progress is time divided by goal: 0.02 / 0.05 = 0.4, then 0.8. The third stay makes 0.06,
    // which passes the goal, and progress is held at 1 instead of 1.2. The fourth adds nothing, so
    // the time stays at 0.06.
    timer.timeToDone = 0.05f;
    timer.AddStay(0.02f);
    EXPECT_FLOAT_EQ(timer.progress, 0.4f);
    timer.AddStay(0.02f);
    timer.AddStay(0.02f);
    EXPECT_TRUE(timer.IsCompleted());
    EXPECT_FLOAT_EQ(timer.progress, 1);
    timer.AddStay(0.02f);
    EXPECT_FLOAT_EQ(timer.AccumulatedTime(), 0.06f) << "later stays stop at the first test";
}

TEST_F(ContactConditionsTest, AnAreaIsEmptyOnlyAtItsChecksAndOnlyWithoutBodies) {
    Load(
        R"({"name": "Area", "components": [{"type": "BoxCollider2D", "size": [100, 100], "isTrigger": true}, {"type": "NoRigidBodiesInArea"}]},
            {"name": "Wall", "position": [40, 0, 0], "components": [{"type": "BoxCollider2D", "size": [10, 10]}]},
            {"name": "Crate", "position": [-20, 0, 0], "components": [{"type": "Rigidbody2D", "gravityScale": 0}, {"type": "BoxCollider2D", "size": [10, 10]}]},
            {"name": "Empty", "position": [500, 0, 0], "components": [{"type": "BoxCollider2D", "size": [10, 10], "isTrigger": true}, {"type": "NoRigidBodiesInArea"}]})");
    auto& area = Get<NoRigidBodiesInArea>("Area");
    auto& empty = Get<NoRigidBodiesInArea>("Empty");
    // The checks come one second apart. At 0.9 s none has happened, so even the empty area is not
    // complete; at 1.1 s the first one has.
    runner.StepSeconds(0.9f);
    EXPECT_FALSE(empty.IsCompleted()) << "no answer before the first check";
    runner.StepSeconds(0.2f);
    EXPECT_TRUE(empty.IsCompleted());
    EXPECT_FALSE(area.IsCompleted()) << "the crate has a body; the wall alone would not count";
    // Moved away at 1.1 s, shortly after a check. At 1.6 s the old answer still stands, and at 2.2
    // s the check at 2 s has seen the area without the crate. The wall is there throughout.
    Find("Crate").GetTransform().SetPosition({300, 0, 0});
    runner.StepSeconds(0.5f);
    EXPECT_FALSE(area.IsCompleted());
    runner.StepSeconds(0.6f);
    EXPECT_TRUE(area.IsCompleted());
}

TEST_F(ContactConditionsTest, ContainmentIsCheckedEverySecondAndWaitsForTheRelease) {
    Load(R"({"name": "Box", "components": [{"type": "BoxCollider2D", "size": [100, 100], "isTrigger": true},
              {"type": "ContainsObjects", "objects": ["Piece"]}]},
            {"name": "Piece", "position": [200, 0, 0], "components": [{"type": "PolygonCollider2D", "isTrigger": true,
              "paths": [[[-10, -10], [10, -10], [0, 10]]]}]},
            {"name": "None", "components": [{"type": "BoxCollider2D", "size": [100, 100], "isTrigger": true}, {"type": "ContainsObjects"}]})");
    auto& box = Get<ContainsObjects>("Box");
    // The piece moves in before the first step of the waiting time, so position does not delay the
    // answer; the held finger alone does.
    Find("Piece").GetTransform().SetPosition({0, 0, 0});
    Input::FingerDown(0, {0, 0});
    runner.StepSeconds(1.5f);
    EXPECT_FALSE(box.IsCompleted()) << "the due check waits while the finger is down";
    Input::FingerUp(0, {0, 0});
    // The check had been due since 1 s, so it is made within two steps of the release and not a
    // full second later.
    runner.Step(2);
    EXPECT_TRUE(box.IsCompleted());
    // The box reaches to x = 50. The triangle's corner at 10 moves to 55 and lies outside, while
    // the others, at 35 and 45, are still inside: containment needs the whole shape.
    Find("Piece").GetTransform().SetPosition({45, 0, 0}); // one corner out
    runner.StepSeconds(0.5f);
    EXPECT_TRUE(box.IsCompleted()) << "until the next check";
    // That makes 1.1 s since the move, enough for the next check to come round.
    runner.StepSeconds(0.6f);
    EXPECT_FALSE(box.IsCompleted());
    EXPECT_FALSE(Get<ContainsObjects>("None").IsCompleted()) << "an empty list is never contained";
}

// Fills in just the other side's collider, object and layer, so that the enter and exit handlers
// can be called without running the physics.
Collision2D TriggerFrom(Collider2D& other) {
    Collision2D c;
    c.otherCollider = &other;
    c.otherObject = &other.GetObject();
    c.otherLayer = other.GetObject().Layer();
    return c;
}

TEST_F(ContactConditionsTest, OverlapsCountPerColliderOfTheSameLayerAndTheBlinkStartsOnce) {
    Load(
        R"({"name": "Piece", "layer": "NoSelfCollision", "components": [{"type": "SpriteRenderer", "sprite": "images/square"}, {"type": "OverlapNotAllowed"}]},
            {"name": "Twin", "layer": "NoSelfCollision", "components": [{"type": "BoxCollider2D"}, {"type": "CircleCollider2D"}]},
            {"name": "Other", "components": [{"type": "BoxCollider2D"}]})");
    auto& piece = Get<OverlapNotAllowed>("Piece");
    // Two colliders on one object: they enter and leave separately, which is what the count has to
    // follow.
    auto colliders = Find("Twin").GetComponents<Collider2D>();
    piece.OnTriggerEnter2D(TriggerFrom(*Find("Other").GetComponent<Collider2D>()));
    EXPECT_TRUE(piece.IsCompleted()) << "other layers never count";
    piece.OnTriggerEnter2D(TriggerFrom(*colliders[0]));
    piece.OnTriggerEnter2D(TriggerFrom(*colliders[1]));
    EXPECT_EQ(Tweens::Instance().RunningCount(), 1) << "the second entry does not restart the blink";
    // Two entries and one exit leave one overlap. A count per object would have dropped to zero
    // here and completed too early.
    piece.OnTriggerExit2D(TriggerFrom(*colliders[0]));
    EXPECT_FALSE(piece.IsCompleted()) << "the object's second trigger still overlaps";
    piece.OnTriggerExit2D(TriggerFrom(*colliders[1]));
    EXPECT_TRUE(piece.IsCompleted());
    // The last exit must also end the blink and restore the colour, not leave the sprite at
    // whatever tint the tween had reached.
    EXPECT_EQ(Get<SpriteRenderer>("Piece").color, Color::White());
    EXPECT_EQ(Tweens::Instance().RunningCount(), 0);
}

TEST_F(ContactConditionsTest, DestroyFiltersByListAndLayer) {
    Load(R"({"name": "A", "components": [{"type": "BoxCollider2D"}]},
            {"name": "B", "layer": "NoSelfCollision", "components": [{"type": "BoxCollider2D"}]},
            {"name": "C", "layer": "Colliders", "components": [{"type": "BoxCollider2D"}]},
            {"name": "Except", "components": [{"type": "DestroyOnCollision", "except": ["A"], "exceptLayer": "NoSelfCollision"}]},
            {"name": "Only", "components": [{"type": "DestroyOnCollision", "only": ["A"], "onlyLayer": "Default"}]},
            {"name": "OnlyLayer", "components": [{"type": "DestroyOnCollision", "onlyLayer": "Colliders"}]},
            {"name": "Unknown", "components": [{"type": "DestroyOnCollision", "onlyLayer": "NoSuchLayer"}]})");
    Handle<Collider2D> a = Find("A").GetComponent<Collider2D>(), b = Find("B").GetComponent<Collider2D>(),
                       c = Find("C").GetComponent<Collider2D>();
    struct Case {
        const char* filter;
        Handle<Collider2D> other;
        int layer;
        bool counts;
    };
    // The layer is an argument of its own and need not match the object's: C is passed with
    // Default to show that the right layer does not make up for an object outside the "only" list.
    // For the exceptions one match is enough, A by the list and B by the layer. An unknown layer
    // name restricts nothing, so the last row counts.
    const Case cases[] = {
        {"Except", a, Layers::Default, false},    {"Except", b, Layers::NoSelfCollision, false},
        {"Except", c, Layers::Colliders, true},   {"Only", a, Layers::Default, true},
        {"Only", c, Layers::Default, false},      {"OnlyLayer", c, Layers::Colliders, true},
        {"OnlyLayer", a, Layers::Default, false}, {"Unknown", b, Layers::NoSelfCollision, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.filter << " layer " << k.layer);
        EXPECT_EQ(Get<DestroyOnCollision>(k.filter).Counts(k.other, k.layer), k.counts);
    }
}

TEST_F(ContactConditionsTest, AFallingBallVanishesOnThePadUnlessTheWinHasDisabledIt) {
    Load(
        R"({"name": "Pad", "position": [0, -100, 0], "components": [{"type": "BoxCollider2D", "size": [300, 20]},
              {"type": "CompleteOnCollision", "collisionObject": "Ball"}]},
            {"name": "Ball", "position": [0, -60, 0], "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 8},
              {"type": "DestroyOnCollision"}]},
            {"name": "Late", "position": [100, -60, 0], "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 8},
              {"type": "DestroyOnCollision", "DisableOnComplete": true}]})");
    LevelInfo level;
    // Raised before the balls have fallen, so the one that asks to be disabled on completion is
    // already out of action when it lands.
    Game::LevelCompletedAnimationStarted.Raise(level);
    // The pad's top is at -90 and the balls' undersides start at -68, so both have 22 units to
    // fall. The second ball, at x = 100, still lands on the pad, which reaches to 150.
    runner.StepSeconds(1.5f);
    // The pad must notice the contact even though the same contact makes the ball vanish.
    EXPECT_TRUE(Get<CompleteOnCollision>("Pad").IsCompleted());
    EXPECT_TRUE(Find("Ball").GetComponent<DestroyOnCollision>()->IsCompleted());
    // The ball is switched off and not removed, which is why it can still be found by its path.
    EXPECT_FALSE(Find("Ball").IsActiveSelf());
    EXPECT_TRUE(Find("Late").IsActiveSelf());
}

TEST_F(ContactConditionsTest, AKinematicBodyStaysPutWhileItRestsOnSomethingAndFallsOnceFree) {
    Load(
        R"({"name": "Shelf", "position": [0, -20, 0], "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic"}, {"type": "BoxCollider2D", "size": [100, 10]}]},
            {"name": "Vase", "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic"}, {"type": "BoxCollider2D", "size": [20, 30]},
              {"type": "BecomeDynamicIfNoCollisions"}]},
            {"name": "Book", "position": [0, 14.9, 0], "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "size": [20, 0.2]}]})");
    // The book spans y from 14.8 to 15, just inside the vase's top edge at 15, so they touch from
    // the start. The shelf's top at -15 meets the vase's underside, but both of those bodies are
    // kinematic.
    auto& vase = Get<BecomeDynamicIfNoCollisions>("Vase");
    runner.StepSeconds(0.5f);
    EXPECT_FALSE(vase.IsCompleted()) << "the book resting on it keeps it kinematic";
    Object::Destroy(&Find("Book"));
    // The shelf is still in place here, so completion shows that it does not hold the vase back;
    // the book alone did.
    runner.StepSeconds(0.3f);
    EXPECT_TRUE(vase.IsCompleted());
}

} // namespace
