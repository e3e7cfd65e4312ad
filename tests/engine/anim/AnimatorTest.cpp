/*
 * Runs the Animator on a small scene and checks poses, events, state changes and the messages for
 * faulty clips. The fixture's SetUp registers the component types, the event methods and the clips
 * as JSON text; Load then builds the scene from JSON that refers to them by name, so that order
 * matters. Tests start a state and advance the runner by frames, after which they read the
 * animated objects, the calls recorded by GiftScreen and the captured log lines.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/RegisterAnimComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/log/Log.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

using namespace rb;

namespace {

// Receives the animation events and keeps them as text in order of arrival, so one comparison
// checks names, arguments, order and count.
class GiftScreen : public Component {
public:
    std::vector<std::string> calls;
    void OnOpaque() { calls.push_back("OnOpaque"); }
    // Tenths as a whole number keep float formatting out of the comparison: 0.5 is recorded as
    // "OnProgress 5".
    void OnProgress(float value) {
        calls.push_back("OnProgress " + std::to_string(static_cast<int>(value * 10)));
    }
    // Starts another state from inside an event, while the Animator is still handling the old one.
    void OnDone() {
        calls.push_back("OnDone");
        GetComponent<Animator>()->Play("idle");
    }
};

// Scale up over 1 s, the panel turns blue over 1 s and fades in by 0.5 s (the alpha track comes
// after the colour track, so its alpha wins), the badge appears at 0.5 s; events at 0, 0.5 and 1.
const char* kShow = R"({
  "tracks": [
    {"property": "scale", "keys": [[0, [0, 0, 1]], [1, [2, 2, 1]]]},
    {"path": "Panel", "property": "color", "keys": [[0, [1, 0, 0]], [1, [0, 0, 1, 0.5]]]},
    {"path": "Panel", "property": "alpha", "keys": [[0, 0], [0.5, 1]]},
    {"path": "Badge", "property": "active", "keys": [[0, false], [0.5, true]]},
    {"path": "Panel", "property": "position", "interpolation": "smooth", "keys": [[0, [0, 0, 0]], [1, [0, 10, 0]]]}
  ],
  "events": [{"time": 1, "method": "OnDone"}, {"time": 0, "method": "OnOpaque"},
             {"time": 0.5, "method": "OnProgress", "argument": 0.5}]
})";
// Turns 90 degrees in each loop of 0.5 s, with one event in the middle of the loop.
const char* kSpin = R"({"length": 0.5, "loop": true,
  "tracks": [{"property": "rotation", "keys": [[0, [0, 0, 0]], [0.5, [0, 0, 90]]]}],
  "events": [{"time": 0.25, "method": "OnOpaque"}]})";
// A single key at time 0 gives a clip with a pose but no duration.
const char* kIdle = R"({"tracks": [{"property": "position", "keys": [[0, [5, 5, 0]]]}]})";

// No default state is set, so nothing plays after loading. Some tests edit this text by searching
// for "states" and for the idle entry, so the spelling and spacing of those parts must stay as
// they are.
const char* kScene = R"({"objects": [
  {"name": "Gift", "components": [
     {"type": "Animator", "states": [{"name": "show", "clip": "test/show"}, {"name": "spin", "clip": "test/spin"},
                                     {"name": "idle", "clip": "test/idle"}]},
     {"type": "GiftScreen"}],
   "children": [{"name": "Panel", "components": [{"type": "SpriteRenderer"}]},
                {"name": "Badge", "active": false}]}]})";

// GoogleTest builds a new fixture for each test, so the runner, the recorded lines and the object
// pointers start afresh every time.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterRenderComponents();
        RegisterAnimComponents();
        ComponentRegistry::Instance()
            .Add<GiftScreen>("GiftScreen")
            .Method("OnOpaque", &GiftScreen::OnOpaque)
            .Method("OnProgress", &GiftScreen::OnProgress)
            .Method("OnDone", &GiftScreen::OnDone);
        AnimationClip::RegisterSource("test/show", kShow);
        AnimationClip::RegisterSource("test/spin", kSpin);
        AnimationClip::RegisterSource("test/idle", kIdle);
        // Keeps warnings and errors and drops Info lines. The lambda holds this fixture's address,
        // which is why TearDown must put the old sink back before the fixture is destroyed.
        previousSink = Log::SetSink([this](LogLevel level, std::string_view line) {
            if (level != LogLevel::Info) logged.emplace_back(line);
        });
    }
    void TearDown() override { Log::SetSink(previousSink); }

    // Has to run before gift, animator, screen, Child or PanelColor are used. It returns void
    // because ASSERT_TRUE leaves the function with a bare return.
    void Load(const char* json = kScene) {
        scenes().RegisterSceneSource("Gift", json);
        ASSERT_TRUE(scenes().LoadScene("Gift", LoadSceneMode::Additive));
        gift = scenes().GetSceneByName("Gift")->Find("Gift");
        animator = gift->GetComponent<Animator>();
        screen = gift->GetComponent<GiftScreen>();
    }
    SceneManager& scenes() { return Engine::Instance().Scenes(); }
    Object* Child(const char* name) { return gift->FindChild(name); }
    Color PanelColor() { return Child("Panel")->GetComponent<SpriteRenderer>()->color; }

    // As a member it exists before SetUp registers anything and outlives TearDown.
    HeadlessRunner runner;
    Object* gift = nullptr;
    Animator* animator = nullptr;
    GiftScreen* screen = nullptr;
    std::vector<std::string> logged;
    Log::Sink previousSink;
};

TEST_F(AnimatorTest, PlaysAStateFromItsStartAndHoldsTheLastPose) {
    Load();
    EXPECT_FALSE(animator->IsPlaying()); // no default state
    animator->Play("show");
    EXPECT_EQ(gift->GetTransform().LocalScale(), Vec3(0, 0, 1)); // the first pose at once
    EXPECT_TRUE(animator->IsPlaying());
    runner.Step(15); // 0.25 s
    // A quarter of the way from 0 to 2 is 0.5. Red has fallen from 1 to 0.75, and alpha, which
    // needs only 0.5 s, is half done.
    EXPECT_NEAR(gift->GetTransform().LocalScale().x, 0.5f, 1e-4f);
    EXPECT_NEAR(PanelColor().r, 0.75f, 1e-4f);
    EXPECT_NEAR(PanelColor().a, 0.5f, 1e-4f);
    EXPECT_FALSE(Child("Badge")->IsActiveSelf());
    runner.Step(15); // 0.5 s
    EXPECT_TRUE(Child("Badge")->IsActiveSelf());
    // Smooth easing is symmetrical, so it passes the middle value of 5 at half time just as a
    // straight line would.
    EXPECT_NEAR(Child("Panel")->GetTransform().LocalPosition().y, 5, 1e-3f);
    runner.Step(31); // sixty frames of 1/60 s add up to a hair under 1 s: one more reaches the end
    // The clip lists the event at 1 s first, yet they arrive in order of time and once each.
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"OnOpaque", "OnProgress 5", "OnDone"}));
}

TEST_F(AnimatorTest, EndPoseAndTrackOrder) {
    Load();
    animator->PlayAtEnd("show");
    EXPECT_FALSE(animator->IsPlaying());
    EXPECT_EQ(gift->GetTransform().LocalScale(), Vec3(2, 2, 1));
    EXPECT_TRUE(Child("Badge")->IsActiveSelf());
    // The last colour key carries alpha 0.5, but the alpha track is applied later and still holds
    // its final 1.
    EXPECT_EQ(PanelColor(), Color(0, 0, 1, 1));
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 1);
    runner.Step(5);
    EXPECT_TRUE(screen->calls.empty()); // jumping to the end passes no event
    EXPECT_EQ(animator->CurrentState(), "show");
}

TEST_F(AnimatorTest, AnEventThatPlaysAnotherStateEndsTheOldOne) {
    Load();
    animator->Play("show");
    // At 1 s OnDone plays idle, and the remaining time must not bring show back.
    runner.StepSeconds(1.1f);
    EXPECT_EQ(animator->CurrentState(), "idle");
    EXPECT_EQ(gift->GetTransform().LocalPosition(), Vec3(5, 5, 0));
    EXPECT_FALSE(animator->IsPlaying()); // idle is a single key: over as soon as it starts
}

TEST_F(AnimatorTest, LoopingStatesRepeatTheirEventsEveryLoop) {
    Load();
    animator->Play("spin");

    runner.Step(15); // 0.25 s
    // Half of the 0.5 s loop has passed, so the turn stands at half of 90 degrees.
    EXPECT_NEAR(gift->GetTransform().LocalEulerAngles().z, 45, 1e-2f);
    // 15 + 61 = 76 frames are about 1.27 s, which passes the event at 0.25, 0.75 and 1.25 s.
    runner.Step(61); // past 1.25 s: the event of each of three loops
    EXPECT_EQ(screen->calls.size(), 3u);
    // The value counts finished loops instead of wrapping at 1: 76 frames make about 2.53.
    EXPECT_NEAR(animator->NormalizedTime(), 76 / 60.0f / 0.5f, 1e-3f);
    EXPECT_TRUE(animator->IsPlaying());
    // Disabling holds the pose and stops the clock.
    animator->SetEnabled(false);
    runner.Step(10);
    EXPECT_NEAR(animator->NormalizedTime(), 76 / 60.0f / 0.5f, 1e-3f);
}

TEST_F(AnimatorTest, EnablingPlaysTheDefaultStateFromItsStart) {
    std::string json = kScene;
    // Replaces the eight characters of "states", quotes included, with a defaultState entry
    // followed by the same key.
    json.replace(json.find("\"states\""), 8, R"("defaultState": "show", "states")");
    Load(json.c_str());
    EXPECT_EQ(animator->CurrentState(), "show");
    runner.Step(30);
    // Half a second in, the scale has left its first pose. Switching off and on must bring back
    // that pose and time 0 at once, with no frame in between.
    gift->SetActive(false);
    gift->SetActive(true);
    EXPECT_EQ(gift->GetTransform().LocalScale(), Vec3(0, 0, 1));
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0);
}

TEST_F(AnimatorTest, UnknownStatesAndUnheardEventsAreReportedNotFatal) {
    AnimationClip::RegisterSource("test/lonely", R"({"events": [{"time": 0, "method": "Nobody"}]})");
    std::string json = kScene;
    // A replaced length of 0 makes this a pure insertion, which puts the extra state in front of
    // idle.
    json.replace(json.find("{\"name\": \"idle\""), 0, R"({"name": "lonely", "clip": "test/lonely"}, )");
    Load(json.c_str());
    animator->Play("missing");
    // An unknown name is logged and leaves the current state empty.
    EXPECT_EQ(animator->CurrentState(), "");
    animator->Play("lonely");
    runner.Step();
    // Asserted rather than expected, because the lines below index into the list. The exact count
    // also shows that each problem is reported once.
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_NE(logged[0].find("/Gift: Animator has no state \"missing\""), std::string::npos) << logged[0];
    EXPECT_NE(logged[1].find("animation event Nobody has no receiver"), std::string::npos) << logged[1];
}

TEST(AnimationClip, RefusalsNameThePlaceOfTheFault) {
    // Each message is only a part of the full error and leads from the outer place to the inner
    // one, such as tracks[0], then keys[0], then what was expected there.
    struct Case {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"tracks": [{"property": "size", "keys": [[0, 1]]}]})", "tracks[0]: property: expected position"},
        {R"({"tracks": [{"property": "scale", "keys": [[0, [1, 1]]]}]})",
         "tracks[0]: keys[0]: expected [x, y, z]"},
        {R"({"tracks": [{"property": "alpha", "keys": [[1, 0], [0.5, 1]]}]})",
         "keys[1]: key times must increase"},
        {R"({"tracks": [{"property": "active", "interpolation": "smooth", "keys": [[0, true]]}]})",
         "interpolation: expected constant"},
        {R"({"tracks": [{"property": "active", "keys": [[0, 1]]}]})", "expected true or false"},
        {R"({"loop": true})", "a looping clip needs a length above 0"},
        {R"({"events": [{"time": -1, "method": "A"}]})", "events[0]: time: expected a time of 0 or more"},
        {R"({"events": [{"time": 0, "method": "A", "argument": [1]}]})", "argument: expected a bool, number"},
        {R"({"track": []})", "unknown key \"track\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // A new clip and error text per case keep one refusal from colouring the next.
        AnimationClip clip;
        std::string error;
        EXPECT_FALSE(AnimationClip::Parse(c.json, clip, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST_F(AnimatorTest, ASceneWithABadClipIsRefusedWithTheClipFileNamed) {
    AnimationClip::RegisterSource("test/bad", R"({"tracks": [{"property": "scale"}]})");
    std::vector<std::string> errors;
    // Takes the place of the fixture's sink and keeps errors only; TearDown still restores the
    // sink that was there before SetUp.
    Log::SetSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    scenes().RegisterSceneSource("Bad", R"({"objects": [{"name": "A", "components": [
        {"type": "Animator", "states": [{"name": "x", "clip": "test/bad"}, {"name": "y", "clip": "no/such"}]}]}]})");
    EXPECT_FALSE(scenes().LoadScene("Bad", LoadSceneMode::Additive));
    // Both faulty clips must be reported by a single load, so reading goes on after the first one.
    ASSERT_GE(errors.size(), 2u);
    // The message leads from the object through the component and state to the clip, which is
    // named by its file path even though its text was registered in memory.
    EXPECT_NE(errors[0].find("/A: Animator.states[0]: clips/test/bad.json: tracks[0]: keys: expected"),
              std::string::npos)
        << errors[0];
    EXPECT_NE(errors[1].find("clips/no/such.json"), std::string::npos) << errors[1];
}

} // namespace
