/*
 * Drives the effects service, which hands out particle effects from fixed pools, one pool per
 * kind. Playing takes an idle instance, activates it and may place, tint, follow or move it;
 * stopping ends its emission, and a later frame returns it to the pool once it no longer plays.
 * Most tests use a small scene written as text, so they know how many instances a kind has and
 * what they are called. The last one loads the real effects prefab and plays each kind once.
 */
#include "core/EffectsManager.h"

#include "core/CoreComponents.h"
#include "core/EffectColor.h"
#include "core/PlayEffect.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

using namespace rb;

namespace {

// A service with three confetti instances and two tintable explosions, built as a scene file.
constexpr const char* kScene = R"({"objects": [
  {"name": "Effects", "components": [{"type": "EffectsManager"}], "children": [
    {"name": "confeti", "children": [
      {"name": "c0", "components": [{"type": "ParticleSystem", "bursts": [{"time": 0, "count": 5}], "startLifetime": [0.5, 0.5]}]},
      {"name": "c1", "components": [{"type": "ParticleSystem", "bursts": [{"time": 0, "count": 5}], "startLifetime": [0.5, 0.5]}]},
      {"name": "not an effect"},
      {"name": "c2", "components": [{"type": "ParticleSystem", "bursts": [{"time": 0, "count": 5}], "startLifetime": [0.5, 0.5]}]}
    ]},
    {"name": "explosion", "children": [
      {"name": "e0", "components": [{"type": "ParticleSystem", "bursts": [{"time": 0, "count": 3}]}, {"type": "EffectColor"}],
       "children": [
         {"name": "sparks", "components": [{"type": "ParticleSystem"}, {"type": "EffectColor"}]},
         {"name": "smoke", "components": [{"type": "ParticleSystem"}]}
       ]}
    ]}
  ]},
  {"name": "Target", "position": [50, 60, 0]}
]})";

class EffectsManagerTest : public ::testing::Test {
protected:
    // The component types are registered first because the scene text names them by string. The
    // runner is a member and so already exists when this runs, and the service can be looked up
    // only after the scene that holds it has been loaded.
    void SetUp() override {
        RegisterRenderComponents();
        RegisterCoreComponents();
        auto& scenes = Engine::Instance().Scenes();
        scenes.RegisterSceneSource("Main", kScene);
        ASSERT_TRUE(scenes.LoadScene("Main", LoadSceneMode::Single));
        effects = EffectsManager::Instance();
        ASSERT_TRUE(effects);
    }
    Object* Find(const char* path) { return Engine::Instance().Scenes().GetSceneByName("Main")->Find(path); }

    HeadlessRunner runner;
    EffectsManager* effects = nullptr;
};

// A pool counts the direct children that have a particle system. The confetti node has four
// children but a pool of 3, and the systems nested under e0 do not add to the explosion pool. The
// child without a system is switched off all the same.
TEST_F(EffectsManagerTest, PoolsAreTheAuthoredInstancesAllIdleAtStart) {
    EXPECT_EQ(effects->PoolSize(FXType::Confeti), 3);
    EXPECT_EQ(effects->PoolSize(FXType::Explosion), 1);
    EXPECT_EQ(effects->PoolSize(FXType::Clean), 0); // no node for it
    for (const char* path : {"Effects/confeti/c0", "Effects/confeti/not an effect", "Effects/explosion/e0"})
        EXPECT_FALSE(Find(path)->IsActiveSelf()) << path;
    EXPECT_FALSE(Find("Effects/confeti/c0")->GetComponent<ParticleSystem>()->IsPlaying());
}

TEST_F(EffectsManagerTest, TextPoolsAreEmptySoATextFlightShowsNothing) {
    for (int kind = 0; kind < EffectsManager::kKindCount; ++kind) {
        EXPECT_EQ(effects->GetUnusedText(static_cast<FXType>(kind)), nullptr);
        effects->PlayTextEffect(static_cast<FXType>(kind), {0, 0, 0}, {0, 100, 0}, "+1", Color::White(),
                                0.5f);
    }
    EXPECT_EQ(effects->GetUnusedText(FXType::Num), nullptr);
    // With no text object to move, the calls must not start a tween either.
    EXPECT_EQ(Tweens::Instance().RunningCount(), 0);
}

// A running effect is not taken over when the pool is used up: the fourth request returns null,
// and the second instance keeps its place and stays active. Kinds outside the range, and a kind
// without a node, give null as well, so callers have to check the result.
TEST_F(EffectsManagerTest, AFourthBurstOfAThreeInstanceKindPlaysNothing) {
    ParticleSystem* a = effects->PlayEffect({1, 2, 0}, FXType::Confeti);
    ParticleSystem* b = effects->PlayEffect({3, 4, 0}, FXType::Confeti);
    ParticleSystem* c = effects->PlayEffect({5, 6, 0}, FXType::Confeti);
    ASSERT_TRUE(a && b && c);
    EXPECT_TRUE(a != b && b != c && a != c);
    EXPECT_EQ(effects->PlayEffect({7, 8, 0}, FXType::Confeti), nullptr);
    EXPECT_EQ(b->GetTransform().Position(), Vec3(3, 4, 0));
    EXPECT_TRUE(b->GetObject().IsActiveSelf());
    EXPECT_EQ(effects->PlayEffect(FXType::Num), nullptr);
    EXPECT_EQ(effects->PlayEffect({0, 0, 0}, static_cast<FXType>(-1)), nullptr);
    EXPECT_EQ(effects->PlayEffect(FXType::Clean), nullptr);
}

