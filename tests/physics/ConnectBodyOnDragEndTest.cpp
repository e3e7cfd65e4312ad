/*
 * Drags the end of a rope onto bodies and checks which body becomes connected, whether the
 * condition is completed and how often a wrong drop is signalled. Build() makes the rope, the drag
 * controller and the bodies, and DragEndTo() plays one complete drag through the global pointer
 * events. The connection is read back from the rope's handle, while completion comes from the
 * condition component. The last test loads its objects from scene text instead of calling Build(),
 * and reuses only the drag helper.
 */
#include "physics/ConnectBodyOnDragEnd.h"

#include "blocks/BlockComponents.h"
#include "blocks/MoveToTarget.h"
#include "blocks/UserControl_DragObject.h"
#include "core/Game.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/tween/Tweens.h"
#include "rope2d/RopeFixture.h"

#include <ostream>
#include <string>

using namespace rb;

namespace {

// A rope pinned at both ends; its right end carries its own small collider and the condition, and
// the main drag controller drags that end. Crate and Barrel are bodies, Sensor is a trigger.
class ConnectBodyFixture : public rb::testing::RopeFixture {
protected:
    // Tests call this themselves, because the scene-file test supplies its own objects. The rope
    // has to exist before handle 1 can be looked up, and the step at the end gives the new
    // components a frame before the first drag.
    void Build() {
        drag = scene->CreateObject("Drag")->AddComponent<UserControl_DragObject>();
        MakeRope({{0, 0}, {100, 0}}, 4, true);
        end = &HandleAt(1)->GetObject();
        end->AddComponent<CircleCollider2D>()->SetRadius(10);
        condition = end->AddComponent<ConnectBodyOnDragEnd>();
        // Counts signals rather than setting a flag, so a drop that signals twice is noticed.
        condition->OnConnectIncorrect.AddListener([this] { ++incorrect; });
        drag->dragObject = end;
        crate = MakeBody("Crate", {200, 0});
        barrel = MakeBody("Barrel", {300, 0});
        // Laid out like the other bodies apart from the trigger flag, so a drop here that connects
        // nothing is down to that flag.
        MakeBody("Sensor", {400, 0})->GetComponent<Collider2D>()->SetTrigger(true);
        runner.Step();
    }

    // The box is 40 by 40 around the given point: the crate at x = 200 spans 180 to 220, and
    // neighbouring bodies do not overlap.
    Object* MakeBody(const std::string& name, Vec2 at) {
        Object* body = scene->CreateObject(name);
        body->GetTransform().SetPosition({at.x, at.y, 0});
        body->AddComponent<BoxCollider2D>()->SetSize({40, 40});
        return body;
    }

    // Grabs the end where it lies and lets it go at the point.
    void DragEndTo(Vec2 at) {
        // Read anew for each drag, because an earlier drop may have moved the end. Pressing
        // exactly on it leaves no gap between pointer and object. The step after each event lets
        // the press, the move and the release be handled in separate frames.
        Vec3 from = end->GetTransform().Position();
        Game::PointerDownWorldPos.Raise(from);
        runner.Step();
        Game::PointerMoveWorldPos.Raise({at.x, at.y, 0});
        runner.Step();
        Game::PointerUpWorldPos.Raise({at.x, at.y, 0});
        runner.Step();
    }

    // Asks the rope's handle, which is what actually holds the body, so the condition's own view
    // of the drop is not relied on. Gives null while nothing is connected.
    Object* Connected() const { return HandleAt(1)->connectedTransfom.Get(); }

    // These point at objects in the scene and stay null until Build() runs. The scene-file test
    // sets only end, the one that DragEndTo() needs.
    UserControl_DragObject* drag = nullptr;
    ConnectBodyOnDragEnd* condition = nullptr;
    Object* end = nullptr;
    Object* crate = nullptr;
    Object* barrel = nullptr;
    int incorrect = 0;
};

struct DropCase {
    const char* name;
    Vec2 dropAt;
    const char* required;  // the body the level wants, or none
    const char* connected; // the body the end is connected to afterwards, or none
    bool completed;
    int incorrect;
};

// GoogleTest finds this by overload and prints the case's name in failures instead of the raw
// bytes of the struct.
void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }

class ConnectBodyDropTest : public ConnectBodyFixture, public ::testing::WithParamInterface<DropCase> {};

// The end's own collider lies under every drop point, so a drop that connects nothing shows it
// is passed over.
TEST_P(ConnectBodyDropTest, ADropConnectsTheBodyUnderTheEnd) {
    const DropCase& c = GetParam();
    Build();
    // The crate can be looked up only after Build() has made it. Without a required body the field
    // keeps its default and whichever body is hit completes the condition.
    if (c.required) condition->connectObjectToComplete = scene->Find(c.required);
    DragEndTo(c.dropAt);
    EXPECT_EQ(Connected(), c.connected ? scene->Find(c.connected) : nullptr);
    EXPECT_EQ(condition->IsCompleted(), c.completed);
    EXPECT_EQ(incorrect, c.incorrect);
}

