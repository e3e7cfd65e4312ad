/*
 * Checks loading scenes from JSON: reading fields, resolving references, binding events, the order
 * of hooks, unloading, refusing bad files and copying objects. Scene text is registered under a
 * name and then loaded through the scene manager, at once or through an operation that the runner
 * steps to its end. Lid components write their object's name and hook to a shared list, and a log
 * sink collects error lines. The tests compare both with what they expect.
 */
#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/EventList.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace rb;

namespace {

std::vector<std::string> calls;

enum class Mood { Calm, Angry };

// Has a field of each sort the tests load: numbers, an enum, a vector, a colour, a list, handles
// to an object and to a component, and an event list.
class Lid : public Component {
public:
    float angle = 0;
    int clicks = 0;
    Mood mood = Mood::Calm;
    Vec3 offset;
    Color tint;
    std::vector<int> steps;
    Handle<Object> target;
    Handle<Lid> partner;
    EventList onOpen;

    // The hooks log the object's name and not a label, so a copy that keeps its name logs the same
    // text as its original.
    void Awake() override { calls.push_back(GetObject().Name() + ".Awake"); }
    void OnEnable() override { calls.push_back(GetObject().Name() + ".OnEnable"); }
    void Start() override { calls.push_back(GetObject().Name() + ".Start"); }
    void Update() override { calls.push_back(GetObject().Name() + ".Update"); }
    void OnDestroy() override { calls.push_back(GetObject().Name() + ".OnDestroy"); }
    void Open() { ++clicks; }
    void Turn(float degrees) { angle += degrees; }
};

} // namespace

// Stands outside the unnamed namespace because a specialization has to be declared in a namespace
// that encloses the template. It must also come before the fixture registers the mood field, which
// needs these names.
template <> struct rb::EnumNames<Mood> {
    static constexpr std::pair<const char*, Mood> values[] = {{"Calm", Mood::Calm}, {"Angry", Mood::Angry}};
};

namespace {

class SceneLoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        calls.clear();
        // A name given here is the key the JSON must use; a key that is not registered is reported
        // as an unknown field.
        ComponentRegistry::Instance()
            .Add<Lid>("Lid")
            .Field("angle", &Lid::angle)
            .Field("clicks", &Lid::clicks)
            .Field("mood", &Lid::mood)
            .Field("offset", &Lid::offset)
            .Field("tint", &Lid::tint)
            .Field("steps", &Lid::steps)
            .Field("target", &Lid::target)
            .Field("partner", &Lid::partner)
            .Field("onOpen", &Lid::onOpen)
            .Method("Open", &Lid::Open)
            .Method("Turn", &Lid::Turn);
        errors.clear();
        // Collects errors alone, so the counts checked below are not thrown off by other log
        // lines. TearDown restores the old sink because this lambda points into the fixture.
        previousSink = Log::SetSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) errors.emplace_back(line);
        });
    }
    void TearDown() override { Log::SetSink(previousSink); }

    SceneManager& scenes() { return Engine::Instance().Scenes(); }

    HeadlessRunner runner;
    std::vector<std::string> errors;
    Log::Sink previousSink;
};

// The references look ahead: Jar names its child Cap and the later root Other before either has
// been read. The second event call names no component, so SetActive is called on the object
// itself.
const char* kJar = R"({"objects": [
  {"name": "Jar", "position": [1, 2], "rotation": 90, "components": [
     {"type": "Lid", "angle": 5.5, "mood": "Angry", "offset": [1, 2, 3], "tint": "#FF000080", "steps": [1, 2],
      "target": "Jar/Cap", "partner": "Other",
      "onOpen": [{"target": "Other", "component": "Lid", "method": "Turn", "argument": 30},
                 {"target": "Jar/Cap", "method": "SetActive", "argument": false}]}],
   "children": [{"name": "Cap", "layer": "Touchable3D"}]},
  {"name": "Other", "components": [{"type": "Lid"}]}
]})";

TEST_F(SceneLoadingTest, ReadsFieldsResolvesReferencesAndBindsEvents) {
    scenes().RegisterSceneSource("Jar", kJar);
    ASSERT_TRUE(scenes().LoadScene("Jar", LoadSceneMode::Additive));
    Scene* scene = scenes().GetSceneByName("Jar");
    ASSERT_NE(scene, nullptr);
    // Finding Jar by its bare name and Cap by "Jar/Cap" uses the same path form as the references
    // in the JSON.
    Lid* lid = scene->Find("Jar")->GetComponent<Lid>();
    ASSERT_NE(lid, nullptr);
    EXPECT_FLOAT_EQ(lid->angle, 5.5f);
    EXPECT_EQ(lid->mood, Mood::Angry);
    EXPECT_EQ(lid->offset, Vec3(1, 2, 3));
    // The last two hex digits are the alpha: 80 in hex is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(lid->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(lid->steps, (std::vector<int>{1, 2}));
    EXPECT_EQ(lid->target.Get(), scene->Find("Jar/Cap"));
    Lid* other = scene->Find("Other")->GetComponent<Lid>();
    EXPECT_EQ(lid->partner.Get(), other);
    EXPECT_EQ(scene->Find("Jar/Cap")->Layer(), Layers::Touchable3D);
    // A single number for rotation is an angle about z, in degrees.
    EXPECT_NEAR(scene->Find("Jar")->GetTransform().LocalEulerAngles().z, 90, 1e-3);

    int runtimeCalls = 0;
    // Added at run time beside the two calls from the file, so one Invoke has to run both sorts.
    lid->onOpen.AddListener([&] { ++runtimeCalls; });
    lid->onOpen.Invoke();
    // Other started at angle 0 and Turn adds the argument 30 from the file.
    EXPECT_FLOAT_EQ(other->angle, 30);
    EXPECT_FALSE(scene->Find("Jar/Cap")->IsActiveSelf());
    EXPECT_EQ(runtimeCalls, 1);
}

