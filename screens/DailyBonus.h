#pragma once

#include "engine/scene/Component.h"

#include <cstdint>
#include <vector>

namespace rb {

class BonusBox;
class ObjectPool;

// The daily bonus screen: once per interval (remote daily_bonus_minutes), for at most nine
// collections in the life of the installation, it offers the next of its nine boxes. Collecting
// books the day, pays the box, closes the screen and schedules a reminder for the next one.
class DailyBonus : public Component {
public:
    static constexpr int MaxDays = 9;
    static constexpr std::int64_t TicksPerMinute = 60LL * 10'000'000;

    Handle<ObjectPool> NoxelPointsPool; // kept for the scene; the flights use the HUD's flyer

    // The cached instance, else the first daily bonus below the HUD (inactive ones included).
    static DailyBonus* Instance();

    // The stored "CollectedBonusDays" and "LastDayBonusTimestamp" (local ticks); the setters do not
    // save.
    static int CollectedDays();
    static void SetCollectedDays(int days);
    static std::int64_t LastDayBonusTimestamp();
    static void SetLastDayBonusTimestamp(std::int64_t ticks);

    // The interval in 100-ns ticks; a negative number of minutes counts as none.
    static std::int64_t IntervalTicks(int minutes);
    // Whether a bonus last collected at lastTicks is due at nowTicks (a clock set back delays it).
    static bool IsDue(std::int64_t nowTicks, std::int64_t lastTicks, int minutes);

    // Shows the screen when it is switched on, not already up, not all nine are collected and the
    // interval has passed.
    void ShowIfNeeded();
    // Boxes before collectedDays as collected, that one as current, the later ones as future days.
    void ShowBonuses(int collectedDays);
    void OnCollect();
    void Hide();
    // Replaces any pending reminder by one due an interval from now.
    static void ScheduleDailyRewardNotifications();

    BonusBox* CurrentBox() const;

    void Awake() override;
    void OnDestroy() override;

private:
    // Waits for the box's points to land, saves them, and fades the screen away.
    Routine Close();

    Handle<BonusBox> _currentBox;
    // One collection per showing, however often the button is pressed.
    bool collected = false;
    static inline Handle<DailyBonus> instance;
};

} // namespace rb
