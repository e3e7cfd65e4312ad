#pragma once

#include "HudRoadFixture.h"
#include "engine/time/WallClock.h"

#include <string>

namespace rb::testing {

// The bundled game on the record that switches the gift screen (a gift every 3 wins, the chapters
// night, tricks and motion to give) and the daily bonus on, with the store's clock in the test's hand.
class GiftsRecordFixture : public HudRoadFixture {
protected:
    void SetUp() override {
        HudRoadFixture::SetUp();
        Engine::Reset();
        StartSdk(Assets::ContentRoot() / "remote_config_gifts.json");
        UserProgress::Instance().SetClock([this] { return now; });
    }

    // The main scene on the chapter list; by default with today's bonus already collected.
    HUD& StartAtChapters(bool bonusCollected = true) {
        if (bonusCollected) {
            UserProgress::Instance().SetInt("CollectedBonusDays", 1);
            UserProgress::Instance().SetLong("LastDayBonusTimestamp", now);
        }
        return HudRoadFixture::StartAtChapters();
    }
    // Plays a level of a chapter and wins it (its first win unless played before).
    void WinLevel(const std::string& chapter, int index) {
        PlayLevel(chapter, index);
        game().ChangeGameState(GameState::LevelCompleted, false);
    }

    std::int64_t now = 638'000'000'000'000'000; // a day in 2022, in local ticks
};

} // namespace rb::testing
