/*
 * Checks that an object finds its components by exact type, base class or interface, and that
 * frame hooks reach the component kinds that override them. The fixture makes one scene with one
 * object through the engine, and the tests add components to it and step frames by hand. Expected
 * pointers come from static_cast, so a lookup has to return the same address the compiler would.
 */
#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

using namespace rb;

namespace {

struct Tappable {
    virtual ~Tappable() = default;
    virtual int Taps() const = 0;
    int padding[3] = {}; // puts the interface away from the start of the object
};

struct Shape : Component {
    int sides = 0;
};
struct Square : Shape, Tappable {
    int Taps() const override { return 4; }
};
struct Circle : Shape {};
struct Counter : Component, Tappable {
    int count = 0;
    int Taps() const override { return count; }
    void Update() override { ++count; }
};
struct LateOnly : Component {
    int lateCalls = 0;
    void LateUpdate() override { ++lateCalls; }
};

class ComponentLookupTest : public ::testing::Test {
protected:
    // Declared first so that it is constructed before the scene and object below, which are made
    // through the engine, and destroyed after the other members.
    HeadlessRunner runner;
    Scene* scene = Engine::Instance().Scenes().CreateScene("Test");
    Object* object = scene->CreateObject("Thing");
};

} // namespace

TEST_F(ComponentLookupTest, FindsComponentsByTheirOwnTypeABaseOrAnInterface) {
    auto* counter = object->AddComponent<Counter>();
    auto* square = object->AddComponent<Square>();
    auto* circle = object->AddComponent<Circle>();
    // Asked twice: the second answer comes from what the first learnt.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(object->GetComponent<Square>(), square);
        EXPECT_EQ(object->GetComponent<Circle>(), circle);
        // Square was added before Circle, so it is the one a base class lookup returns.
        EXPECT_EQ(object->GetComponent<Shape>(), static_cast<Shape*>(square));
        EXPECT_EQ(object->GetComponent<const Shape>(), static_cast<const Shape*>(square));
        // Tappable is the second base, so its address differs from that of the component; a lookup
        // that returned the component's address unchanged would fail here.
        EXPECT_EQ(object->GetComponent<Tappable>(), static_cast<Tappable*>(counter));
        EXPECT_EQ(object->GetComponent<Component>(), static_cast<Component*>(counter));
        EXPECT_EQ(object->GetComponents<Tappable>(),
                  (std::vector<Tappable*>{static_cast<Tappable*>(counter), static_cast<Tappable*>(square)}));
        EXPECT_EQ(object->GetComponents<Shape>().size(), 2u);
        EXPECT_EQ(object->GetComponent<LateOnly>(), nullptr);
    }
    EXPECT_EQ(object->GetComponents<Tappable>()[1]->Taps(), 4);

    // Lookups skip the square from this call on, before any frame runs; the step further down ends
    // the frame.
    Object::Destroy(square);
    EXPECT_EQ(object->GetComponent<Shape>(), static_cast<Shape*>(circle))
        << "a component being destroyed is gone";
    runner.Step();
    EXPECT_EQ(object->GetComponents<Tappable>().size(), 1u);
}

TEST_F(ComponentLookupTest, FrameHooksReachOnlyTheKindsThatOverrideThemAndKeepDoingSo) {
    auto* counter = object->AddComponent<Counter>();
    auto* late = object->AddComponent<LateOnly>();
    runner.Step(3);
    EXPECT_EQ(counter->count, 3);
    EXPECT_EQ(late->lateCalls, 3);
    auto* second = scene->CreateObject("Second")->AddComponent<Counter>();
    counter->SetEnabled(false);
    runner.Step(2);
    counter->SetEnabled(true);
    runner.Step();
    // Three updates, none in the two disabled steps, then one more gives 4. The second counter
    // starts after step three and gets 2 + 1 = 3.
    EXPECT_EQ(counter->count, 4);
    EXPECT_EQ(second->count, 3);
    EXPECT_EQ(late->lateCalls, 6);
}
