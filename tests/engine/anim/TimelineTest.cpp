/*
 * Runs Timeline components in a headless engine and checks which local time their clips receive.
 * The fixture registers a test clip kind that scales its target by local time, so the balloon's
 * scale tells where the clip stood when last processed. Each test loads a scene called Story, with
 * the timeline on one object and the target on another, and then moves time by stepping frames or
 * by SetTime and Evaluate. Registration has to come before loading, because the scene names its
 * components and clips by kind. Error lines are collected from the log so that refused clips can
 * be checked by message.
 */
#include "engine/anim/Timeline.h"

#include "engine/anim/RegisterAnimComponents.h"
#include "engine/anim/TimelineClipKinds.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace rb;

namespace {

// A clip that scales its target by its local time, like a balloon popping in.
class Grow : public Component {};

// Holds the values read from the scene, which CreatePlayable copies into a Playable that does the
// work for each frame.
class GrowClip : public TimelineClipAsset {
public:
    Handle<Grow> target;
    float rate = 1;

    class Playable : public TimelinePlayable {
    public:
        Playable(Handle<Grow> target, float rate) : target(target), rate(rate) {}
        // With rate 0.5, a local time of 1.5 s gives a scale of 0.75 on all axes. The frame is
        // counted even if the target no longer resolves.
        void ProcessFrame(float localTime) override {
            ++frames;
            if (Grow* g = target.Get()) g->GetTransform().SetLocalScale(Vec3::One() * (localTime * rate));
        }
        // One count for all instances, so a test needs no pointer to the playable. It outlives
        // each test, which is why SetUp sets it back to 0.
        static inline int frames = 0;

    private:
        Handle<Grow> target;
        float rate;
    };
    std::unique_ptr<TimelinePlayable> CreatePlayable(Object&) const override {
        return std::make_unique<Playable>(target, rate);
    }
};

class TimelineTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAnimComponents();
        ComponentRegistry::Instance().Add<Grow>("Grow");
        TimelineClipKinds::Instance()
            .Add<GrowClip>("GrowClip")
            .Field("target", &GrowClip::target)
            .Field("rate", &GrowClip::rate);
        GrowClip::Playable::frames = 0;
        // The sink captures this fixture, so TearDown must put the previous one back before the
        // fixture is destroyed.
        previousSink = Log::SetSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) errors.emplace_back(line);
        });
    }
    void TearDown() override { Log::SetSink(previousSink); }

    // The argument is pasted into the Timeline component as raw JSON members, so it must not end
    // in a comma. The director comes before the balloon, which makes a clip's target path point to
    // an object further on in the scene.
    bool Load(const std::string& timelineFields) {
        scenes().RegisterSceneSource("Story", R"({"objects": [
          {"name": "Director", "components": [{"type": "Timeline", )" +
                                                  timelineFields + R"(}]},
          {"name": "Balloon", "components": [{"type": "Grow"}]}]})");
        return scenes().LoadScene("Story", LoadSceneMode::Additive);
    }
    SceneManager& scenes() { return Engine::Instance().Scenes(); }
    // Needs a loaded Story scene, as the scene pointer is used without a check.
    Object* Find(const char* path) { return scenes().GetSceneByName("Story")->Find(path); }
    float BalloonScale() { return Find("Balloon")->GetTransform().LocalScale().x; }

    HeadlessRunner runner;
    std::vector<std::string> errors;
    Log::Sink previousSink;
};

// The clip covers 1 s to 3 s of the timeline, and its scale grows from 0 to 2 * 0.5 = 1.
constexpr const char* kOneClip =
    R"("clips": [{"kind": "GrowClip", "start": 1, "duration": 2, "target": "Balloon", "rate": 0.5}])";

