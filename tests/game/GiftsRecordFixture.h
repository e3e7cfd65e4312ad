#pragma once

#include "GameFixture.h"
#include "core/LevelManager.h"
#include "core/SplashScreen.h"
#include "engine/scene/Scene.h"
#include "engine/time/WallClock.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/CategoriesScreen.h"
#include "screens/HUD.h"

#include <string>

namespace rb::testing {

// The bundled game on the record that switches the gift screen (a gift every 3 wins, the chapters
// night, tricks and motion to give) and the daily bonus on, with the store's clock in the test's hand.
class GiftsRecordFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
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
        EXPECT_TRUE(Engine::Instance().Scenes().LoadScene("MainScene", LoadSceneMode::Single));
        runner.StepSeconds(0.5f);
        EXPECT_NE(HUD::Instance(), nullptr);
        return *HUD::Instance();
    }
    Game& game() { return *Game::Instance(); }
    Object* Find(const std::string& path) {
        return Engine::Instance().Scenes().GetSceneByName("MainScene")->Find("HUD")->FindPath(path);
    }
    bool Shown(const std::string& path) {
        Object* o = Find(path);
        return o && o->IsActiveInHierarchy();
    }
    std::string TextOf(const std::string& path) { return Find(path)->GetComponent<Text>()->GetText(); }
    CategoryInfo& Chapter(const std::string& key) { return *game().Levels->GetCategoryById(key); }
    std::string LevelScene() {
        SceneManager& scenes = Engine::Instance().Scenes();
        return scenes.SceneCount() == 2 ? scenes.GetSceneAt(1)->Name() : "";
    }
    float OverlayAlpha() {
        SplashScreen* overlay = SplashScreen::Instance();
        Image* image = overlay ? overlay->GetComponent<Image>() : nullptr;
        return image && overlay->GetObject().IsActiveInHierarchy() ? image->color.a : 0.f;
    }
    // Plays a level of a chapter and wins it (its first win unless played before).
    void WinLevel(const std::string& chapter, int index) {
        game().LoadLevelByInfo(Chapter(chapter).levels[index]);
        runner.StepUntil([&] { return game().CurrentState == GameState::LevelIsWaiting; });
        HUD::Instance()->GetCategoriesScreen()->Hide();
        runner.StepSeconds(0.6f); // the overlay fades out
        game().ChangeGameState(GameState::LevelCompleted, false);
    }

    std::int64_t now = 638'000'000'000'000'000; // a day in 2022, in local ticks
};

} // namespace rb::testing
