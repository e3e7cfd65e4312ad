/*
 * Checks a calendar badge and a locked chapter popup against a player store with a fixed clock and
 * an empty data folder. The fixture puts the last play day one hour before that clock's present,
 * which fixes the countdown. Tests change the play day or show the popup, run a frame, and read
 * which objects are active.
 */
#include "core/CategoryInfo.h"
#include "core/UserProgress.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/files/DataFolder.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/WallClock.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/DayIcon.h"
#include "screens/DaysLock.h"
#include "screens/LockedChapterPopup.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

using namespace rb;

namespace {

class DayLocksTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder.
        dir = std::filesystem::temp_directory_path() / ("riddlebox-days-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        // The path is set before the store is reset, so the next Instance call starts from the
        // emptied folder.
        DataFolder::SetPath(dir);
        UserProgress::ResetInstance();
        // The last play day began an hour ago.
        UserProgress& store = UserProgress::Instance();
        store.SetClock([] { return kNow; });
        store.SetLastDayRewardTimestamp(kNow - 3600 * WallClock::TicksPerSecond);
    }
    void TearDown() override {
        // Scene objects go first, while the store they read still exists; the files are removed
        // last.
        Engine::Reset();
        UserProgress::ResetInstance();
        DataFolder::SetPath({});
        std::filesystem::remove_all(dir);
    }

    // A constant time in wall clock ticks, so the countdown cannot move between frames.
    static constexpr std::int64_t kNow = 638000000000000000;
    std::filesystem::path dir;
    HeadlessRunner runner;
    Scene* scene = Engine::Instance().Scenes().CreateScene("Calendar");
};

TEST_F(DayLocksTest, ABadgeShowsItsNumberUntilItsDayThenTheDoneMarkAndTheNextDayCountsDown) {
    struct Case {
        int playDay;
        bool number;
        bool done;
        const char* time;
    };
    // The badge of day 3.
    const Case cases[] = {
        {1, true, false, ""},
        {2, true, false, "23:00:00"},
        {3, false, true, ""},
        {5, false, true, ""},
    };
    Object* badge = scene->CreateObject("Day3");
    auto* icon = badge->AddComponent<DayIcon>();
    Text* number = badge->CreateChild("Number")->AddComponent<Text>();
    Image* done = badge->CreateChild("Done")->AddComponent<Image>();
    Text* time = badge->CreateChild("Time")->AddComponent<Text>();
    icon->number = number;
    icon->done = done;
    icon->time = time;
    // Leftover text shows that Init clears the label.
    time->SetText("stale");
    icon->Init(3);
    EXPECT_EQ(number->text, "3");
    EXPECT_EQ(time->text, "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playDay);
        UserProgress::Instance().SetPlayDay(c.playDay);
        // The badge picks up the new play day during the frame, so the step has to come before the
        // checks.
        runner.Step();
        EXPECT_EQ(number->GetObject().IsActiveSelf(), c.number);
        EXPECT_EQ(done->GetObject().IsActiveSelf(), c.done);
        EXPECT_EQ(time->text, c.time);
    }
}

TEST_F(DayLocksTest, TheLockedChapterPopupHidesItsDaysLock) {
    Object* popupObject = scene->CreateObject("Popup");
    // Starts inactive so that being active later proves Show did it.
    popupObject->SetActive(false);
    auto* popup = popupObject->AddComponent<LockedChapterPopup>();
    Object* lockObject = popupObject->CreateChild("DaysLock");
    popup->daysLock = lockObject->AddComponent<DaysLock>();
    CategoryInfo chapter("ten");
    chapter.unlock_Levels = 10;
    popup->Show(chapter);
    // A frame runs before the check, so the lock must also stay hidden once updates have happened.
    runner.Step();
    EXPECT_TRUE(popupObject->IsActiveSelf());
    EXPECT_FALSE(lockObject->IsActiveSelf());
}

} // namespace