TEST_F(TimelineTest, ClipsGetTheirLocalTimeWhileThePlayHeadIsInside) {
    ASSERT_TRUE(Load(kOneClip));
    Timeline* timeline = Find("Director")->GetComponent<Timeline>();
    EXPECT_FLOAT_EQ(timeline->Duration(), 3);
    runner.StepSeconds(0.9f);
    EXPECT_EQ(GrowClip::Playable::frames, 0); // not yet started
    runner.StepSeconds(1.1f);                 // about 2 s in
    // 2 s on the timeline is 1 s into the clip, and 1 * 0.5 = 0.5. The tolerance leaves room for
    // time that advances in whole frames.
    EXPECT_NEAR(BalloonScale(), 0.5f, 0.02f);
    runner.StepSeconds(2);
    // Held on the last frame: local time 2.
    EXPECT_FALSE(timeline->IsPlaying());
    EXPECT_FLOAT_EQ(timeline->Time(), 3);
    EXPECT_FLOAT_EQ(BalloonScale(), 1);
}

TEST_F(TimelineTest, ScrubbingShowsTheSamePictureAsPlaying) {
    ASSERT_TRUE(Load(std::string(kOneClip) + R"(, "playOnAwake": false)"));
    Timeline* timeline = Find("Director")->GetComponent<Timeline>();
    runner.Step(10);
    EXPECT_EQ(GrowClip::Playable::frames, 0);
    // 2.5 - 1 = 1.5 s into the clip, times 0.5, gives 0.75. Going back to 1.5 below gives 0.5 *
    // 0.5 = 0.25, whatever was shown before.
    timeline->SetTime(2.5f);
    timeline->Evaluate();
    EXPECT_FLOAT_EQ(BalloonScale(), 0.75f);
    timeline->SetTime(1.5f);
    timeline->Evaluate();
    EXPECT_FLOAT_EQ(BalloonScale(), 0.25f);
    // A time past the end is clamped to the duration of 3 s.
    timeline->SetTime(10);
    EXPECT_FLOAT_EQ(timeline->Time(), 3);
}

TEST_F(TimelineTest, LoopingAndCopiesOfTheTimeline) {
    ASSERT_TRUE(Load(std::string(kOneClip) + R"(, "wrapMode": "Loop")"));
    runner.StepSeconds(3.5f);
    EXPECT_TRUE(Find("Director")->GetComponent<Timeline>()->IsPlaying());
    // 3.5 s wraps round the 3 s duration to 0.5 s.
    EXPECT_NEAR(Find("Director")->GetComponent<Timeline>()->Time(), 0.5f, 0.02f);

    // A copy of the director and the balloon together plays its own balloon.
    Object* group = scenes().GetSceneByName("Story")->CreateObject("Group");
    // Fetched before the move under Group, so the pointer stays usable whatever the balloon's path
    // becomes.
    Object* balloon = Find("Balloon");
    Find("Director")->SetParent(group);
    balloon->SetParent(group);
    Object* copy = Object::Instantiate(*group, nullptr);
    Timeline* copied = copy->FindChild("Director")->GetComponent<Timeline>();
    // 0.5 s into the clip gives 0.25. If the copied clip still pointed at the original balloon,
    // that one would show 0.25 instead of the copy's.
    copied->SetTime(1.5f);
    copied->Evaluate();
    EXPECT_FLOAT_EQ(copy->FindChild("Balloon")->GetTransform().LocalScale().x, 0.25f);
    EXPECT_NE(balloon->GetTransform().LocalScale().x, 0.25f);
}

TEST_F(TimelineTest, BadClipsAreRefusedWithTheirPlace) {
    EXPECT_FALSE(Load(R"("clips": [{"kind": "Nope"}])"));
    EXPECT_FALSE(Load(R"("clips": [{"kind": "GrowClip", "duration": 0}])"));
    EXPECT_FALSE(Load(R"("clips": [{"kind": "GrowClip", "colour": 1}])"));
    EXPECT_FALSE(Load(R"("clips": [{"kind": "GrowClip", "target": "Nobody"}])"));
    // One error for each refused load, so the indexes below follow the order of the loads above.
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_NE(errors[0].find("Timeline.clips[0]: unknown timeline clip kind \"Nope\""), std::string::npos)
        << errors[0];
    EXPECT_NE(errors[1].find("lasts more than 0 seconds"), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("Timeline.clips[0]: GrowClip.colour: unknown field"), std::string::npos)
        << errors[2];
    EXPECT_NE(errors[3].find("GrowClip.target: no object at \"Nobody\""), std::string::npos) << errors[3];
}

} // namespace
