/*
 * Runs the game on its real main scene and checks what happens around a level: loading, winning,
 * failing, skipping, restarting and booking, along with the play day, haptics and a damaged
 * progress file. The first group drives Game directly through taps and state changes. The second
 * group replaces the first level with a small scene of switches and checks how the arbiter
 * component turns their states into a verdict. Tests that need several runs reset the engine
 * first, then the progress store, and then start the SDK again, since all three outlive a single
 * scene.
 */
#include "PlainListFixture.h"
#include "core/EffectsManager.h"
#include "core/ImgLevel_CompleteMarker.h"
#include "core/LevelManager.h"
#include "engine/platform/Haptics.h"
#include "engine/scene/Scene.h"
#include "engine/time/WallClock.h"
#include "engine/tween/Tweens.h"

#include <fstream>
#include <limits>

using namespace rb;
using rb::testing::PlainListFixture;
using rb::testing::Switch;

namespace {

constexpr Vec3 kStar{60, -40, 0}; // where Level_TapStar puts its star

class GameFlowTest : public PlainListFixture {};

TEST_F(GameFlowTest, TheFirstLevelLoadsBesideTheMainSceneAndATapBooksIt) {
    // Both callbacks write into one list, so the comparison below checks the order of the events
    // as well as their contents.
    std::vector<std::string> order;
    Subscription before = Game::BeforeNewLevelLoad.Subscribe([&](LevelInfo& level) {
        order.push_back("before " + level.sceneName + " state " +
                        std::to_string(int(Game::Instance()->CurrentState)));
    });
    Subscription after = Game::AfterNewLevelLoaded.Subscribe([&](LevelInfo& level) {
        order.push_back("after " + level.sceneName + " scenes " +
                        std::to_string(Engine::Instance().Scenes().SceneCount()));
    });
    Game& game = StartMainScene();
    // The first event comes before the state has left its value 0. The second comes when the level
    // scene is already loaded beside the main scene, which makes two.
    EXPECT_EQ(order,
              (std::vector<std::string>{"before Level_TapStar state 0", "after Level_TapStar scenes 2"}));
    EXPECT_EQ(AnalyticsCount(R"("level_started","tag":"Level_TapStar","level":1)"), 1);
    EXPECT_EQ(AnalyticsCount("application_loaded"), 1);

    int completed = 0;
    Subscription won = Game::LevelCompleted.Subscribe([&](LevelInfo&) { ++completed; });
    TapWorld(kStar);
    EXPECT_EQ(completed, 0) << "the win waits for the celebration delay";
    // Just over a second, enough for the delayed win to arrive.
    runner.StepSeconds(1.1f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(game.CurrentState, GameState::LevelCompleted);
    EXPECT_EQ(AnalyticsCount(R"("level_completed","tag":"Level_TapStar","level":1)"), 1);
    EXPECT_EQ(UserProgress::Instance().GetInt("Level_TapStar_completed", 0), 1);
    EXPECT_EQ(UserProgress::Instance().GetString("last_completed_level"), "Level_TapStar");
    EXPECT_EQ(game.Levels->NextLevelNumberInGameUI(), 2);
    // The win must reach the disk at once and not wait for the game to be closed.
    EXPECT_TRUE(std::filesystem::exists(dataDir / "data.gd"));
}

TEST_F(GameFlowTest, ASecondRunWithTheSameDataContinuesAtTheNextLevel) {
    StartMainScene();
    TapWorld(kStar);
    runner.StepSeconds(1.1f);
    ASSERT_EQ(Game::Instance()->CurrentState, GameState::LevelCompleted);

    // A new process: a fresh engine and SDK, the store read back from disk.
    Engine::Reset();
    // The data folder is left alone, so the new store reads what the first run saved.
    UserProgress::ResetInstance();
    StartSdk();
    Game& game = StartMainScene();
    EXPECT_EQ(game.CurrentLevelInfo->sceneName, "Level_TapMoon");
    EXPECT_EQ(AnalyticsCount(R"("level_started","tag":"Level_TapMoon","level":2)"), 1);
}

TEST_F(GameFlowTest, EndStatesAreEnteredOnceAndDoNotAlternateUntilTheNextLoad) {
    Game& game = StartMainScene();
    int completed = 0, failed = 0;
    Subscription a = Game::LevelCompleted.Subscribe([&](LevelInfo&) { ++completed; });
    Subscription b = Game::LevelFailed.Subscribe([&](LevelInfo&) { ++failed; });
    game.ChangeGameState(GameState::LevelCompleted, false);
    // The repeat must be ignored, or the win would be announced and booked twice.
    game.ChangeGameState(GameState::LevelCompleted, false);
    game.ChangeGameState(GameState::LevelFailed, false);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(failed, 0) << "a won level cannot be lost afterwards";
    EXPECT_EQ(UserProgress::Instance().GetInt("Level_TapStar_completed", 0), 1);
    // Going back to loading opens the level for a new ending, so the failure that was refused
    // above is accepted now.
    game.ChangeGameState(GameState::LevelIsLoading, true);
    game.ChangeGameState(GameState::LevelFailed, false);
    EXPECT_EQ(failed, 1);
}

TEST_F(GameFlowTest, ARestartDuringTheWinDelayCancelsTheWin) {
    Game& game = StartMainScene();
    game.CompleteLevelWithDelay(1.0f);
    // Half of the one-second delay has passed, so a win that was not cancelled would come due
    // within the full second stepped after the restart.
    runner.StepSeconds(0.5f);
    game.RestartCurentLevel(false);
    runner.StepUntil([&] { return game.CurrentState == GameState::LevelIsWaiting; });
    runner.StepSeconds(1.0f);
    EXPECT_EQ(game.CurrentState, GameState::LevelIsWaiting);
    EXPECT_EQ(UserProgress::Instance().GetInt("Level_TapStar_completed", 0), 0);
    EXPECT_EQ(Engine::Instance().Scenes().SceneCount(), 2) << "the old level was unloaded";
}

TEST_F(GameFlowTest, ALevelLoadStopsEveryEffect) {
    Game& game = StartMainScene();
    ParticleSystem* confetti = EffectsManager::Instance()->PlayEffect(FXType::Confeti);
    ASSERT_NE(confetti, nullptr);
    EXPECT_TRUE(confetti->IsEmitting());
    game.RestartCurentLevel(false);
    // No frame is stepped after the restart, so the effects have to stop within the call itself.
    EXPECT_FALSE(confetti->IsEmitting());
}

TEST_F(GameFlowTest, ASkipBooksLikeAWinWithoutTheWinEvent) {
    Game& game = StartMainScene();
    int completed = 0;
    Subscription a = Game::LevelCompleted.Subscribe([&](LevelInfo&) { ++completed; });
    game.SkipLevelWithoutAd();
    runner.StepUntil([&] { return game.CurrentState == GameState::LevelIsWaiting; });
    // A skip marks the level as completed and moves on, but neither the win event nor its
    // analytics line may appear; otherwise skips would be counted as wins.
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(UserProgress::Instance().GetInt("Level_TapStar_completed", 0), 1);
    EXPECT_EQ(game.CurrentLevelInfo->sceneName, "Level_TapMoon");
    EXPECT_EQ(AnalyticsCount("level_completed"), 0);
}

TEST_F(GameFlowTest, SeveralLevelScenesAreUnloadedLastFirstBeforeTheNextLoads) {
    Game& game = StartMainScene();
    SceneManager& scenes = Engine::Instance().Scenes();
    scenes.RegisterSceneSource("Extra1", R"({"objects": [{"name": "A"}]})");
    scenes.RegisterSceneSource("Extra2", R"({"objects": [{"name": "B"}]})");
    // With these two there are four scenes: main, the level and both extras. A load that removed
    // just one level scene would leave some behind.
    ASSERT_TRUE(scenes.LoadScene("Extra1", LoadSceneMode::Additive));
    ASSERT_TRUE(scenes.LoadScene("Extra2", LoadSceneMode::Additive));
    game.LoadNextLevel();
    runner.StepUntil([&] { return game.CurrentState == GameState::LevelIsWaiting; });
    ASSERT_EQ(scenes.SceneCount(), 2);
    EXPECT_EQ(scenes.GetSceneAt(0)->Name(), "MainScene");
    // Nothing has been completed yet, so the next level is still the first one.
    EXPECT_EQ(scenes.GetSceneAt(1)->Name(), "Level_TapStar");
}

TEST_F(GameFlowTest, ANewerLoadWinsOverAnOlderOneAtAnyStageAndOneLevelSceneRemains) {
    // The newer load starts while the older one unloads the old level, loads its own, or is done.
    for (int frames = 0; frames <= 6; ++frames) {
        SCOPED_TRACE(frames);
        Game& game = StartMainScene();
        SceneManager& scenes = Engine::Instance().Scenes();
        game.LoadLevelByName("Level_TapMoon");
        runner.Step(frames);
        game.LoadLevelByName("Level_DontTap");
        runner.StepUntil([&] { return game.CurrentState == GameState::LevelIsWaiting; });
        // Extra frames after the level is ready, so that a leftover of the older load would have
        // time to add its scene or change the state.
        runner.Step(5);
        ASSERT_EQ(scenes.SceneCount(), 2);
        EXPECT_EQ(scenes.GetSceneAt(1)->Name(), "Level_DontTap");
        EXPECT_EQ(game.CurrentLevelInfo->sceneName, "Level_DontTap");
        EXPECT_EQ(game.CurrentState, GameState::LevelIsWaiting);
        // Each round needs an untouched game, or the scenes and progress of the last one would
        // decide where the load begins.
        Engine::Reset();
        UserProgress::ResetInstance();
        StartSdk();
    }
}

TEST_F(GameFlowTest, ThePlayDayAdvancesOnceHoweverManyDaysPassed) {
    UserProgress& store = UserProgress::Instance();
    store.SetPlayDay(4);
    // Three days have gone by, yet the day goes from 4 to 5 and not to 7.
    store.SetLastDayRewardTimestamp(WallClock::NowTicks() - 3 * WallClock::TicksPerDay);
    StartMainScene();
    EXPECT_EQ(store.PlayDay(), 5);
    // The reward time was moved up to the present with the first advance, so ten more per-frame
    // checks find nothing due.
    runner.Step(10);
    EXPECT_EQ(store.PlayDay(), 5);
    // 24 hours pass while the game runs.
    store.SetLastDayRewardTimestamp(WallClock::NowTicks() - WallClock::TicksPerDay);
    // A single frame is enough, because the check runs every frame and not just at start-up.
    runner.Step();
    EXPECT_EQ(store.PlayDay(), 6);
}

TEST_F(GameFlowTest, ThePlayDayChecksUseTheStoreClockAndSaturate) {
    struct Case {
        const char* name;
        int playDay;
        std::string lastReward;
        std::int64_t clockOffset; // the store's clock against the wall clock, in days
        int expectedDay;
    };
    const std::int64_t wallNow = WallClock::NowTicks();
    // A clock two days ahead of the last reward advances the day from 4 to 5. In the third case
    // the reward lies two days back by the wall clock but one day ahead by the store's clock,
    // which is three days behind, so the day stays 4. The largest day has a reward due but cannot
    // be raised without overflowing, so it stays as it is.
    const Case cases[] = {
        // Outside data near the 64-bit minimum: the start-up check must not overflow.
        {"timestamp at the minimum", 4, "-9223372036854775800", 0, 5},
        {"store clock two days ahead", 4, std::to_string(wallNow), 2, 5},
        {"store clock behind", 4, std::to_string(wallNow - 2 * WallClock::TicksPerDay), -3, 4},
        {"largest day", std::numeric_limits<int>::max(), "0", 0, std::numeric_limits<int>::max()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserProgress& store = UserProgress::Instance();
        const std::int64_t storeNow = wallNow + c.clockOffset * WallClock::TicksPerDay;
        // The clock returns a fixed value, so the stored times can be compared exactly below.
        store.SetClock([storeNow] { return storeNow; });
        store.SetPlayDay(c.playDay);
        // Written as text under the raw key, the way outside data would arrive, so the parsing is
        // tested too.
        store.SetString("LastDayRewardTimestamp", c.lastReward);
        StartMainScene();
        runner.Step(3); // the per-frame check agrees with the start-up one
        EXPECT_EQ(store.PlayDay(), c.expectedDay);
        // The reward time is checked only when the day moved. The case at the largest day is left
        // out by this, since its day is the same before and after.
        if (c.expectedDay != c.playDay) {
            EXPECT_EQ(store.LastDayRewardTimestamp(), storeNow);
        }
        EXPECT_EQ(store.LastPlayTime(), storeNow);
        Engine::Reset();
        UserProgress::ResetInstance();
        StartSdk();
    }
}

TEST_F(GameFlowTest, AFreshInstallStartsAtPlayDayOne) {
    StartMainScene();
    EXPECT_EQ(UserProgress::Instance().PlayDay(), 1);
    EXPECT_GT(UserProgress::Instance().LastPlayTime(), 0);
}

TEST_F(GameFlowTest, HapticsAreDroppedWhileVibrationIsOff) {
    Game& game = StartMainScene();
    UserProgress::Instance().SetEnableVibrations(false);
    int before = Haptics::PlayedCount();
    // An ending that normally vibrates, so an unchanged count shows that the setting was obeyed.
    game.ChangeGameState(GameState::LevelFailed, false);
    EXPECT_EQ(Haptics::PlayedCount(), before);
    UserProgress::Instance().SetEnableVibrations(true);
    // The failed state has to be left first, or the win would be refused and no haptic played.
    game.ChangeGameState(GameState::LevelIsLoading, true);
    game.ChangeGameState(GameState::LevelCompleted, false);
    EXPECT_EQ(Haptics::PlayedCount(), before + 1);
    EXPECT_EQ(Haptics::LastPlayed(), HapticEffect::LightImpact);
}

TEST_F(GameFlowTest, AForeignProgressFileNeitherCrashesNorStopsTheGame) {
    std::filesystem::create_directories(dataDir);
    std::ofstream(dataDir / "data.gd", std::ios::binary) << "not a progress file at all";
    // The file has to be in place before the store is created anew, because that is when it gets
    // read.
    UserProgress::ResetInstance();
    Game& game = StartMainScene();
    EXPECT_EQ(game.CurrentLevelInfo->sceneName, "Level_TapStar");
    bool movedAside = false;
    // The bad file must be kept under a new name. The name is matched by its beginning only, so
    // anything may follow it.
    for (const auto& entry : std::filesystem::directory_iterator(dataDir))
        movedAside |= entry.path().filename().string().starts_with("data.gd.corrupt");
    EXPECT_TRUE(movedAside);
}

// A level scene whose conditions the test switches.
class ArbiterTest : public PlainListFixture {
protected:
    // Puts a scene with three switches and one arbiter in place of the first level. The source
    // must be registered before the main scene starts, because the hub loads that level straight
    // away. The text given is pasted into the arbiter's JSON, so it has to be a list of fields
    // without a trailing comma.
    ImgLevel_CompleteMarker& LoadLevel(const std::string& arbiterFields) {
        Engine::Instance().Scenes().RegisterSceneSource("Level_TapStar", R"({"objects": [
            {"name": "A", "components": [{"type": "Switch"}]},
            {"name": "B", "components": [{"type": "Switch"}]},
            {"name": "Bad", "components": [{"type": "Switch"}]},
            {"name": "Arbiter", "components": [{"type": "ImgLevel_CompleteMarker", )" +
                                                                             arbiterFields + "}]}]}");
        game = &StartMainScene();
        Scene* level = Engine::Instance().Scenes().GetSceneByName("Level_TapStar");
        a = level->Find("A")->GetComponent<Switch>();
        b = level->Find("B")->GetComponent<Switch>();
        bad = level->Find("Bad")->GetComponent<Switch>();
        return *level->Find("Arbiter")->GetComponent<ImgLevel_CompleteMarker>();
    }
    Game* game = nullptr;
    // Owned by the level scene and valid only until it is unloaded; each LoadLevel call fetches
    // them again.
    Switch *a = nullptr, *b = nullptr, *bad = nullptr;
};

TEST_F(ArbiterTest, AListMustHoldLongerThanTheHoldTimeWithoutABreak) {
    auto& arbiter = LoadLevel(R"("completeMarkers": ["A", "B"], "neededCompleteTime": 0.5)");
    a->on = b->on = true;
    // 0.3 seconds, one frame off, then 0.4 seconds: 0.7 in total, but the unbroken hold is only
    // 0.4 and below the needed 0.5. The last 0.2 bring it to 0.6.
    runner.StepSeconds(0.3f);
    b->on = false;
    runner.Step();
    b->on = true;
    runner.StepSeconds(0.4f);
    EXPECT_FALSE(arbiter.IsReportedCompleted()) << "the break restarted the hold";
    runner.StepSeconds(0.2f);
    EXPECT_TRUE(arbiter.IsReportedCompleted());
}

TEST_F(ArbiterTest, AnyOrAllOfAListAndTheSecondList) {
    struct Case {
        const char* fields;
        bool aOn, bOn;
        bool wins;
    };
    // One of two switches is not enough unless any of them may decide; the second list and the
    // single marker each win on their own. An empty list must not win, although no condition in it
    // is unmet.
    const Case cases[] = {
        {R"("completeMarkers": ["A", "B"])", true, false, false},
        {R"("completeMarkers": ["A", "B"], "completeIfAny": true)", false, true, true},
        {R"("completeMarkers": ["A"], "completeMarkers2": ["B"])", false, true, true},
        {R"("completeMarker": "B")", false, true, true},
        {R"("completeMarkers": [])", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        auto& arbiter = LoadLevel(c.fields);
        a->on = c.aOn;
        b->on = c.bOn;
        // No hold time is set in these cases, so two frames are enough for a verdict.
        runner.Step(2);
        EXPECT_EQ(arbiter.IsReportedCompleted(), c.wins);
        Engine::Reset();
        UserProgress::ResetInstance();
        StartSdk();
    }
}

TEST_F(ArbiterTest, AWinAndAFailureInOneFrameCountAsAWinAndAVerdictCountsOnce) {
    auto& arbiter = LoadLevel(R"("completeMarker": "A", "failedMarker": "Bad")");
    int failed = 0;
    Subscription f = Game::LevelFailed.Subscribe([&](LevelInfo&) { ++failed; });
    a->on = bad->on = true;
    // Both conditions turn true before the same frame, so the arbiter has to choose, and the win
    // takes precedence.
    runner.Step();
    EXPECT_TRUE(arbiter.IsReportedCompleted());
    EXPECT_FALSE(arbiter.IsReportedFailed());
    // A failure reported by a direct call after the win must be ignored as well.
    arbiter.LevelFailed();
    // Long enough for the delayed win to be booked while both switches stay on.
    runner.StepSeconds(1.2f);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(game->CurrentState, GameState::LevelCompleted);
    EXPECT_EQ(AnalyticsCount("level_completed"), 1) << "conditions that stay true do not win again";
}

TEST_F(ArbiterTest, AFailureRestartsTheLevelAfterOneAndAHalfSeconds) {
    auto& arbiter = LoadLevel(R"("failedMarker": "Bad")");
    // The handle turns false once the arbiter is destroyed, which shows that the scene was really
    // reloaded and not just reset.
    Handle<ImgLevel_CompleteMarker> first(&arbiter);
    bad->on = true;
    runner.Step();
    EXPECT_EQ(game->CurrentState, GameState::LevelFailed);
    EXPECT_EQ(AnalyticsCount("level_failed"), 1);
    // 1.4 seconds is just under the restart time, and the 0.2 that follow bring it to 1.6, just
    // over.
    runner.StepSeconds(1.4f);
    EXPECT_TRUE(first) << "not restarted yet";
    runner.StepSeconds(0.2f);
    runner.StepUntil([&] { return game->CurrentState == GameState::LevelIsWaiting; });
    EXPECT_FALSE(first) << "a fresh level scene with a fresh arbiter";
    // One start for the first load and one for the restart.
    EXPECT_EQ(AnalyticsCount(R"("level_started","tag":"Level_TapStar")"), 2);
}

TEST_F(ArbiterTest, WithoutAutomaticRestartAFailedLevelStaysFailed) {
    LoadLevel(R"("failedMarker": "Bad", "AutoRestartFailedLevel": false)");
    bad->on = true;
    // Past the 1.5 seconds after which a restart would have come; the single start counted below
    // confirms that none did.
    runner.StepSeconds(2.0f);
    EXPECT_EQ(game->CurrentState, GameState::LevelFailed);
    EXPECT_EQ(AnalyticsCount("level_started"), 1);
}

} // namespace
