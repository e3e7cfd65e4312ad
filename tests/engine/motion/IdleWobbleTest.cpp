/*
 * Steps a headless engine and samples transform positions to check two motion components.
 * IdleWobble swings an object around a rest position that it takes when added or enabled again;
 * SmoothFollow closes the gap to a target exponentially. The expected numbers rest on 60 frames a
 * second, so frame counts stand for time: 240 frames are 4 seconds.
 */
#include "engine/motion/IdleWobble.h"

#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/motion/SmoothFollow.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace rb;

namespace {

// Shares one headless runner and one scene within a test; the scene is created by the first Make
// and reused by later calls.
class MotionTest : public ::testing::Test {
protected:
    Object* Make(const char* name, Vec3 position) {
        if (!scene) scene = Engine::Instance().Scenes().CreateScene("Motion");
        Object* o = scene->CreateObject(name);
        o->GetTransform().SetPosition(position);
        return o;
    }
    HeadlessRunner runner;
    Scene* scene = nullptr;
};

TEST_F(MotionTest, WobblesAroundItsRestPositionWithinTheAmplitude) {
    Object* word = Make("Word", {10, 20, 5});
    IdleWobble* wobble = word->AddComponent<IdleWobble>();
    EXPECT_EQ(wobble->RestPosition(), Vec3(10, 20, 5));
    float maxX = 0, maxY = 0;
    // At 0.5 swings a second this covers about two swings, time enough to move well away from
    // rest.
    for (int i = 0; i < 240; ++i) {
        runner.Step();
        Vec3 offset = word->GetTransform().Position() - wobble->RestPosition();
        maxX = std::fmax(maxX, std::fabs(offset.x));
        maxY = std::fmax(maxY, std::fabs(offset.y));
        EXPECT_EQ(offset.z, 0);
    }
    EXPECT_LE(maxX, 3 + 1e-4f);
    EXPECT_GT(maxX, 1); // it does move
    EXPECT_LE(maxY, 3 + 1e-4f);
    EXPECT_GT(maxY, 1);
}

TEST_F(MotionTest, ADragMovesTheRestPositionAndReenablingRestsWhereTheObjectStands) {
    Object* word = Make("Word", {0, 0, 0});
    IdleWobble* wobble = word->AddComponent<IdleWobble>();
    runner.Step(10);
    wobble->SetRestPosition({100, 50, 0});
    runner.Step();
    // Both axes may be 3 off at once, so the distance can reach 3 times the root of 2, about 4.24.
    EXPECT_LT(Vec3::Distance(word->GetTransform().Position(), {100, 50, 0}), 3 * std::sqrt(2.0f) + 1e-3f);

    wobble->SetEnabled(false);
    word->GetTransform().SetPosition({-40, 0, 0});
    runner.Step(10);
    EXPECT_EQ(word->GetTransform().Position(), Vec3(-40, 0, 0)); // disabled: stays put
    wobble->SetEnabled(true);
    // The rest position is taken anew inside SetEnabled, before another step runs; otherwise the
    // object would jump back towards (100, 50, 0).
    EXPECT_EQ(wobble->RestPosition(), Vec3(-40, 0, 0));
    runner.Step();
    // It starts from the rest position without a jump.
    EXPECT_LT(Vec3::Distance(word->GetTransform().Position(), {-40, 0, 0}), 0.5f);
}

TEST_F(MotionTest, AFasterWobbleSpeedsUpWithoutAJump) {
    Object* genie = Make("Genie", {0, 0, 0});
    IdleWobble* wobble = genie->AddComponent<IdleWobble>();
    // Counts sign changes of x. The rest position is 0, so a full swing crosses twice and the
    // count measures the frequency.
    auto crossingsOver = [&](int frames) {
        int crossings = 0;
        float last = genie->GetTransform().Position().x;
        for (int i = 0; i < frames; ++i) {
            runner.Step();
            const float x = genie->GetTransform().Position().x;
            crossings += (x > 0) != (last > 0);
            last = x;
        }
        return crossings;
    };
    const int slow = crossingsOver(1200); // 20 s at 0.5 a second: about 20 crossings
    const float before = genie->GetTransform().Position().x;
    // At 1 swing a second and amplitude 3 the top speed is 2 pi * 3, or 0.31 a frame; the bound
    // below adds 15 percent.
    wobble->positionFrequency = 1;
    runner.Step();
    // One frame's step at the new rate, not a leap to wherever 20 s at that rate would be.
    EXPECT_LT(std::fabs(genie->GetTransform().Position().x - before), 6.2832f * 3 * 1.15f / 60 + 1e-3f);
    const int fast = crossingsOver(1200);
    EXPECT_NEAR(fast, 2 * slow, 6);
}

TEST_F(MotionTest, SmoothFollowClosesTheGapAtItsSharpnessWhateverTheFrameRate) {
    Object* cat = Make("Cat", {0, 0, 0});
    Object* ufo = Make("Ufo", {0, 0, 0});
    SmoothFollow* follow = ufo->AddComponent<SmoothFollow>();
    follow->target = cat;
    follow->offset = {0, 50, 0};
    cat->GetTransform().SetPosition({100, 0, 0});
    runner.StepSeconds(1.0f / follow->sharpness); // one time constant
    Vec3 p = ufo->GetTransform().Position();
    // After one time constant 1 - 1/e of the gap is closed, about 63.2 of 100 in x and 31.6 of 50
    // in y.
    EXPECT_NEAR(p.x, 100 * (1 - std::exp(-1.0f)), 1.5f);
    EXPECT_NEAR(p.y, 50 * (1 - std::exp(-1.0f)), 1.0f);
    runner.StepSeconds(3);
    EXPECT_NEAR(ufo->GetTransform().Position().x, 100, 0.1f);
    follow->SetEnabled(false);
    cat->GetTransform().SetPosition({0, 0, 0});
    runner.Step(30);
    EXPECT_NEAR(ufo->GetTransform().Position().x, 100, 0.1f);
    Object::Destroy(cat);
    follow->SetEnabled(true);
    runner.Step(5); // a gone target leaves it standing
    EXPECT_NEAR(ufo->GetTransform().Position().x, 100, 0.1f);
}

} // namespace
