/*
 * Drives the timer ring, the progress bar and the story screen in a bare scene, without level
 * files. Objects are put together in code, the runner advances a counted number of frames, and the
 * tests compare fill amounts, widths and event counts. The expected numbers rest on frames of 1/60
 * s, so 30 steps are half a second. Where a timer has to finish, one extra frame is usually given
 * to absorb rounding in the added frame times.
 */
#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "screens/Button3D.h"
#include "screens/CircleProgress.h"
#include "screens/ProgressIndicator.h"
#include "screens/StoryScreen.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace rb;

namespace {

class LevelWidgetsTest : public ::testing::Test {
protected:
    // A ring of `seconds` counting the reports of its event list and of its callback.
    CircleProgress& Ring(float seconds, bool invert = false) {
        // Builds a fresh object and points the fixture's ring at its image, so a test can watch
        // the fill while it controls the returned timer. The listener adds to the shared report
        // count, which is never set back within a test.
        Object* object = scene->CreateObject("Ring");
        ring = object->AddComponent<Image>();
        auto* timer = object->AddComponent<CircleProgress>();
        timer->progress = ring;
        timer->waitTime = seconds;
        timer->Invert = invert;
        timer->OnTimerComplete.AddListener([this] { ++reports; });
        return *timer;
    }

