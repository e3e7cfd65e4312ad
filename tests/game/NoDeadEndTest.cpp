// The player is never left on an empty screen: a screen the HUD cannot show and a level scene that
// does not load both lead on to a level.
#include "PlainListFixture.h"
#include "core/LevelHud.h"
#include "core/LevelManager.h"
#include "engine/log/LogCapture.h"
#include "engine/scene/Scene.h"

#include <fstream>

using namespace rb;
using rb::testing::PlainListFixture;

namespace {

constexpr Vec3 kStar{60, -40, 0}; // where Level_TapStar puts its star

class NoDeadEndTest : public PlainListFixture {
protected:
    std::string LevelScene() const {
        SceneManager& scenes = Engine::Instance().Scenes();
        return scenes.SceneCount() == 2 ? scenes.GetSceneAt(1)->Name() : "";
    }
    // A new process on fresh data with this remote record.
    void RestartWithRemoteRecord(const std::string& record) {
        Engine::Reset();
        UserProgress::ResetInstance();
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        const std::filesystem::path file = dataDir / "remote.json";
        std::ofstream(file) << record;
        StartSdk(file);
    }
};

// A HUD without the category screen or the advert-level offer.
struct NoScreensHud : LevelHud {
    void PrepareLevelTiles(int) override {}
    void InitLargeCategoryScreen() override {}
    bool ShowCategoryScreen() override { return false; }
    bool ShowAdLevelOffer(const LevelInfo&) override { return false; }
};

// Categories are on unless the record says otherwise.
TEST_F(NoDeadEndTest, WithoutACategoryScreenTheHubPlaysThePlainList) {
    const char* records[] = {
        "garbage, not JSON",
        "{}",
        R"({"game_settings": {"rateus_popup_level": 3}})",
    };
    for (const char* record : records) {
        SCOPED_TRACE(record);
        RestartWithRemoteRecord(record);
        LogCapture log;
        NoScreensHud hud;
        ASSERT_TRUE(Engine::Instance().Scenes().LoadScene("MainScene", LoadSceneMode::Single));
        LevelHud::SetCurrent(&hud); // in place of the scene's HUD, before the hub's first frame
        runner.StepUntil(
            [] { return Game::Instance() && Game::Instance()->CurrentState == GameState::LevelIsWaiting; });
        Game& game = *Game::Instance();
        ASSERT_EQ(game.CurrentState, GameState::LevelIsWaiting);
        EXPECT_EQ(LevelScene(), "Level_TapStar");
        EXPECT_EQ(log.Count(LogLevel::Error, "cannot show the category screen"), 1);
        EXPECT_FALSE(game.Levels->CategoriesEnabled());

        // The road goes on through the plain list.
        TapWorld(kStar);
        runner.StepSeconds(1.1f);
        game.LoadNextLevel();
        runner.StepUntil([&] { return game.CurrentState == GameState::LevelIsWaiting; });
        EXPECT_EQ(LevelScene(), "Level_TapMoon");
        LevelHud::SetCurrent(nullptr);
    }
}

// A HUD with a category screen but no advert-level offer.
struct CategoryScreenOnlyHud : LevelHud {
    void PrepareLevelTiles(int) override {}
    void InitLargeCategoryScreen() override {}
    bool ShowCategoryScreen() override {
        ++categoryScreens;
        return true;
    }
    bool ShowAdLevelOffer(const LevelInfo&) override { return false; }
    int categoryScreens = 0;
};

TEST_F(NoDeadEndTest, WithoutAnAdvertLevelOfferTheHubPlaysThePlainList) {
    RestartWithRemoteRecord(R"({"game_settings": {"levels_unlock_with_ad": 1, "levels_ad_first": 2}})");
    CategoryScreenOnlyHud hud;
    SceneManager& scenes = Engine::Instance().Scenes();
    ASSERT_TRUE(scenes.LoadScene("MainScene", LoadSceneMode::Single));
    LevelHud::SetCurrent(&hud); // in place of the scene's HUD, before the hub's first frame
    runner.Step();
    Game& game = *Game::Instance();
    EXPECT_EQ(hud.categoryScreens, 1);
    EXPECT_EQ(LevelScene(), "");

    // The player picks the first level of the category and wins it; the second is an advert level.
    game.LoadLevelByInfo(game.Levels->Categories()[0].levels[0]);
    runner.StepUntil([&] { return game.CurrentState == GameState::LevelIsWaiting; });
    ASSERT_TRUE(game.Levels->Categories()[0].levels[1].adLevel);
    LogCapture log;
    game.ChangeGameState(GameState::LevelCompleted, false);
    game.LoadNextLevel();
    runner.StepUntil([&] { return game.CurrentState == GameState::LevelIsWaiting && LevelScene() != ""; });
    EXPECT_EQ(log.Count(LogLevel::Error, "cannot show the advert-level offer"), 1);
    EXPECT_EQ(LevelScene(), "Level_TapMoon");
    LevelHud::SetCurrent(nullptr);
}

TEST_F(NoDeadEndTest, ALevelSceneThatDoesNotLoadIsLoggedCountedAndPassedOver) {
    Engine::Instance().Scenes().RegisterSceneSource(
        "Level_TapStar", R"({"objects": [{"name": "Star", "components": [{"type": "Switch", "of": 1}]}]})");
    LogCapture log;
    Game& game = StartMainScene();
    ASSERT_EQ(game.CurrentState, GameState::LevelIsWaiting);
    EXPECT_EQ(LevelScene(), "Level_TapMoon");
    EXPECT_EQ(game.CurrentLevelInfo->sceneName, "Level_TapMoon");
    EXPECT_EQ(AnalyticsCount(R"("name":"level_load_failed","parameter":"Level_TapStar")"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "\"Level_TapStar\" did not load"), 1);
    // Nothing of the broken level is stored: it is tried again in the next run.
    EXPECT_EQ(UserProgress::Instance().GetInt("Level_TapStar_completed", 0), 0);

    // A restart of the level after it keeps to it; the broken one stays passed over.
    game.RestartCurentLevel(false);
    runner.StepUntil([&] { return game.CurrentState == GameState::LevelIsWaiting; });
    EXPECT_EQ(LevelScene(), "Level_TapMoon");
}

TEST_F(NoDeadEndTest, WhenNoLevelLoadsTheHubSaysSoAndStops) {
    SceneManager& scenes = Engine::Instance().Scenes();
    const std::vector<std::string> levels = LevelManager::LoadAsset("levels/LevelManager")->Levels;
    for (const std::string& level : levels)
        scenes.RegisterSceneSource(level, "{\"objects\": [");
    LogCapture log;
    ASSERT_TRUE(scenes.LoadScene("MainScene", LoadSceneMode::Single));
    runner.Step(60);
    EXPECT_EQ(scenes.SceneCount(), 1);
    EXPECT_EQ(AnalyticsCount("level_load_failed"), static_cast<int>(levels.size()));
    EXPECT_EQ(log.Count(LogLevel::Error, "no level of the plain list loads"), 1);
}

} // namespace
