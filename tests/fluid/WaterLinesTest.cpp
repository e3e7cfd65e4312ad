// Water streams that start when their trigger comes near, and the condition on how many flow.
#include "engine/render/SpriteRenderer.h"
#include "fluid/PhoneLevel_Water.h"
#include "fluid/WaterLine.h"
#include "tests/fluid/FluidWorldFixture.h"

using namespace rb;
using rb::testing::FluidWorldFixture;

namespace {

// The level sits on the phone and the streams are added as the phone's children, so moving the
// phone carries them along. A test adds its streams, takes a first step and then moves the one
// trigger they share.
class WaterLinesTest : public FluidWorldFixture {
protected:
    void SetUp() override {
        FluidWorldFixture::SetUp();
        trigger = scene->CreateObject("Trigger");
        // Far above the streams at y = 0, so none of them starts before a test moves the trigger.
        trigger->GetTransform().SetPosition({0, 1000, 0});
        phone = scene->CreateObject("Phone");
        level = phone->AddComponent<PhoneLevel_Water>();
        Object* front = scene->CreateObject("Front");
        level->frontWater = front->AddComponent<SpriteRenderer>();
    }
    WaterLine& AddStream(float x) {
        Object* o = phone->CreateChild("Stream");
        o->GetTransform().SetPosition({x, 0, 0});
        auto* line = o->AddComponent<WaterLine>();
        line->trigger = trigger;
        return *line;
    }
    void TriggerAt(Vec3 at) {
        trigger->GetTransform().SetPosition(at);
        runner.Step();
    }

    Object* trigger = nullptr;
    Object* phone = nullptr;
    PhoneLevel_Water* level = nullptr;
};

TEST_F(WaterLinesTest, AStreamStartsStrictlyInsideItsRadiusAndStretchesToFlow) {
    WaterLine& line = AddStream(0);
    runner.Step();
    TriggerAt({10, 0, 5}); // exactly the radius away in the view's plane
    EXPECT_FALSE(line.started);
    TriggerAt({9.9f, 0, 0});
    EXPECT_TRUE(line.started);
    // Long enough for the stretch to finish: y ends at 200 while x keeps its 1.
    runner.StepSeconds(1.1f);
    EXPECT_FLOAT_EQ(line.GetTransform().LocalScale().y, 200);
    EXPECT_FLOAT_EQ(line.GetTransform().LocalScale().x, 1);
}

TEST_F(WaterLinesTest, ThreeOfFourStreamsReachSeventyFivePercentAndDropThePhone) {
    level->completePercent = 75;
    // The streams stand 100 apart, so one trigger position reaches a single stream, and those
    // already started keep counting after the trigger leaves. Two of four give 50, and three give
    // 75, which meets completePercent exactly.
    for (float x : {0.f, 100.f, 200.f, 300.f})
        AddStream(x);
    runner.Step();
    TriggerAt({0, 0, 0});
    TriggerAt({100, 0, 0});
    EXPECT_EQ(level->StartedPercent(), 50);
    EXPECT_FALSE(level->IsCompleted());
    TriggerAt({200, 0, 0});
    runner.Step(); // the condition sees the stream in its frame or the next
    EXPECT_TRUE(level->IsCompleted());
    runner.StepSeconds(1.1f);
    EXPECT_NEAR(phone->GetTransform().Position().y, -1000, 1e-3f);
    EXPECT_EQ(level->frontWater->color.a, 0);
    // The drop has carried the streams away from the trigger; the level has to stay completed all
    // the same.
    EXPECT_TRUE(level->IsCompleted());
}

TEST_F(WaterLinesTest, WithoutStreamsNothingFlowsAndTheLevelWaits) {
    runner.Step(3);
    // With no streams the share would be 0 / 0; it has to come out as 0, so that an empty level
    // does not count as completed.
    EXPECT_EQ(level->StartedPercent(), 0);
    EXPECT_FALSE(level->IsCompleted());
}

} // namespace
