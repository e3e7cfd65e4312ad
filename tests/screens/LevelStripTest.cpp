/*
 * Checks the strip of level marks: which are done, which is next, the multiplier on the final
 * mark, and the animations that move them on. A Game with an empty catalogue holds the last
 * completed index, which has to be set before a strip is asked to show anything. ShowLevelProgress
 * draws the strip as it stood before that last level, and ShowCurrentProgress then completes the
 * level's mark. Strip builds a new strip each time and repoints the fixture's pointers to it.
 */
#include "core/Game.h"
#include "core/LevelManager.h"
#include "core/UserProgress.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/files/DataFolder.h"
#include "engine/log/LogCapture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "screens/FinalLevelMark.h"
#include "screens/LevelMark.h"
#include "screens/LevelsSequence.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

using namespace rb;

namespace {

// The hub with an empty catalogue, and a strip of marks with a final mark.
class LevelStripTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("riddlebox-strip-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        DataFolder::SetPath(dir);
        UserProgress::ResetInstance();
        Game* game = scene->CreateObject("Game")->AddComponent<Game>();
        // Game gets its first frame before Levels is assigned, so nothing it does at its start can
        // replace the catalogue set here.
        runner.Step();
        std::vector<std::string> errors;
        game->Levels = LevelManager::FromText("{}", "catalogue", errors);
        // A failed assertion in SetUp keeps the test body from running, so SetLastCompleted can
        // rely on Levels.
        ASSERT_TRUE(game->Levels);
    }
    void TearDown() override {
        Engine::Reset();
        UserProgress::ResetInstance();
        DataFolder::SetPath({});
        std::filesystem::remove_all(dir);
    }

    // Adds an animator with named one-second clips that hold no curves; the tests look only at
    // which state is current.
    static Animator& AnimatorWith(Object& object, std::initializer_list<const char*> states) {
        auto* animator = object.AddComponent<Animator>();
        for (const char* name : states) {
            auto clip = std::make_shared<AnimationClip>();
            clip->length = 1;
            animator->states.push_back({name, clip, 1});
        }
        return *animator;
    }

    // Overwrites strip, finalAnimator and multiplier, so a test that wants the previous strip gone
    // must destroy it before calling this again.
    LevelsSequence& Strip(int marks) {
        Object* object = scene->CreateObject("Strip");
        strip = object->AddComponent<LevelsSequence>();
        for (int i = 0; i < marks; ++i)
            strip->levelMarks.push_back(object->CreateChild("Mark")->AddComponent<LevelMark>());
        Object* last = object->CreateChild("Final");
        finalAnimator = &AnimatorWith(*last, {"final_level_mark_done"});
        FinalLevelMark* final = last->AddComponent<FinalLevelMark>();
        multiplier = last->CreateChild("Multiplier")->AddComponent<Text>();
        final->nextPowerUp = multiplier;
        strip->finalLevelMark = final;
        return *strip;
    }
    std::string States() const {
        std::string s;
        for (const Handle<LevelMark>& mark : strip->levelMarks)
            s += "FCN"[static_cast<int>(mark.Get()->currentState)];
        return s;
    }
    static void SetLastCompleted(int index) { Game::Instance()->Levels->SetLastCompletedLevelIndex(index); }

    HeadlessRunner runner;
    std::filesystem::path dir;
    Scene* scene = Engine::Instance().Scenes().CreateScene("Strip");
    LevelsSequence* strip = nullptr;
    Animator* finalAnimator = nullptr;
    Text* multiplier = nullptr;
};

