/*
 * Decides when a daily bonus is due, lays out the boxes, books the collection and closes the
 * screen. ShowIfNeeded tests the stored day count and time, and ShowBonuses prepares the boxes
 * before it activates the object. OnCollect books and saves the day before any points fly, then
 * starts Close, which waits for the flights, saves again and fades out. The count and the time
 * live in UserProgress under two keys, so they outlast the screen.
 */
#include "screens/DailyBonus.h"

#include "core/SplashScreen.h"
#include "core/UserProgress.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/scene/Object.h"
#include "engine/time/WallClock.h"
#include "engine/vantrel/Vantrel.h"
#include "screens/BonusBox.h"
#include "screens/HUD.h"
#include "screens/NoxelPointsUI.h"
#include "screens/UIEffects.h"

#include <limits>

namespace rb {

namespace {
constexpr char kCollectedKey[] = "CollectedBonusDays";
constexpr char kTimestampKey[] = "LastDayBonusTimestamp";
constexpr float kBeforeClose = 1.5f;
constexpr float kFadeIn = 0.5f;
constexpr float kFadeOut = 0.25f;
} // namespace

DailyBonus* DailyBonus::Instance() {
    if (DailyBonus* cached = instance.Get()) return cached;
    HUD* hud = HUD::Instance();
    // Found once: the screen stays inactive (never awake) until first shown, and the HUD asks every frame.
    DailyBonus* found = hud ? hud->GetObject().GetComponentInChildren<DailyBonus>(true) : nullptr;
    if (found) instance = found;
    return found;
}

void DailyBonus::Awake() { instance = this; }

void DailyBonus::OnDestroy() {
    // The cache is cleared only when it points at this object, so destroying another instance
    // leaves it intact.
    if (instance.Get() == this) instance.Reset();
}

int DailyBonus::CollectedDays() { return UserProgress::Instance().GetInt(kCollectedKey, 0); }
void DailyBonus::SetCollectedDays(int days) { UserProgress::Instance().SetInt(kCollectedKey, days); }
std::int64_t DailyBonus::LastDayBonusTimestamp() {
    return UserProgress::Instance().GetLong(kTimestampKey, 0);
}
void DailyBonus::SetLastDayBonusTimestamp(std::int64_t ticks) {
    UserProgress::Instance().SetLong(kTimestampKey, ticks);
}

std::int64_t DailyBonus::IntervalTicks(int minutes) {
    // The product needs 64 bits: 1440 minutes come to 864,000,000,000 ticks.
    return minutes > 0 ? static_cast<std::int64_t>(minutes) * TicksPerMinute : 0;
}

bool DailyBonus::IsDue(std::int64_t nowTicks, std::int64_t lastTicks, int minutes) {
    // Subtracting a negative time can only overflow upwards, which counts as long past and due.
    // Subtracting a positive one can only overflow downwards, which is not due.
    std::int64_t elapsed = 0;
    // A stored time from a foreign file may lie anywhere: the difference saturates.
    if (__builtin_sub_overflow(nowTicks, lastTicks, &elapsed))
        elapsed = lastTicks < 0 ? std::numeric_limits<std::int64_t>::max()
                                : std::numeric_limits<std::int64_t>::min();
    // Reaching the interval exactly is enough: for 60 minutes, 36,000,000,000 elapsed ticks are
    // due and one fewer is not. A last time in the future gives a negative difference, which is
    // not due even with an interval of zero.
    return elapsed >= IntervalTicks(minutes);
}

void DailyBonus::ShowIfNeeded() {
    const VantrelGameConfig& remote = Vantrel::Instance().GameConfig();
    if (GetObject().IsActiveSelf() || remote.enable_daily_bonus <= 0) return;
    const int days = CollectedDays();
    // Counts up to 8 go on and 9 stops. The count doubles as the zero-based index of the next box.
    if (days > MaxDays - 1) return;
    if (IsDue(UserProgress::Instance().Now(), LastDayBonusTimestamp(), remote.daily_bonus_minutes))
        ShowBonuses(days);
}

void DailyBonus::ShowBonuses(int collectedDays) {
    // The order in which the boxes are found sets their days. With 3 days collected, boxes 0 to 2
    // are shown as collected, box 3 as current, and box 4 is captioned as day 5.
    const std::vector<BonusBox*> boxes = GetObject().GetComponentsInChildren<BonusBox>(true);
    // Emptied first, so that when no box matches the count the handle does not still point at the
    // box of an earlier showing.
    _currentBox.Reset();
    for (int j = 0; j < static_cast<int>(boxes.size()); ++j) {
        if (j < collectedDays) {
            boxes[j]->InitAsPreviousBonus();
        } else if (j == collectedDays) {
            boxes[j]->InitAsCurrentBonus();
            _currentBox = boxes[j];
        } else {
            boxes[j]->InitAsFutureBonus(j + 1);
        }
    }
    collected = false;
    GetObject().SetActive(true);
}

void DailyBonus::OnCollect() {
    if (collected) return;
    collected = true;
    SetCollectedDays(CollectedDays() + 1);
    // The next interval runs from the moment of collecting, not from when the screen appeared. The
    // count and the time are both set before the save, so they are written together.
    SetLastDayBonusTimestamp(UserProgress::Instance().Now());
    UserProgress::Instance().SaveToDisk();
    // The count is read again after the booking: the eighth collection gives 8 and sets a
    // reminder, the ninth gives 9 and sets none.
    if (CollectedDays() <= MaxDays - 1) ScheduleDailyRewardNotifications();
    BonusBox* box = _currentBox.Get();
    if (box && box->type == BonusType::NoxelPoints)
        if (UIEffects* flyer = UIEffects::Instance()) {
            // The flight ends at the counter's icon, or at the counter itself if it has no icon;
            // without a counter it ends at the screen's own position.
            Vec3 end = GetTransform().Position();
            if (const NoxelPointsUI* counter = GetObject().GetComponentInChildren<NoxelPointsUI>(true))
                end = (counter->icon.Get() ? *counter->icon.Get() : counter->GetObject())
                          .GetTransform()
                          .Position();
            flyer->ShowNoxelPointsAnimation(box->GetTransform().Position(), end, box->count, 1);
        }
    // A hint box has no stock to pay into: the day is booked and the screen closes the same way.
    StartRoutine(Close());
}

Routine DailyBonus::Close() {
    co_await WaitForSeconds(kBeforeClose);
    // Checked once a frame until no flight is left. With no flyer, or nothing in the air, the
    // routine goes straight on.
    for (UIEffects* flyer = UIEffects::Instance(); flyer && flyer->FlightsInAir() > 0;)
        co_await NextFrame();
    UserProgress::Instance().SaveToDisk(); // the landed points, booked with their day
    SplashScreen::Show(Color::White(), kFadeIn);
    // Waited here rather than in the fade's callback: a level load cancels the fade, never the close.
    co_await WaitForSeconds(kFadeIn);
    // Both calls come in the same step after the fade-in, so the screen is switched off while the
    // white still covers it.
    SplashScreen::Hide(kFadeOut);
    Hide();
}

BonusBox* DailyBonus::CurrentBox() const { return _currentBox.Get(); }

void DailyBonus::Hide() { GetObject().SetActive(false); }

void DailyBonus::ScheduleDailyRewardNotifications() {
    LocalNotifications::CancelAll();
    LocalNotification reminder;
    reminder.title = "Daily bonus is available!";
    reminder.text = "Collect now!";
    // Ticks become seconds, divided as doubles so that no fraction is lost: 1440 minutes in 100-ns
    // ticks give 86,400 seconds.
    reminder.delay =
        static_cast<double>(IntervalTicks(Vantrel::Instance().GameConfig().daily_bonus_minutes)) /
        static_cast<double>(WallClock::TicksPerSecond);
    reminder.accentColor = Color::Black();
    reminder.smallIcon = NotificationIcon::Star;
    LocalNotifications::Schedule(reminder);
}

} // namespace rb
