/*
 * Checks that calls listed under an event field in scene JSON are bound to registered methods at
 * load time and run on Invoke. The fixture registers four component kinds, captures error lines
 * from the log, and loads a scene whose event list each loading test supplies as text. A test then
 * either invokes the list and looks at what the components recorded, or expects the load to fail
 * and looks at the captured errors.
 */
#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/EventList.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

using namespace rb;

namespace {

// A base kind with a method of its own, and a kind derived from it that does not list it again.
class Condition : public Component {
public:
    int resets = 0;
    void ResetProgress() { ++resets; }
};
// Adds nothing of its own, so a ResetProgress call on it has to be found through the registered
// base.
class TapCondition : public Condition {};

class Mouse : public Component {};

// Records what the bound calls pass in: one method takes a component pointer, the other a
// transform pointer.
class Saucer : public Component {
public:
    EventList onPull;
    Mouse* pulled = nullptr;
    Transform* pulledTransform = nullptr;
    int pulls = 0;
    void PullMouse(Mouse* mouse) {
        pulled = mouse;
        ++pulls;
    }
    void Aim(Transform* at) { pulledTransform = at; }
};

class EventListCallsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ComponentRegistry& registry = ComponentRegistry::Instance();
        registry.Add<Condition>("CallsCondition").Method("ResetProgress", &Condition::ResetProgress);
        // The base link is what lets a call naming CallsTapCondition find ResetProgress, which is
        // registered just for CallsCondition.
        registry.Add<TapCondition>("CallsTapCondition").Base<Condition>();
        registry.Add<Mouse>("CallsMouse");
        registry.Add<Saucer>("CallsSaucer")
            .Field("onPull", &Saucer::onPull)
            .Method("PullMouse", &Saucer::PullMouse)
            .Method("Aim", &Saucer::Aim);
        // The lambda captures this, so TearDown must put the previous sink back before the fixture
        // is gone.
        previousSink = Log::SetSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) errors.emplace_back(line);
        });
    }
    void TearDown() override { Log::SetSink(previousSink); }

    // Puts the given JSON array in as the value of onPull and returns whether the scene was
    // accepted. Saucer comes first in the file, so calls that name Mouse, Rock or Level refer to
    // objects listed after it.
    bool Load(const std::string& calls) {
        const std::string json = R"({"objects": [
          {"name": "Saucer", "components": [{"type": "CallsSaucer", "onPull": )" +
                                 calls + R"(}]},
          {"name": "Mouse", "components": [{"type": "CallsMouse"}]},
          {"name": "Rock"},
          {"name": "Level", "components": [{"type": "CallsTapCondition"}]}]})";
        Engine::Instance().Scenes().RegisterSceneSource("Calls", json);
        return Engine::Instance().Scenes().LoadScene("Calls", LoadSceneMode::Additive);
    }
    // Needs a Load that succeeded, since the scene pointer is used without a check.
    Object* Find(const char* path) { return Engine::Instance().Scenes().GetSceneByName("Calls")->Find(path); }

    HeadlessRunner runner;
    std::vector<std::string> errors;
    Log::Sink previousSink;
};

TEST_F(EventListCallsTest, ComponentArgumentsAreTheComponentOnTheNamedObject) {
    ASSERT_TRUE(
        Load(R"([{"target": "Saucer", "component": "CallsSaucer", "method": "PullMouse", "argument": "Mouse"},
                          {"target": "Saucer", "component": "CallsSaucer", "method": "Aim", "argument": "Rock"},
                          {"target": "Saucer", "component": "CallsSaucer", "method": "PullMouse", "argument": null}])"));
    Saucer* saucer = Find("Saucer")->GetComponent<Saucer>();
    saucer->onPull.Invoke();
    // Two of the three calls are PullMouse; Aim leaves the count alone.
    EXPECT_EQ(saucer->pulls, 2);
    EXPECT_EQ(saucer->pulled, nullptr); // the last call passed none
    // Rock lists no components, but its transform still serves as the argument for a Transform
    // pointer.
    EXPECT_EQ(saucer->pulledTransform, &Find("Rock")->GetTransform());
    // Removes the call with the null argument, so the last PullMouse to run is now the one that
    // passes Mouse.
    saucer->onPull.Calls().pop_back();
    saucer->onPull.Invoke();
    EXPECT_EQ(saucer->pulled, Find("Mouse")->GetComponent<Mouse>());
}

TEST_F(EventListCallsTest, AnObjectWithoutTheArgumentsComponentIsRefused) {
    // Rock exists but has no Mouse component, so the whole load is refused instead of the call
    // failing later on Invoke.
    EXPECT_FALSE(Load(
        R"([{"target": "Saucer", "component": "CallsSaucer", "method": "PullMouse", "argument": "Rock"}])"));
    ASSERT_FALSE(errors.empty());
    // The message names the component, the field and the index of the call in the list.
    EXPECT_NE(errors.front().find("CallsSaucer.onPull[0]"), std::string::npos) << errors.front();
    EXPECT_NE(errors.front().find("\"Rock\" is no object with the component"), std::string::npos)
        << errors.front();
}

TEST_F(EventListCallsTest, CallsReachMethodsDeclaredOnBaseKinds) {
    // The first call finds a base method through the derived name; the second names the base kind
    // and finds the derived component. Both reach the same object, so resets ends at 2. The
    // fixture registers no SetEnabled for CallsMouse, yet the third call binds too.
    ASSERT_TRUE(Load(R"([{"target": "Level", "component": "CallsTapCondition", "method": "ResetProgress"},
                          {"target": "Level", "component": "CallsCondition", "method": "ResetProgress"},
                          {"target": "Mouse", "component": "CallsMouse", "method": "SetEnabled", "argument": false}])"));
    Saucer* saucer = Find("Saucer")->GetComponent<Saucer>();
    saucer->onPull.Invoke();
    EXPECT_EQ(Find("Level")->GetComponent<Condition>()->resets, 2);
    EXPECT_FALSE(Find("Mouse")->GetComponent<Mouse>()->IsEnabled());
    EXPECT_TRUE(errors.empty());
}

TEST_F(EventListCallsTest, UnknownMethodsOfBaseAndDerivedKindsAreStillRefused) {
    EXPECT_FALSE(Load(R"([{"target": "Level", "component": "CallsTapCondition", "method": "Explode"}])"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.front().find("has no method \"Explode\""), std::string::npos) << errors.front();
}

TEST_F(EventListCallsTest, HasListenersCountsBoundCallsAndRuntimeListeners) {
    EventList list;
    EXPECT_FALSE(list.HasListeners());
    // The returned id is the handle needed to remove this listener again.
    uint64_t id = list.AddListener([] {});
    EXPECT_TRUE(list.HasListeners());
    list.RemoveListener(id);
    EXPECT_FALSE(list.HasListeners());
    // A default-made entry names no target or method but still counts, so the answer depends on
    // the list having entries.
    list.Calls().push_back({});
    EXPECT_TRUE(list.HasListeners());
}

} // namespace
