/*
 * Runs particle systems frame by frame without a window and compares particle counts and play
 * state with values worked out by hand. MakeBurst makes that possible with a single burst at time
 * 0, a fixed lifetime and a fixed seed; tests then call Play, step the runner and look. Two states
 * are kept apart throughout: emitting ends with Stop or with the cycle, while playing lasts as
 * long as particles live in the system or, by default, in its children.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

using namespace rb;

namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    HeadlessRunner runner;
    // Members are initialised in the order they are declared, so the runner exists before the
    // scene is created.
    Scene* scene = Engine::Instance().Scenes().CreateScene("Particles");

    ParticleSystem* MakeBurst(Object* parent, int count, float lifetime, float duration = 0.1f) {
        // Configured while inactive, as a scene file's fields are set before Awake.
        Object* o = parent ? parent->CreateChild("P") : scene->CreateObject("P");
        o->SetActive(false);
        auto* p = o->AddComponent<ParticleSystem>();
        // Activation at the end must not start the system, since the tests choose the moment
        // themselves.
        p->playOnAwake = false;
        p->duration = duration;
        p->bursts = {{0, count}};
        // Equal ends of the range leave no chance in the lifetime, so the time of death is known.
        p->startLifetime = {lifetime, lifetime};
        p->randomSeed = 7;
        o->SetActive(true);
        return p;
    }
};

TEST_F(ParticleSystemTest, StaysPlayingAfterStopUntilTheLastParticleDies) {
    ParticleSystem* p = MakeBurst(nullptr, 20, 0.5f);
    EXPECT_FALSE(p->IsPlaying());
    p->Play();
    EXPECT_TRUE(p->IsPlaying());
    runner.Step();
    EXPECT_EQ(p->ParticleCount(), 20);
    p->Stop();
    EXPECT_FALSE(p->IsEmitting());
    EXPECT_TRUE(p->IsPlaying()); // its particles are still alive
    runner.StepSeconds(0.3f);
    EXPECT_TRUE(p->IsPlaying());
    // The two waits add up to 0.6 s, past the 0.5 s lifetime; after the first one the particles
    // still had time left.
    runner.StepSeconds(0.3f);
    EXPECT_EQ(p->ParticleCount(), 0);
    EXPECT_FALSE(p->IsPlaying());
}

TEST_F(ParticleSystemTest, NonLoopingEmissionEndsWithItsCycleAndLoopingRepeatsBursts) {
    ParticleSystem* once = MakeBurst(nullptr, 5, 2.0f, 0.25f);
    ParticleSystem* loop = MakeBurst(nullptr, 5, 2.0f, 0.25f);
    loop->looping = true;
    once->Play();
    loop->Play();
    runner.StepSeconds(0.6f); // about two and a half cycles
    EXPECT_FALSE(once->IsEmitting());
    EXPECT_TRUE(once->IsPlaying());
    EXPECT_EQ(once->ParticleCount(), 5);
    EXPECT_TRUE(loop->IsEmitting());
    // Bursts fall at 0, 0.25 and 0.5 s, which is 3 x 5 particles, and with a lifetime of 2 s none
    // has died yet.
    EXPECT_EQ(loop->ParticleCount(), 15);
}

TEST_F(ParticleSystemTest, PlayStopAndPlayingReachChildrenAtAnyDepth) {
    ParticleSystem* root = MakeBurst(nullptr, 1, 0.1f);
    ParticleSystem* child = MakeBurst(&root->GetObject(), 1, 0.1f);
    ParticleSystem* grandchild = MakeBurst(&child->GetObject(), 3, 1.0f);
    root->Play();
    EXPECT_TRUE(grandchild->IsEmitting());
    // Half a second outlasts the 0.1 s particles of root and child but not the grandchild's, which
    // live for 1 s.
    runner.StepSeconds(0.5f);
    EXPECT_EQ(root->ParticleCount(), 0);
    // Passing false asks about this system alone; the default includes its descendants.
    EXPECT_FALSE(root->IsPlaying(false));
    EXPECT_TRUE(root->IsPlaying()); // the grandchild's particles live on
    root->Play(false);
    EXPECT_TRUE(root->IsEmitting());
    EXPECT_FALSE(child->IsEmitting());
    root->Stop();
    // Stop leaves living particles alone, so Clear has to remove them, the grandchild's included,
    // before the tree counts as finished.
    root->Clear();
    EXPECT_FALSE(root->IsPlaying());
}

TEST_F(ParticleSystemTest, CapsAtMaxParticlesAndFreezesWhileInactive) {
    ParticleSystem* p = MakeBurst(nullptr, 50, 1.0f);
    p->maxParticles = 8;
    p->Play();
    runner.Step();
    EXPECT_EQ(p->ParticleCount(), 8);
    p->GetObject().SetActive(false);
    // Twice the lifetime: all eight would be dead if time ran for an inactive system.
    runner.StepSeconds(2);
    EXPECT_EQ(p->ParticleCount(), 8); // no simulation while inactive
    EXPECT_TRUE(p->IsPlaying());
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsOnEveryActivationAndScaleGrowsTheSpread) {
    Object* holder = scene->CreateObject("Holder");
    holder->SetActive(false);
    auto* p = holder->AddComponent<ParticleSystem>();
    p->bursts = {{0, 10}};
    p->startSpeed = {100, 100};
    p->randomSeed = 3;
    // playOnAwake keeps its default here, yet adding the component to an inactive object must not
    // start it.
    EXPECT_FALSE(p->IsPlaying());
    holder->GetTransform().SetLocalScale({100, 100, 100});
    holder->SetActive(true);
    EXPECT_TRUE(p->IsPlaying());
    runner.StepSeconds(0.5f);
    // 100 units/s scaled by 100 for about half a second.
    EXPECT_GT(p->GetBounds().Size().x + p->GetBounds().Size().y, 3000);
}

} // namespace
