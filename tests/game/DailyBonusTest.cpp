/*
 * Checks the daily bonus from its interval arithmetic up to the screen, its rewards, its saved day
 * and its reminder. The fixture's clock, now, drives everything: a test stores a day count and a
 * last collection time, starts the game or resumes it, and moves now forward to make the next
 * bonus due. The stored values must be in place before the start, because the start itself decides
 * whether to show the screen. The day count is also the index of the next box, so 2 collected days
 * offer the third box.
 */
#include "screens/DailyBonus.h"

#include "GiftsRecordFixture.h"
#include "engine/platform/LocalNotifications.h"
#include "screens/BonusBox.h"

#include <limits>

using namespace rb;
using rb::testing::GiftsRecordFixture;

namespace {

// 60 * 600,000,000 = 36,000,000,000 ticks.
constexpr std::int64_t Hour = 60 * DailyBonus::TicksPerMinute;

// One minute is 60 s of 10,000,000 ticks, and 1440 minutes make a day. Negative minutes count as
// none. The largest int gives about 1.29e18, which fits 64 bits only if the product is computed in
// 64 bits.
TEST(DailyBonusInterval, IsCountedInHundredNanosecondTicks) {
    EXPECT_EQ(DailyBonus::IntervalTicks(1), 600'000'000);
    EXPECT_EQ(DailyBonus::IntervalTicks(1440), 864'000'000'000);
    EXPECT_EQ(DailyBonus::IntervalTicks(0), 0);
    EXPECT_EQ(DailyBonus::IntervalTicks(-5), 0);
    EXPECT_EQ(DailyBonus::IntervalTicks(std::numeric_limits<int>::max()),
              std::int64_t{std::numeric_limits<int>::max()} * 600'000'000)
        << "no overflow";
}

// The limit is inclusive: a day less one tick is not due, a full day is. A clock set back makes
// the elapsed time negative, so nothing is due. With the smallest stored time, a plain now - last
// would overflow, and the bonus must still be due.
TEST(DailyBonusInterval, ABonusIsDueOnceTheIntervalHasPassedOnTheLocalClock) {
    const std::int64_t last = 637'000'000'000'000'000;
    const std::int64_t max = std::numeric_limits<std::int64_t>::max();
    const std::int64_t min = std::numeric_limits<std::int64_t>::min();
    struct Case {
        const char* what;
        std::int64_t now, last;
        int minutes;
        bool due;
    };
    const Case cases[] = {
        {"23 hours later", last + 23 * Hour, last, 1440, false},
        {"a tick short of a day", last + 24 * Hour - 1, last, 1440, false},
        {"a day later", last + 24 * Hour, last, 1440, true},
        {"two days later", last + 48 * Hour, last, 1440, true},
        {"the clock set back", last - Hour, last, 1440, false},
        {"never collected", last, 0, 1440, true},
        {"a minute's interval", last + DailyBonus::TicksPerMinute, last, 1, true},
        {"no interval", last, last, 0, true},
        {"a stored time far in the past", last, min, 1440, true},
        {"a stored time far in the future", last, max, 1440, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DailyBonus::IsDue(c.now, c.last, c.minutes), c.due);
    }
}

class DailyBonusTest : public GiftsRecordFixture {
protected:
    DailyBonus& Bonus() { return *DailyBonus::Instance(); }
    // Inactive boxes are included, and the order is that of the scene, so box n of the screen is
    // at index n - 1.
    std::vector<BonusBox*> Boxes() { return Find("DailyBonus")->GetComponentsInChildren<BonusBox>(true); }
    // An absent caption and a hidden one both give an empty string.
    std::string DayOf(int box) {
        Object* caption = Boxes()[box]->dayTxt.Get() ? &Boxes()[box]->dayTxt.Get()->GetObject() : nullptr;
        return caption && caption->IsActiveSelf() ? Boxes()[box]->dayTxt.Get()->GetText() : "";
    }
    // Builds a second store from the save file, which shows what has reached the disk rather than
    // what the running game holds.
    UserProgress Saved() { return UserProgress(UserProgress::Instance().FileName()); }
};

TEST_F(DailyBonusTest, TheFirstStartOffersTheFirstBoxAndCaptionsTheOthersWithTheirDays) {
    // Passing false leaves today's bonus uncollected; the default start collects it first.
    HUD& hud = StartAtChapters(false);
    EXPECT_TRUE(Shown("DailyBonus"));
    EXPECT_TRUE(hud.Disable3DTouches());
    ASSERT_EQ(Boxes().size(), 9u);
    EXPECT_EQ(Bonus().CurrentBox(), Boxes()[0]);
    EXPECT_TRUE(Boxes()[0]->IsPulsing());
    EXPECT_EQ(Boxes()[0]->countTxt.Get()->GetText(), "+1");
    EXPECT_EQ(DayOf(0), "");
    // Index 1 reads day 2, and so on up to day 9. Boxes that are not on offer are drawn at half
    // opacity.
    for (int box = 1; box < 9; ++box) {
        SCOPED_TRACE(box);
        EXPECT_EQ(DayOf(box), "Day\n" + std::to_string(box + 1));
        EXPECT_FALSE(Boxes()[box]->IsPulsing());
        EXPECT_EQ(Boxes()[box]->box.Get()->color, Color(1, 1, 1, 0.5f));
    }
}

TEST_F(DailyBonusTest, CollectingBooksTheDayPaysTheBoxClosesAndSchedulesTheReminder) {
    UserProgress::Instance().SetInt("CollectedBonusDays", 2); // the third box gives 3 points
    UserProgress::Instance().SetLong("LastDayBonusTimestamp", now - 24 * Hour);
    StartAtChapters(false);
    ASSERT_TRUE(Shown("DailyBonus"));
    EXPECT_EQ(Bonus().CurrentBox(), Boxes()[2]);
    EXPECT_EQ(Boxes()[1]->countTxt.Get()->GetText(), "+2") << "collected boxes show what they gave";
    EXPECT_FALSE(Boxes()[1]->IsPulsing());
    const int before = UserProgress::Instance().NoxelPoints();

    // Moves the clock after the screen has opened, so the saved time must be that of the
    // collection, not that of the offer.
    now += 5;
    Bonus().OnCollect();
    Bonus().OnCollect(); // a second tap while the screen closes collects nothing
    EXPECT_EQ(DailyBonus::CollectedDays(), 3);
    // Read before a single frame passes: the day must be on disk before the closing animation, or
    // quitting during it would allow a second collection.
    UserProgress saved = Saved();
    EXPECT_EQ(saved.GetInt("CollectedBonusDays", 0), 3) << "booked in data.gd at once";
    EXPECT_EQ(saved.GetLong("LastDayBonusTimestamp", 0), now);
    ASSERT_EQ(LocalNotifications::Pending().size(), 1u);
    const LocalNotification& reminder = LocalNotifications::Pending()[0];
    EXPECT_EQ(reminder.title, "Daily bonus is available!");
    EXPECT_EQ(reminder.text, "Collect now!");
    // 1440 minutes * 60 = 86,400 seconds, the same interval that makes the next bonus due.
    EXPECT_EQ(reminder.delay, 86400.0);
    EXPECT_EQ(reminder.accentColor, Color::Black());
    EXPECT_EQ(reminder.smallIcon, NotificationIcon::Star);

    // At 1.6 s the points have arrived and the closing fade has just begun, at 2.2 s the screen is
    // gone, and at 2.5 s the overlay is clear.
    runner.StepSeconds(1.6f);
    EXPECT_EQ(UserProgress::Instance().NoxelPoints(), before + 3);
    EXPECT_TRUE(Shown("DailyBonus")) << "closes after 1.5 s and the fade";
    runner.StepSeconds(0.6f);
    EXPECT_FALSE(Shown("DailyBonus"));
    EXPECT_EQ(Saved().NoxelPoints(), before + 3) << "the points saved with their day";
    runner.StepSeconds(0.3f);
    EXPECT_LT(OverlayAlpha(), 0.01f);

    // The next collection replaces the reminder.
    now += 24 * Hour;
    Bonus().ShowIfNeeded();
    Bonus().OnCollect();
    EXPECT_EQ(LocalNotifications::Pending().size(), 1u);
}

// 23 hours are not enough, and one more makes 24. The check is made on resuming only; pausing with
// a bonus due shows nothing.
TEST_F(DailyBonusTest, ResumingTheAppShowsTheBonusOnlyOnceTheIntervalHasPassed) {
    StartAtChapters(); // today's bonus collected
    EXPECT_FALSE(Shown("DailyBonus"));
    now += 23 * Hour;
    Engine::Instance().SetPaused(true);
    Engine::Instance().SetPaused(false);
    EXPECT_FALSE(Shown("DailyBonus"));
    now += Hour;
    Engine::Instance().SetPaused(true);
    EXPECT_FALSE(Shown("DailyBonus")) << "not on pausing";
    Engine::Instance().SetPaused(false);
    EXPECT_TRUE(Shown("DailyBonus"));
    EXPECT_EQ(Bonus().CurrentBox(), Boxes()[1]);
}

TEST_F(DailyBonusTest, AfterTheNinthCollectionNoReminderComesAndTheScreenNeverShowsAgain) {
    UserProgress::Instance().SetInt("CollectedBonusDays", 8);
    UserProgress::Instance().SetLong("LastDayBonusTimestamp", now - 24 * Hour);
    StartAtChapters(false);
    ASSERT_TRUE(Shown("DailyBonus"));
    EXPECT_EQ(Bonus().CurrentBox(), Boxes()[8]);
    // Clears earlier reminders, so an empty list afterwards proves that the last collection
    // scheduled none.
    LocalNotifications::CancelAll();
    Bonus().OnCollect();
    EXPECT_EQ(DailyBonus::CollectedDays(), 9);
    EXPECT_TRUE(LocalNotifications::Pending().empty());
    runner.StepSeconds(3);
    EXPECT_FALSE(Shown("DailyBonus"));
    // A month is far past the interval, so only the nine collected days can keep the screen away.
    now += 30 * 24 * Hour;
    Bonus().ShowIfNeeded();
    EXPECT_FALSE(Shown("DailyBonus"));
}

TEST_F(DailyBonusTest, AHintBoxBooksItsDayAndClosesLikeAPointsBox) {
    UserProgress::Instance().SetInt("CollectedBonusDays", 5); // the sixth box is a hint
    UserProgress::Instance().SetLong("LastDayBonusTimestamp", now - 24 * Hour);
    StartAtChapters(false);
    ASSERT_EQ(Bonus().CurrentBox()->type, BonusType::Hint);
    EXPECT_TRUE(Find("DailyBonus/Boxes/Box6/Hint")->IsActiveSelf());
    const int before = UserProgress::Instance().NoxelPoints();
    Bonus().OnCollect();
    runner.StepSeconds(2.5f);
    EXPECT_FALSE(Shown("DailyBonus"));
    EXPECT_EQ(DailyBonus::CollectedDays(), 6);
    // A hint box adds no points, but still books its day and schedules the reminder.
    EXPECT_EQ(UserProgress::Instance().NoxelPoints(), before);
    EXPECT_EQ(LocalNotifications::Pending().size(), 1u);
}

TEST_F(DailyBonusTest, SwitchedOffByTheRemoteRecordItNeverShows) {
    // The fixture has already started with a record that has the bonus on, so the engine is reset
    // before the bundled one is loaded. The clock is set again on the store used after the reset.
    Engine::Reset();
    StartSdk(); // the bundled record: no daily bonus
    UserProgress::Instance().SetClock([this] { return now; });
    StartAtChapters(false);
    EXPECT_FALSE(Shown("DailyBonus"));
    Bonus().ShowIfNeeded();
    EXPECT_FALSE(Shown("DailyBonus"));
}

} // namespace