// The call without a position leaves the instance where the scene put it. Instances are handed out
// in child order, so the first is c0 on the left and the second c1 on the right.
TEST_F(EffectsManagerTest, TheWinConfettiTakesTwoInstancesWhereTheyStand) {
    Find("Effects/confeti/c0")->GetTransform().SetLocalPosition({-100, 0, 0});
    Find("Effects/confeti/c1")->GetTransform().SetLocalPosition({100, 0, 0});
    ParticleSystem* left = effects->PlayEffect(FXType::Confeti);
    ParticleSystem* right = effects->PlayEffect(FXType::Confeti);
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->GetTransform().LocalPosition(), Vec3(-100, 0, 0));
    EXPECT_EQ(right->GetTransform().LocalPosition(), Vec3(100, 0, 0));
}

TEST_F(EffectsManagerTest, FinishedEffectsAreRecycledTheFirstFrameTheyNoLongerPlay) {
    ParticleSystem* burst = effects->PlayEffect({0, 0, 0}, FXType::Confeti);
    ParticleSystem* instant = effects->PlayEffect({0, 0, 0}, FXType::Confeti);
    // Stopped before its burst could emit, this effect has no particles to wait for, so one step
    // is enough to recycle it. The other one has to live out its particles first.
    effects->StopEffect(instant); // started and stopped in the same frame
    runner.Step();
    EXPECT_FALSE(instant->GetObject().IsActiveSelf());
    EXPECT_FALSE(effects->IsRecordedPlaying(instant));
    EXPECT_TRUE(burst->GetObject().IsActiveSelf());
    // The particles live 0.5 s, about 30 frames, so the cap of 120 leaves ample room and merely
    // keeps a failure from running on.
    EXPECT_TRUE(runner.StepUntil([&] { return !burst->GetObject().IsActiveSelf(); }, 120));
    EXPECT_FALSE(effects->IsRecordedPlaying(burst));
    // Idle again: the pool hands it out once more.
    EXPECT_NE(effects->PlayEffect(FXType::Confeti), nullptr);
}

TEST_F(EffectsManagerTest, ALevelLoadStopsEverythingAndFollowedEffectsTrackTheirObject) {
    Object* target = Find("Target");
    ParticleSystem* followed = effects->PlayEffectAndFollow(target, FXType::Confeti, Vec3{2, 2, 2});
    ASSERT_TRUE(followed);
    EXPECT_EQ(followed->GetTransform().Position(), Vec3(50, 60, 0));
    EXPECT_EQ(followed->GetTransform().LocalScale(), Vec3(2, 2, 2));
    target->GetTransform().SetLocalPosition({-5, -6, 0});
    runner.Step();
    EXPECT_EQ(followed->GetTransform().Position(), Vec3(-5, -6, 0));

    ParticleSystem* other = effects->PlayEffect(FXType::Confeti);
    // Stopping ends the emission and the following at once, but the objects remain active until
    // their last particles have died, which the final wait checks.
    effects->StopAllEffects();
    EXPECT_FALSE(followed->IsEmitting());
    EXPECT_FALSE(other->IsEmitting());
    target->GetTransform().SetLocalPosition({9, 9, 0});
    runner.Step();
    EXPECT_NE(followed->GetTransform().Position(), Vec3(9, 9, 0)); // no longer followed
    EXPECT_TRUE(runner.StepUntil(
        [&] { return !followed->GetObject().IsActiveSelf() && !other->GetObject().IsActiveSelf(); }, 120));
}

// The tint is written to startColor on the played system and on those below it that carry an
// EffectColor. Smoke has none and stays white.
TEST_F(EffectsManagerTest, ATintReachesOnlyMarkedSystemsAndStaysForLaterUses) {
    const Color red{1, 0, 0, 1};
    ParticleSystem* e = effects->PlayEffect({0, 0, 0}, FXType::Explosion, red);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->startColor, red);
    EXPECT_EQ(Find("Effects/explosion/e0/sparks")->GetComponent<ParticleSystem>()->startColor, red);
    EXPECT_EQ(Find("Effects/explosion/e0/smoke")->GetComponent<ParticleSystem>()->startColor, Color::White());
    effects->StopEffect(e);
    // Clearing removes the live particles, so the instance is recycled within two frames. The pool
    // holds just this one, so the next call either returns it again or gives null.
    e->Clear();
    runner.Step(2);
    ParticleSystem* again = effects->PlayEffect({0, 0, 0}, FXType::Explosion);
    EXPECT_EQ(again, e);
    // A call without a colour does not restore the authored one, so an instance keeps the tint of
    // its last coloured use.
    EXPECT_EQ(again->startColor, red);
}