TEST_F(LevelStripTest, TheStripShowsTheMarksDoneTheNextOneAndTheMultiplier) {
    struct Case {
        int marks;
        int lastCompleted;
        const char* states;
        int multiplier;
    };
    // The position is lastCompleted modulo marks and the multiplier is lastCompleted / marks + 2.
    // For 5 marks and last 7, 7 % 5 = 2 marks are done with the third next, and 7 / 5 + 2 = 3. An
    // index of -1 is treated as the start.
    const Case cases[] = {
        {5, 7, "CCNFF", 3}, {5, 4, "CCCCN", 2},  {5, 12, "CCNFF", 4},
        {3, 5, "CCN", 3},   {5, -1, "NFFFF", 2}, // nothing completed yet: the first mark is next
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.marks << " marks, last " << c.lastCompleted);
        SetLastCompleted(c.lastCompleted);
        Strip(c.marks).ShowLevelProgress();
        EXPECT_EQ(States(), c.states);
        EXPECT_EQ(multiplier->text, "<size=30>x</size>" + std::to_string(c.multiplier));
        // The old strip is destroyed and a frame run before the next row builds its own.
        Object::Destroy(&strip->GetObject());
        runner.Step();
    }
}

TEST_F(LevelStripTest, TheLastLevelCompletesItsMarkAndLightsTheNextOrTheFinalMark) {
    SetLastCompleted(7);
    Strip(5).ShowLevelProgress();
    // Level 7 sits on the third mark, so CCNFF becomes CCCNF.
    strip->ShowCurrentProgress();
    EXPECT_EQ(States(), "CCCNF");
    // Longer than the one-second wait used for a full strip, so the final mark would have played
    // by now if it were going to.
    runner.StepSeconds(1.5f);
    EXPECT_EQ(finalAnimator->CurrentState(), "") << "the strip goes on";
    Object::Destroy(&strip->GetObject());
    runner.Step();

    // 9 % 5 = 4, the last mark, so completing it leaves no next mark and the turn passes to the
    // final one.
    SetLastCompleted(9);
    Strip(5).ShowLevelProgress();
    strip->ShowCurrentProgress();
    EXPECT_EQ(States(), "CCCCC");
    // Checks at 0.9 and then 1.1 seconds bracket the one-second delay.
    runner.StepSeconds(0.9f);
    EXPECT_EQ(finalAnimator->CurrentState(), "");
    runner.StepSeconds(0.2f);
    EXPECT_EQ(finalAnimator->CurrentState(), "final_level_mark_done") << "a second after the full strip";

    Strip(0).ShowLevelProgress(); // no marks: no mark to pick
    strip->ShowCurrentProgress();
    // The index is still 9, and the expected 3 equals what five marks would give: 9 / 5 + 2.
    EXPECT_EQ(multiplier->text, "<size=30>x</size>3");
}

TEST_F(LevelStripTest, AMarkSetsItsStateAtOnceOrAnimatesIntoIt) {
    Object* object = scene->CreateObject("Mark");
    Animator& animator =
        AnimatorWith(*object, {"level_mark_set_future", "level_mark_set_completed", "level_mark_set_next",
                               "level_mark_show_completed", "level_mark_show_next"});
    LevelMark* mark = object->AddComponent<LevelMark>();
    struct Case {
        bool animate;
        LevelMarkState state;
        const char* played;
    };
    // Future has no show clip, so both ways of entering it play the same set clip. Each row's clip
    // differs from the one before, so a state left over from the previous row cannot pass.
    const Case cases[] = {
        {false, LevelMarkState::Future, "level_mark_set_future"},
        {false, LevelMarkState::Completed, "level_mark_set_completed"},
        {false, LevelMarkState::Next, "level_mark_set_next"},
        {true, LevelMarkState::Future, "level_mark_set_future"},
        {true, LevelMarkState::Completed, "level_mark_show_completed"},
        {true, LevelMarkState::Next, "level_mark_show_next"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.played);
        c.animate ? mark->ShowStateChange(c.state) : mark->InitState(c.state);
        EXPECT_EQ(animator.CurrentState(), c.played);
        EXPECT_EQ(mark->currentState, c.state);
    }
    // Starts capturing only now, so the count covers just the bad call. The mark must keep Next,
    // the state of the last row.
    LogCapture log;
    mark->InitState(static_cast<LevelMarkState>(7));
    EXPECT_EQ(log.Count(LogLevel::Error, "no state 7"), 1);
    EXPECT_EQ(mark->currentState, LevelMarkState::Next) << "an unknown state changes nothing";
}

} // namespace