// The first two drops are off centre but within the crate's half size of 20. A wrong body is still
// connected, yet it leaves the condition open and signals once; empty space and the trigger
// neither connect nor signal.
INSTANTIATE_TEST_SUITE_P(Drops, ConnectBodyDropTest,
                         ::testing::Values(DropCase{"AnyBody", {205, 5}, nullptr, "Crate", true, 0},
                                           DropCase{"TheRequiredBody", {195, -10}, "Crate", "Crate", true, 0},
                                           DropCase{"AnotherBody", {300, 0}, "Crate", "Barrel", false, 1},
                                           DropCase{"EmptySpace", {500, 0}, nullptr, nullptr, false, 0},
                                           DropCase{"ATriggerOnly", {400, 0}, nullptr, nullptr, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConnectBodyFixture, TheBodyStopsGlidingAndFollowsTheEnd) {
    Build();
    auto* glide = crate->AddComponent<MoveToTarget>();
    glide->target = scene->CreateObject("Far");
    glide->target->GetTransform().SetPosition({200, 300, 0});
    // This frame starts the glide, which the assertion below needs: otherwise the later check that
    // it has stopped would prove nothing.
    runner.Step();
    ASSERT_TRUE(Tweens::Instance().IsTweening(TweenTarget(*crate)));
    // The glide has already begun, so x is read from the crate as it is now. Dropping 10 to its
    // right keeps the end off the crate's centre and so gives an offset that is not zero.
    DragEndTo({crate->GetTransform().Position().x + 10, 0});
    EXPECT_FALSE(Tweens::Instance().IsTweening(TweenTarget(*crate)));
    ASSERT_EQ(Connected(), crate);
    // The offset is taken at the first drop and must survive the second drag. It runs from the end
    // to the crate, about -10 in x, so a drop at x = 150 should leave the crate near 140.
    const Vec3 offset = HandleAt(1)->connectedTransfomOffset;
    DragEndTo({150, 50});
    runner.Step(5);
    const Vec3 expected = Vec3{150, 50, 0} + offset;
    const Vec3 actual = crate->GetTransform().Position();
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST_F(ConnectBodyFixture, AWrongBodyCanBeSwappedForTheRequiredOne) {
    Build();
    condition->connectObjectToComplete = crate;
    // Dropped on the barrel's centre, so the barrel travels with the end and overlaps the crate at
    // the next drop.
    DragEndTo({300, 0});
    EXPECT_FALSE(condition->IsCompleted());
    EXPECT_EQ(incorrect, 1);
    // The barrel hangs on the end and lies under it too; the crate's collider is listed first.
    DragEndTo({200, 0});
    EXPECT_EQ(Connected(), crate);
    EXPECT_TRUE(condition->IsCompleted());
}

TEST_F(ConnectBodyFixture, OnlyItsOwnEndDroppedWhileEnabledConnects) {
    Build();
    Object* other = scene->CreateObject("Other");
    // Placed where the end starts, since DragEndTo() always presses at the end's position; this
    // way the press also lies on the other object.
    other->GetTransform().SetPosition({100, 0, 0});
    drag->dragObject = other;
    DragEndTo({200, 0});
    EXPECT_EQ(Connected(), nullptr) << "another object's drop";
    drag->dragObject = end;
    condition->SetEnabled(false);
    DragEndTo({200, 0});
    EXPECT_EQ(Connected(), nullptr) << "disabled";
    condition->SetEnabled(true);
    // The press is made where the end lies now. Having been dropped on the crate while the
    // condition was disabled, it is picked up and released there again, and that counts as a drop.
    DragEndTo({200, 0});
    EXPECT_EQ(Connected(), crate);
}

// A level designer wires the condition from a scene file alone.
TEST_F(ConnectBodyFixture, ASceneFileWiresTheRequiredBodyAndTheWrongDropSignal) {
    // The scene text names components by type, so the types must be registered before the scene is
    // loaded.
    RegisterBlockComponents();
    auto& scenes = Engine::Instance().Scenes();
    scenes.RegisterSceneSource("Level", R"({"objects": [
        {"name": "Drag", "components": [{"type": "UserControl_DragObject", "dragObject": "Rope/End"}]},
        {"name": "Rope", "components": [{"type": "LineRenderer"}, {"type": "Rope2D", "pointsCount": 4}],
         "children": [
            {"name": "Start", "components": [{"type": "Rope2DControlPoint", "isFixed": true}]},
            {"name": "End", "position": [100, 0, 0], "components": [
                {"type": "Rope2DControlPoint", "isFixed": true},
                {"type": "ConnectBodyOnDragEnd", "connectObjectToComplete": "Crate",
                 "OnConnectIncorrect": [{"target": "Wrong", "method": "SetActive", "argument": true}]}]}]},
        {"name": "Crate", "position": [200, 0, 0], "components": [{"type": "BoxCollider2D", "size": [40, 40]}]},
        {"name": "Barrel", "position": [300, 0, 0], "components": [{"type": "BoxCollider2D", "size": [40, 40]}]},
        {"name": "Wrong", "active": false}]})");
    ASSERT_TRUE(scenes.LoadScene("Level", LoadSceneMode::Single));
    runner.Step();
    Scene* level = scenes.GetSceneByName("Level");
    // DragEndTo() works on this member, so it has to point into the loaded level before the first
    // drag.
    end = level->Find("Rope/End");
    auto* loaded = end->GetComponent<ConnectBodyOnDragEnd>();
    DragEndTo({300, 0});
    // The object is inactive in the scene text, so finding it active shows that the wired call ran
    // and passed on its argument.
    EXPECT_TRUE(level->Find("Wrong")->IsActiveSelf());
    EXPECT_FALSE(loaded->IsCompleted());
    DragEndTo({200, 0});
    EXPECT_TRUE(loaded->IsCompleted());
}

} // namespace