TEST_F(SceneLoadingTest, EveryAwakeAndEnableOfALoadRunsBeforeAnyStart) {
    scenes().RegisterSceneSource("Jar", kJar);
    auto op = scenes().LoadSceneAsync("Jar", LoadSceneMode::Additive);
    // Steps until the load is done; the extra step after it gives the new components their first
    // frame.
    runner.StepUntil([&] { return op->IsDone(); });
    runner.Step();
    // Start and Update appear once per Lid, so no frame reached them before the load was done.
    // Each root wakes and enables before the next root does.
    std::vector<std::string> expected = {"Jar.Awake", "Jar.OnEnable", "Other.Awake", "Other.OnEnable",
                                         "Jar.Start", "Other.Start",  "Jar.Update",  "Other.Update"};
    EXPECT_EQ(calls, expected);
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
}

TEST_F(SceneLoadingTest, UnloadStopsFrameCallsAtOnceAndDestroysNextStep) {
    scenes().RegisterSceneSource("Jar", kJar);
    ASSERT_TRUE(scenes().LoadScene("Jar", LoadSceneMode::Additive));
    runner.Step();
    calls.clear();
    auto op = scenes().UnloadSceneAsync("Jar");
    // The scene can no longer be found by name as soon as the unload is asked for, although its
    // objects are destroyed in the next step.
    EXPECT_EQ(scenes().GetSceneByName("Jar"), nullptr);
    runner.Step();
    EXPECT_TRUE(op->IsDone());
    // No Update appears, so the step destroyed the objects without giving them another frame. Lid
    // does not log OnDisable, so its absence here says nothing.
    EXPECT_EQ(calls, (std::vector<std::string>{"Jar.OnDestroy", "Other.OnDestroy"}));
    EXPECT_EQ(scenes().SceneCount(), 0);
}

TEST_F(SceneLoadingTest, SingleModeKeepsOnlyObjectsMarkedToSurvive) {
    scenes().RegisterSceneSource("A", R"({"objects": [{"name": "Keep"}, {"name": "Drop"}]})");
    scenes().RegisterSceneSource("B", R"({"objects": [{"name": "New"}]})");
    ASSERT_TRUE(scenes().LoadScene("A", LoadSceneMode::Single));
    Object* keep = scenes().GetSceneAt(0)->Find("Keep");
    // Held by handle because the object is destroyed by the second load; Keep survives it, so a
    // plain pointer will do there.
    Handle<Object> drop(scenes().GetSceneAt(0)->Find("Drop"));
    // Has to come before the next load in Single mode, which removes the objects still in the old
    // scene.
    keep->MarkDontDestroyOnLoad();
    ASSERT_TRUE(scenes().LoadScene("B", LoadSceneMode::Single));
    // The count covers B alone; the place where Keep now lives is not counted.
    EXPECT_EQ(scenes().SceneCount(), 1);
    EXPECT_EQ(scenes().GetSceneAt(0)->Name(), "B");
    EXPECT_TRUE(keep->IsActiveInHierarchy());
    EXPECT_FALSE(drop);
}

TEST_F(SceneLoadingTest, UnknownSceneFailsWithoutHanging) {
    auto op = scenes().LoadSceneAsync("NoSuchScene", LoadSceneMode::Additive);
    // The operation comes back already finished, so a caller that steps until it is done does not
    // wait forever.
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(op->HasFailed());
    EXPECT_FALSE(scenes().LoadScene("NoSuchScene", LoadSceneMode::Additive));
}

