/*
 * Starts routines on a component and checks from a log in which frame each part ran and what ends
 * them. A routine runs inside StartRoutine up to its first wait, then goes on as the runner steps.
 * It ends by finishing or when its owner is disabled, deactivated or destroyed, and the engine's
 * routine count must then drop to zero.
 */
#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace rb;

namespace {

struct Owner : Component {
    std::vector<std::string> log;

    Routine Waits() {
        log.push_back("begin@" + std::to_string(Time::FrameCount()));
        co_await NextFrame();
        log.push_back("next@" + std::to_string(Time::FrameCount()));
        co_await WaitForSeconds(0.5f);
        log.push_back("half@" + std::to_string(Time::FrameCount()));
        // Waits for the end of the current frame, not a later one, so this entry has the same
        // frame number as the one before.
        co_await EndOfFrame();
        log.push_back("end@" + std::to_string(Time::FrameCount()));
    }
    Routine Forever() {
        // Has no end of its own, so if it stops, its owner was the cause.
        for (;;) {
            log.push_back("tick");
            co_await NextFrame();
        }
    }
    Routine DisablesItself() {
        co_await NextFrame();
        SetEnabled(false);
        log.push_back("after disable"); // runs on to its next wait, then stops
        co_await NextFrame();
        log.push_back("never");
    }
};

class RoutineTest : public ::testing::Test {
protected:
    HeadlessRunner runner;
    Owner* owner = Engine::Instance().Scenes().CreateScene("R")->CreateObject("O")->AddComponent<Owner>();
};

TEST_F(RoutineTest, RunsAtOnceToItsFirstWaitThenResumesOnTime) {
    runner.Step(); // frame 1
    owner->StartRoutine(owner->Waits());
    EXPECT_EQ(owner->log, (std::vector<std::string>{"begin@1"}));
    runner.Step(); // frame 2: next frame
    runner.StepSeconds(0.5f);
    // One step more, to frame 33, must add nothing to the log.
    runner.Step();
    // 0.5 s at 1/60 s is 30 frames after frame 2.
    EXPECT_EQ(owner->log, (std::vector<std::string>{"begin@1", "next@2", "half@32", "end@32"}));
    EXPECT_EQ(Engine::Instance().Routines().Count(), 0u);
}

TEST_F(RoutineTest, StopsWhenOwnerIsDisabledDeactivatedOrDestroyed) {
    owner->StartRoutine(owner->Forever());
    runner.Step(2);
    // One tick from the start itself and one from each of the two steps.
    EXPECT_EQ(owner->log.size(), 3u);
    owner->GetObject().SetActive(false);
    runner.Step(2);
    EXPECT_EQ(owner->log.size(), 3u);
    owner->GetObject().SetActive(true);
    owner->StartRoutine(owner->Forever());
    Object::Destroy(&owner->GetObject());
    runner.Step(2);
    // Zero covers both routines: the one stopped by deactivation and the one whose owner was
    // destroyed.
    EXPECT_EQ(Engine::Instance().Routines().Count(), 0u);
}

TEST_F(RoutineTest, DisablingTheOwnerFromInsideTheRoutineIsSafe) {
    owner->StartRoutine(owner->DisablesItself());
    runner.Step(3);
    EXPECT_EQ(owner->log, (std::vector<std::string>{"after disable"}));
    EXPECT_EQ(Engine::Instance().Routines().Count(), 0u);
}

TEST_F(RoutineTest, WaitsForASceneOperation) {
    Engine::Instance().Scenes().RegisterSceneSource("Level", R"({"objects": [{"name": "Thing"}]})");
    struct Loader : Component {
        bool loaded = false;
        Routine Load() {
            // The routine is held until the asynchronous load is done, so the scene must already
            // be found by name on the next line.
            co_await WaitFor(Engine::Instance().Scenes().LoadSceneAsync("Level", LoadSceneMode::Additive));
            loaded = Engine::Instance().Scenes().GetSceneByName("Level") != nullptr;
        }
    };
    auto* loader = owner->GetObject().AddComponent<Loader>();
    loader->StartRoutine(loader->Load());
    // The limit makes the test fail instead of running forever if the load never completes.
    EXPECT_TRUE(runner.StepUntil([&] { return loader->loaded; }, 10));
}

} // namespace