    // Members are built in the order they are declared, so the runner exists before the scene is
    // requested from the engine.
    HeadlessRunner runner;
    Scene* scene = Engine::Instance().Scenes().CreateScene("Level");
    Image* ring = nullptr;
    int reports = 0;
};

TEST_F(LevelWidgetsTest, TheRingFillsOverItsTimeAndReportsOnceWhenFull) {
    CircleProgress& timer = Ring(1);
    runner.Step(30);
    EXPECT_NEAR(ring->fillAmount, 0.5f, 1e-4f);
    EXPECT_EQ(reports, 0);
    // That makes 59 frames, about 0.983 s, which is still short of the full second.
    runner.Step(29);
    EXPECT_EQ(reports, 0);
    runner.Step(2); // the frame times add up to a second within a frame
    EXPECT_FLOAT_EQ(ring->fillAmount, 1);
    EXPECT_EQ(reports, 1) << "full at waitTime";
    // 91 frames have now passed, about 1.52 s, so the elapsed time is not capped at waitTime.
    runner.Step(30);
    EXPECT_EQ(reports, 1) << "once";
    EXPECT_GT(timer.ElapsedTime(), 1.4f) << "the count goes on past the end";
    EXPECT_FALSE(timer.IsCompleted()) << "never a winning condition";

    timer.Reset();
    runner.Step(61);
    EXPECT_EQ(reports, 2) << "a reset timer reports again";
}

TEST_F(LevelWidgetsTest, AnInvertedRingEmptiesAndAStoppedOneHoldsStill) {
    CircleProgress& timer = Ring(2, true);
    // One frame of a 2 s ring takes off 1/120, leaving about 0.992.
    runner.Step();
    EXPECT_GT(ring->fillAmount, 0.99f) << "starts full";
    runner.Step(59);
    EXPECT_NEAR(ring->fillAmount, 0.5f, 1e-4f);
    timer.Stopped = true;
    // Two seconds of standing still would be enough to empty the ring if a stopped timer still
    // counted.
    runner.Step(120);
    EXPECT_NEAR(ring->fillAmount, 0.5f, 1e-4f);
    EXPECT_EQ(reports, 0);
    timer.Stopped = false;
    // 60 frames were counted before the stop. These 61 bring the total to 121, just past 2 s,
    // which shows that the timer resumes and does not start over.
    runner.Step(61);
    EXPECT_FLOAT_EQ(ring->fillAmount, 0);
    EXPECT_EQ(reports, 1) << "the report comes when time reaches waitTime";
}

TEST_F(LevelWidgetsTest, StartProgressRunsAFinishedTimerAgainWithItsOwnCallback) {
    CircleProgress& timer = Ring(5);
    timer.Stopped = true;
    int called = 0;
    // The new duration replaces the 5 s from the setup, and the call also clears Stopped. Half a
    // second is 30 frames, so the callback is due on the 30th and not on the 29th.
    timer.StartProgress(0.5f, [&] { ++called; });
    runner.Step(29);
    EXPECT_EQ(called, 0);
    runner.Step();
    EXPECT_EQ(called, 1);
    EXPECT_EQ(reports, 1) << "the event list is raised before the callback, both once";
    // Adding 10 instead of 1 tells the callbacks apart: 11 means that the first ran once in all
    // and the second ran once.
    timer.StartProgress(0.25f, [&] { called += 10; });
    runner.Step(15);
    EXPECT_EQ(called, 11);
    EXPECT_EQ(reports, 2);

    // Covers a duration of zero, where the share of time passed cannot be found by dividing,
    // together with a missing callback.
    timer.StartProgress(0, nullptr);
    runner.Step();
    EXPECT_EQ(reports, 3) << "no time to fill: full at once";
    EXPECT_FLOAT_EQ(ring->fillAmount, 1);
}

TEST_F(LevelWidgetsTest, TheBarClosesATenthOfTheGapEveryFrame) {
    Object* bar = scene->CreateObject("Bar");
    bar->AddComponent<SpriteRenderer>();
    SpriteRenderer* fill = bar->CreateChild("Fill")->AddComponent<SpriteRenderer>();
    fill->drawMode = SpriteDrawMode::Sliced;
    // This width of 200 has to be remembered as the full width, because the bar shrinks the same
    // field to 50 on its first frame.
    fill->size = {200, 20};
    auto* indicator = bar->AddComponent<ProgressIndicator>();
    indicator->progressValue = 0.25f;
    runner.Step();
    EXPECT_NEAR(fill->size.x, 50, 1e-3f) << "starts at its share of the full width";
    EXPECT_FLOAT_EQ(fill->size.y, 20) << "height kept";
    indicator->progressValue = 1;
    // The first frame sets the width outright, and each later one leaves nine tenths of the gap.
    // From 50 to 200 the gap is 150, and after 44 frames it is 150 * 0.9^44, about 1.45. The
    // closing goes by frames, not by seconds.
    runner.Step(44);
    const float gap = 200 - fill->size.x;
    EXPECT_NEAR(gap, 150 * std::pow(0.9f, 44), 1e-2f);
    EXPECT_LT(gap, 150 * 0.01f) << "99 % of the gap after about 44 frames";

    // A bar with its background alone has nothing to move.
    Object* lonely = scene->CreateObject("Lonely");
    lonely->AddComponent<SpriteRenderer>();
    lonely->AddComponent<ProgressIndicator>()->progressValue = 1;
    runner.Step(2);
}

// A story screen with two timers and buttons laid out per case.
struct StoryCase {
    const char* name;
    std::vector<std::string> buttonParents; // "" directly under the screen
    bool groupShown;
};

// A group is revealed only if all buttons share one parent and that parent is not the screen
// itself. The third case has a common parent too, but it is the screen, so both groups stay
// hidden.
TEST_F(LevelWidgetsTest, ShowingAStoryRestartsItsTimersHiddenAndRevealsOneSharedButtonGroup) {
    const StoryCase cases[] = {
        {"one group", {"Group", "Group"}, true},
        {"two groups", {"Group", "Other"}, false},
        {"under the screen", {"", ""}, false},
    };
    for (const StoryCase& c : cases) {
        SCOPED_TRACE(c.name);
        Object* screenObject = scene->CreateObject("Story");
        Object* timerObject = screenObject->CreateChild("Timer");
        auto* timer = timerObject->AddComponent<CircleProgress>();
        timer->waitTime = 0.1f;
        Object* group = screenObject->CreateChild("Group");
        Object* other = screenObject->CreateChild("Other");
        // Both groups start hidden, so an active one afterwards must have been opened by Show.
        group->SetActive(false);
        other->SetActive(false);
        for (const std::string& parent : c.buttonParents) {
            Object* holder = parent.empty() ? screenObject : screenObject->FindChild(parent);
            holder->CreateChild("Button")->AddComponent<Button3D>();
        }
        auto* story = screenObject->AddComponent<StoryScreen>();
        story->AutoHideAndSHowButtons = true;
        // Collects both events in one list, so their order is checked as well as their number.
        std::vector<int> shows;
        story->OnShow.AddListener([&] { shows.push_back(1); });
        story->OnShow2.AddListener([&] { shows.push_back(2); });

        runner.Step(10); // the timer runs out while the screen is up
        ASSERT_GT(timer->ElapsedTime(), 0.1f);
        story->Show();
        EXPECT_TRUE(screenObject->IsActiveSelf());
        EXPECT_FALSE(timerObject->IsActiveSelf());
        EXPECT_FLOAT_EQ(timer->ElapsedTime(), 0);
        EXPECT_EQ(group->IsActiveSelf(), c.groupShown);
        EXPECT_FALSE(other->IsActiveSelf());
        EXPECT_EQ(shows, (std::vector<int>{1, 2}));
        story->Hide();
        EXPECT_FALSE(screenObject->IsActiveSelf());
        // The listeners hold a reference to the list of this pass, so the screen is removed before
        // the list goes out of scope.
        Object::Destroy(screenObject);
        runner.Step();
    }
}

} // namespace