TEST_F(SceneLoadingTest, BadFilesAreRefusedWholeWithEveryErrorNamed) {
    struct Case {
        const char* json;
        std::vector<std::string> expected; // substrings, one per error, in order
    };
    // The cases cover wrong types, unknown keys, kinds and layers, unresolved references, bad
    // event arguments and broken JSON. The second case has two mistakes in one component, which
    // shows that reading goes on after the first error. Text is not turned into a number: "5" is
    // refused for a float.
    const Case cases[] = {
        {R"({"objects": [{"name": "Jar", "components": [{"type": "Lid", "angle": "5"}]}]})",
         {"scenes/Bad.json: /Jar: Lid.angle: expected a number, found the string \"5\""}},
        {R"({"objects": [{"name": "Jar", "components": [{"type": "Lid", "clicks": 1.5, "angel": 3}]}]})",
         {"/Jar: Lid.clicks: expected an integer", "/Jar: Lid.angel: unknown field \"angel\""}},
        {R"({"objects": [{"name": "Jar", "children": [{"name": "Cap", "components": [{"type": "Nope"}]}]}]})",
         {"/Jar/Cap: components[0]: unknown component type the string \"Nope\""}},
        {R"({"objects": [{"name": "Jar", "components": [{"type": "Lid", "target": "Jar/Missing"}]}]})",
         {"/Jar: Lid.target: no object at \"Jar/Missing\""}},
        {R"({"objects": [{"name": "Jar", "components": [{"type": "Lid", "partner": "Jar/Cap"}],
             "children": [{"name": "Cap"}]}]})",
         {"Lid.partner: the object \"Jar/Cap\" is no object with the component"}},
        {R"({"objects": [{"name": "Jar", "components": [{"type": "Lid", "mood": "Sad"}]}]})",
         {"Lid.mood: expected one of Calm, Angry, found the string \"Sad\""}},
        {R"({"objects": [{"name": "Jar", "components": [{"type": "Lid",
             "onOpen": [{"target": "Jar", "component": "Lid", "method": "Turn", "argument": "x"}]}]}]})",
         {"Lid.onOpen[0]: expected a number"}},
        {R"({"objects": [{"name": "Jar", "speed": 3}]})", {"/Jar: unknown key \"speed\""}},
        {R"({"objects": [{"name": "Jar", "layer": "Nowhere"}]})", {"/Jar: layer: unknown layer"}},
        {R"({"objects": [{"name": "Jar", "position": [1]}]})",
         {"/Jar: position: expected an array of 2 or 3"}},
        {R"({"objects": [)", {"scenes/Bad.json: not valid JSON"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // The lists are emptied for each case, so errors from an earlier one cannot satisfy or
        // upset the checks for this one.
        calls.clear();
        errors.clear();
        // The same name is used each time, so the new text has to replace the text from the case
        // before.
        scenes().RegisterSceneSource("Bad", c.json);
        EXPECT_FALSE(scenes().LoadScene("Bad", LoadSceneMode::Additive));
        EXPECT_EQ(scenes().SceneCount(), 0) << "nothing of a refused file is loaded";
        EXPECT_TRUE(calls.empty()) << "no hook of a refused file runs";
        // Stops the test on a mismatch, since the loop below uses the same index for both lists.
        ASSERT_EQ(errors.size(), c.expected.size());
        for (size_t i = 0; i < errors.size(); ++i)
            EXPECT_NE(errors[i].find(c.expected[i]), std::string::npos) << errors[i];
    }
}

TEST_F(SceneLoadingTest, InstantiateCopiesFieldsAndMovesInnerReferencesToTheCopy) {
    scenes().RegisterSceneSource("Jar", kJar);
    ASSERT_TRUE(scenes().LoadScene("Jar", LoadSceneMode::Additive));
    Scene* scene = scenes().GetSceneByName("Jar");
    Object* jar = scene->Find("Jar");
    // Target points inside the copied tree and partner outside it, so the two handles must be
    // treated differently: Cap becomes the copy's own Cap, while Other stays shared.
    Object* copy = Object::Instantiate(*jar, nullptr);
    Lid* lid = copy->GetComponent<Lid>();
    ASSERT_NE(lid, nullptr);
    EXPECT_FLOAT_EQ(lid->angle, 5.5f);
    EXPECT_EQ(lid->target.Get(), copy->FindChild("Cap")) << "inner reference follows the copy";
    EXPECT_EQ(lid->partner.Get(), scene->Find("Other")->GetComponent<Lid>()) << "outer reference kept";
    // One from the load and one from the copy, which wakes at once because it has no inactive
    // parent.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Jar.Awake"), 2);
}

} // namespace

namespace {
TEST_F(SceneLoadingTest, InstantiateUnderAnInactiveParentKeepsLocalValuesAndSleeps) {
    scenes().RegisterSceneSource("Jar", kJar);
    ASSERT_TRUE(scenes().LoadScene("Jar", LoadSceneMode::Additive));
    Scene* scene = scenes().GetSceneByName("Jar");
    Object* holder = scene->CreateObject("Holder");
    // Moved far away so that a copy that kept its world position would show a local x of -99
    // instead of 1.
    holder->GetTransform().SetLocalPosition({100, 0, 0});
    holder->SetActive(false);
    // Drops the hooks logged by the load, leaving just what the copy causes.
    calls.clear();
    Object* copy = Object::Instantiate(*scene->Find("Jar"), holder);
    EXPECT_EQ(copy->Parent(), holder);
    // The file gives two numbers for the position, so z reads as 0.
    EXPECT_EQ(copy->GetTransform().LocalPosition(), Vec3(1, 2, 0)) << "local values of the original";
    EXPECT_TRUE(calls.empty()) << "nothing wakes under an inactive parent";
    holder->SetActive(true);
    // Just the copy wakes here; the original did so during the load and is not under the holder.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Jar.Awake"), 1);
}
} // namespace
