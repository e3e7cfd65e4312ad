/*
 * Checks the order in which component hooks run as objects are created, stepped, disabled,
 * reparented and destroyed, along with transform arithmetic and scene activation. Recorder
 * components append their label and hook name to one shared list, and the tests compare that list
 * with the exact sequence expected. Creation and activation hooks show up without a step, while
 * Start, Update and OnDestroy need the runner to step. The list outlives each test, so it has to
 * be cleared before a new one records.
 */
#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace rb;

namespace {

std::vector<std::string> calls;

class Recorder : public Component {
public:
    // The default label is what a Recorder built from scene JSON ends up with, which is why the
    // scene test at the end expects "R.Awake".
    explicit Recorder(std::string label = "R") : label(std::move(label)) {}
    std::string label;
    void Awake() override { calls.push_back(label + ".Awake"); }
    void OnEnable() override { calls.push_back(label + ".OnEnable"); }
    void Start() override { calls.push_back(label + ".Start"); }
    void Update() override { calls.push_back(label + ".Update"); }
    void OnDisable() override { calls.push_back(label + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(label + ".OnDestroy"); }
};

// Creates another recorder from inside Start, and destroys itself from inside Update if asked.
class Spawner : public Recorder {
public:
    Spawner() : Recorder("P") {}
    bool destroySelfInUpdate = false;
    void Start() override {
        Recorder::Start();
        // Adding the component runs S.Awake and S.OnEnable right here, while P.Start is still on
        // the stack.
        GetObject().CreateChild("Spawned")->AddComponent<Recorder>("S");
    }
    void Update() override {
        Recorder::Update();
        // Destruction waits for the end of the frame, so this component is still alive when the
        // call returns.
        if (destroySelfInUpdate) Object::Destroy(&GetObject());
    }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
    HeadlessRunner runner;
    Scene* scene = Engine::Instance().Scenes().CreateScene("Test");