TEST_F(EffectsManagerTest, AFlightEndsAtItsTargetStoppedAndACancelledOneNeverCompletes) {
    int completions = 0;
    ParticleSystem* e = effects->PlayEffectAndMoveIt({0, 0, 0}, {100, 50, 0}, FXType::Confeti, {0, 1, 0, 1},
                                                     0.5f, Ease::Linear, [&] { ++completions; });
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->IsEmitting());
    runner.StepSeconds(0.25f);
    // A linear flight of 0.5 s is near x 50 at this point. The wide bounds of 10 and 90 show that
    // it is under way without depending on the exact frame.
    EXPECT_GT(e->GetTransform().Position().x, 10);
    EXPECT_LT(e->GetTransform().Position().x, 90);
    // The two waits add up to 0.6 s, past the flight's 0.5 s, so the callback has run, the effect
    // stands exactly on its target and its emission has ended.
    runner.StepSeconds(0.35f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(e->GetTransform().Position(), Vec3(100, 50, 0));
    EXPECT_FALSE(e->IsEmitting());

    ParticleSystem* cancelled = effects->PlayEffectAndMoveIt(
        {0, 0, 0}, {10, 0, 0}, FXType::Confeti, {1, 1, 1, 1}, 0.2f, Ease::Linear, [&] { ++completions; });
    ASSERT_TRUE(cancelled);
    // Stopping the effects ends the emission, and cancelling the tweens drops the flight together
    // with its callback. The 0.5 s run afterwards is longer than the flight of 0.2 s, so a
    // surviving tween would have raised the count to 2.
    effects->StopAllEffects();
    Tweens::Instance().CancelAll(); // what a level load does
    runner.StepSeconds(0.5f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(cancelled->IsEmitting());
}

TEST_F(EffectsManagerTest, PlayEffectComponentPlaysOnEnableAndStopsOnDisable) {
    Scene* scene = Engine::Instance().Scenes().GetSceneByName("Main");
    Object* holder = scene->CreateObject("Holder");
    // The holder is switched off before the component is added, so that PlayOnAwake can be set
    // before the component is first enabled.
    holder->SetActive(false);
    holder->GetTransform().SetLocalPosition({10, 20, 0});
    auto* play = holder->AddComponent<PlayEffect>();
    play->PlayOnAwake = true;
    holder->SetActive(true);
    // c0 is the first idle confetti instance, so it is the one that the component has to pick. It
    // is expected at the holder's position.
    ParticleSystem* started = Find("Effects/confeti/c0")->GetComponent<ParticleSystem>();
    EXPECT_TRUE(started->IsEmitting());
    EXPECT_EQ(started->GetTransform().Position(), Vec3(10, 20, 0));
    holder->SetActive(false);
    EXPECT_FALSE(started->IsEmitting());
}

// This test stands outside the fixture and builds its own surroundings: registered types, a runner
// and an empty scene for the prefab to be placed in. Two confetti instances are required because
// the win effect takes two at the same time.
TEST(EffectsContentTest, TheEffectsPrefabHoldsEveryKindWithTwoConfettiAtLeast) {
    RegisterRenderComponents();
    RegisterCoreComponents();
    HeadlessRunner runner;
    Engine::Instance().Scenes().CreateScene("Main");
    ASSERT_TRUE(Prefab{"prefabs/Effects"}.Instantiate(nullptr));
    EffectsManager* effects = EffectsManager::Instance();
    ASSERT_TRUE(effects);
    EXPECT_GE(effects->PoolSize(FXType::Confeti), 2);
    for (int kind = 0; kind < EffectsManager::kKindCount; ++kind) {
        const FXType type = static_cast<FXType>(kind);
        SCOPED_TRACE(EnumNames<FXType>::values[kind].first);
        EXPECT_GE(effects->PoolSize(type), 1);
        ParticleSystem* e = effects->PlayEffect({0, 0, 0}, type, Color{1, 0, 0, 1});
        ASSERT_TRUE(e);
        // At about ten particles a second, a quarter of a second yields two or three, enough for
        // the count to be above 0 for a slow stream as well as for a burst.
        runner.StepSeconds(0.25f); // streams emit about ten a second
        EXPECT_GT(e->ParticleCount(), 0);
    }
    // The condition itself plays the effect, so it succeeds on the first frame with an idle
    // instance and leaves that one running. The cap of 600 frames is 10 s.
    EXPECT_TRUE(runner.StepUntil([&] { return effects->PlayEffect(FXType::Heart_stream) != nullptr; }, 600));
}

} // namespace