    // Makes an object named after the label, at the scene root unless a parent is given, and hands
    // the label on to the Recorder constructor.
    Recorder* MakeRecorder(const std::string& label, Object* parent = nullptr) {
        Object* o = parent ? parent->CreateChild(label) : scene->CreateObject(label);
        return o->AddComponent<Recorder>(label);
    }
};

TEST_F(LifecycleTest, CreationRunsAwakeAndEnableAtOnceThenStartBeforeFirstUpdate) {
    MakeRecorder("A");
    // No frame has run yet, so both hooks came from AddComponent itself.
    EXPECT_EQ(calls, (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
    runner.Step(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.Update"}));
}

TEST_F(LifecycleTest, DisableEnableAndDestroyWhileDisabled) {
    Recorder* a = MakeRecorder("A");
    runner.Step();
    calls.clear();
    // The step that follows adds nothing to the list, because a disabled component gets no Update.
    // Enabling it again gives OnEnable but no second Start.
    a->SetEnabled(false);
    runner.Step();
    a->SetEnabled(true);
    runner.Step();
    a->SetEnabled(false);
    Object::Destroy(&a->GetObject());
    runner.Step();
    // The last OnDisable comes from SetEnabled. Destroying a component that is already disabled
    // adds OnDestroy alone.
    EXPECT_EQ(calls, (std::vector<std::string>{"A.OnDisable", "A.OnEnable", "A.Update", "A.OnDisable",
                                               "A.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
    Object* holder = scene->CreateObject("Holder");
    holder->SetActive(false);
    // The holder is inactive, so adding the component runs no hook, and the step after it does not
    // start it either.
    MakeRecorder("A", holder);
    runner.Step();
    EXPECT_TRUE(calls.empty());
    holder->SetActive(true);
    // The delayed Awake runs inside SetActive, without waiting for a step.
    EXPECT_EQ(calls, (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
    holder->SetActive(false);
    EXPECT_EQ(calls.back(), "A.OnDisable");
}

TEST_F(LifecycleTest, DestroyIsDeferredAndHandlesReadAsNone) {
    Recorder* a = MakeRecorder("A");
    // A handle can be asked whether its object still exists, which the raw pointer cannot once the
    // object has been destroyed.
    Handle<Recorder> component(a);
    Handle<Object> object(&a->GetObject());
    runner.Step();
    Object::Destroy(&a->GetObject());
    EXPECT_TRUE(component); // still there until the frame ends
    // Lookup and handle differ on purpose between Destroy and the end of the frame: the handle
    // still resolves, but the lookup already hides the component.
    EXPECT_EQ(object->GetComponent<Recorder>(), nullptr) << "a dying component is not found";
    calls.clear();
    runner.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"A.OnDisable", "A.OnDestroy"})) << "no Update after Destroy";
    EXPECT_FALSE(component);
    EXPECT_FALSE(object);
    // A new object may reuse the slot; the old handle must still read as none.
    MakeRecorder("B");
    EXPECT_FALSE(object);
    EXPECT_FALSE(component);
}

TEST_F(LifecycleTest, ComponentsMadeDuringStartStartInTheSameFrame) {
    scene->CreateObject("P")->AddComponent<Spawner>();
    runner.Step();
    // S is created in the middle of the start phase and is still started before the first Update
    // of the frame, so P and S both update in it.
    EXPECT_EQ(calls, (std::vector<std::string>{"P.Awake", "P.OnEnable", "P.Start", "S.Awake", "S.OnEnable",
                                               "S.Start", "P.Update", "S.Update"}));
}

TEST_F(LifecycleTest, DestroyingSelfDuringUpdateIsSafe) {
    auto* s = scene->CreateObject("P")->AddComponent<Spawner>();
    s->destroySelfInUpdate = true;
    // This frame starts P, spawns S and destroys P from its own Update. The second step would show
    // a hook that ran twice.
    runner.Step();
    runner.Step();
    EXPECT_EQ(scene->RootCount(), 0);
    // The spawned child goes down with its parent, and each gets OnDestroy exactly once.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "S.OnDestroy"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "P.OnDestroy"), 1);
}

TEST_F(LifecycleTest, ReparentingUnderInactiveParentDisables) {
    Recorder* a = MakeRecorder("A");
    Object* off = scene->CreateObject("Off");
    off->SetActive(false);
    // The change of parent alone disables the component; no step is needed.
    a->GetObject().SetParent(off);
    EXPECT_FALSE(a->IsActiveAndEnabled());
    EXPECT_EQ(calls.back(), "A.OnDisable");
}

TEST(Transform, WorldValuesFollowTheParentChain) {
    HeadlessRunner runner;
    Scene* scene = Engine::Instance().Scenes().CreateScene("T");
    Object* parent = scene->CreateObject("Parent");
    parent->GetTransform().SetLocalPosition({10, 0, 0});
    parent->GetTransform().SetLocalEulerAngles({0, 0, 90});
    parent->GetTransform().SetLocalScale({2, 2, 2});
    Object* child = parent->CreateChild("Child");
    child->GetTransform().SetLocalPosition({1, 0, 0});
    // Scale, then rotation, then translation: (1,0,0) becomes (2,0,0), turns 90 degrees about z to
    // (0,2,0), and moves to (10,2,0).
    Vec3 p = child->GetTransform().Position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);
    // Setting a world position has to undo the parent chain. World (0,0,0) is (-10,0,0) from the
    // parent, (0,10,0) after turning back, and (0,5,0) in local units.
    child->GetTransform().SetPosition({0, 0, 0});
    Vec3 back = child->GetTransform().Position();
    EXPECT_NEAR(back.x, 0, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);
    EXPECT_NEAR(child->GetTransform().LossyScale().x, 2, 1e-5);

    // Reparenting to the root keeps the world pose.
    child->SetParent(nullptr);
    // With no parent, local values equal world values, so the rotation of 90 and scale of 2 taken
    // from the old parent now appear as the child's own.
    EXPECT_NEAR(child->GetTransform().LocalPosition().x, 0, 1e-4);
    EXPECT_NEAR(child->GetTransform().LocalEulerAngles().z, 90, 1e-3);
    EXPECT_NEAR(child->GetTransform().LocalScale().x, 2, 1e-5);

    Object* spinner = scene->CreateObject("Spinner");
    spinner->GetTransform().SetPosition({2, 0, 0});
    // A quarter turn about z through the origin carries (2,0,0) to (0,2,0) and turns the object
    // itself by the same 90 degrees.
    spinner->GetTransform().RotateAround({0, 0, 0}, {0, 0, 1}, 90);
    EXPECT_NEAR(spinner->GetTransform().Position().y, 2, 1e-4);
    EXPECT_NEAR(spinner->GetTransform().EulerAngles().z, 90, 1e-3);
}

} // namespace

namespace {
// Moves its root out of the loading scene from Awake, as a process-wide overlay does.
class Survivor : public Component {
public:
    void Awake() override { GetObject().MarkDontDestroyOnLoad(); }
};
} // namespace

// Keep leaves the list of roots while the loader is still waking them. A walk by index would then
// step past Next, so Next's hooks in the list are the proof that it was reached.
TEST(SceneActivation, RootLeavingTheSceneDuringAwakeDoesNotSkipTheNextRoot) {
    HeadlessRunner runner;
    calls.clear();
    ComponentRegistry::Instance().Add<Survivor>("Survivor");
    ComponentRegistry::Instance().Add<Recorder>("Recorder");
    Engine::Instance().Scenes().RegisterSceneSource(
        "Two", R"({"objects": [{"name": "Keep", "components": [{"type": "Survivor"}]},
                               {"name": "Next", "components": [{"type": "Recorder"}]}]})");
    ASSERT_TRUE(Engine::Instance().Scenes().LoadScene("Two", LoadSceneMode::Single));
    EXPECT_EQ(calls, (std::vector<std::string>{"R.Awake", "R.OnEnable"}));
    EXPECT_NE(Engine::Instance().Scenes().DontDestroyOnLoadScene()->Find("Keep"), nullptr);
}
