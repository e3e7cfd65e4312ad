/*
 * Plays the real game frame by frame, through scenes, taps, button handlers and simulated adverts,
 * and reads the outcome from HUD objects, saved progress, analytics and the overlay. A test loads
 * the main scene, sets points or advert behaviour, triggers one change, then steps the runner
 * until the change has landed, because loads, fades and adverts take several frames. Progress,
 * adverts, tweens and scenes are shared singletons, so a setting made early in a test also holds
 * for its later steps. A second fixture replaces the main scene with a tiny one to watch points
 * fly and land one at a time.
 */
#include "GameFixture.h"
#include "core/LevelManager.h"
#include "core/ObjectPool.h"
#include "core/SplashScreen.h"
#include "engine/log/LogCapture.h"
#include "engine/platform/Reachability.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/CategoriesScreen.h"
#include "screens/CategoryItem.h"
#include "screens/HUD.h"
#include "screens/LevelItem.h"
#include "screens/LevelsScreen.h"
#include "screens/NoxelPointsUI.h"
#include "screens/ReplayButton.h"
#include "screens/RestartButton.h"
#include "screens/SettingsButton.h"
#include "screens/SpecialLevelScreen.h"
#include "screens/UIEffects.h"
#include "screens/UnlockCategoryPopup.h"

#include <functional>

using namespace rb;
using rb::testing::GameFixture;

namespace {

constexpr Vec3 kStar{60, -40, 0}; // where Level_TapStar puts its star

// The bundled game in category mode: four chapters (free, 2 points, 4 points or an advert, 6 points),
// the third level of each an advert level.
class ChapterRoadTest : public GameFixture {
protected:
    // Must run before the other helpers, which reach through the HUD it loads. The half second
    // lets the start-up overlay clear: the first test expects it to be transparent straight
    // afterwards.
    HUD& StartAtChapters() {
        EXPECT_TRUE(Engine::Instance().Scenes().LoadScene("MainScene", LoadSceneMode::Single));
        runner.StepSeconds(0.5f);
        EXPECT_NE(HUD::Instance(), nullptr);
        return *HUD::Instance();
    }
    Game& game() { return *Game::Instance(); }
    // Paths are relative to the HUD object. The scene is looked up by name, so this works both in
    // the menus and with a level loaded beside the main scene.
    Object* Find(const std::string& path) {
        return Engine::Instance().Scenes().GetSceneByName("MainScene")->Find("HUD")->FindPath(path);
    }
    // A missing object counts as not shown, so expecting false also holds for a path that does not
    // exist. Active in the hierarchy means that a hidden parent hides its children here too.
    bool Shown(const std::string& path) {
        Object* o = Find(path);
        return o && o->IsActiveInHierarchy();
    }
    // Dereferences without a check: the path must exist and carry a Text. Hidden texts can be read
    // as well.
    std::string TextOf(const std::string& path) { return Find(path)->GetComponent<Text>()->GetText(); }
    // The index is the position in the chapter list: 0 basics, 1 night, 2 tricks, 3 the chapter
    // titled Motion. It is not checked against the size.
    CategoryItem& Tile(int index) { return *HUD::Instance()->GetCategoriesScreen()->Items()[index].Get(); }
    bool TileShows(int index, const std::string& part) {
        Object* o = Tile(index).GetObject().FindPath(part);
        return o && o->IsActiveInHierarchy();
    }
    std::string TileText(int index, const std::string& part) {
        return Tile(index).GetObject().FindPath(part)->GetComponent<Text>()->GetText();
    }
    // Refers to the level manager's own record, not a copy, so a call after a purchase sees the
    // new unlock state.
    CategoryInfo& Chapter(const std::string& key) { return *game().Levels->GetCategoryById(key); }
    // A level is loaded as a second scene next to the main one, so exactly two scenes means that a
    // level is there, at index 1. An empty string stands for no level, and also for any other
    // scene count during a change.
    std::string LevelScene() {
        SceneManager& scenes = Engine::Instance().Scenes();
        return scenes.SceneCount() == 2 ? scenes.GetSceneAt(1)->Name() : "";
    }
    // Missing, without an image and inactive all read as 0, the same as fully transparent, so
    // tests can ask whether the overlay covers anything without caring how it was put away.
    float OverlayAlpha() {
        SplashScreen* overlay = SplashScreen::Instance();
        Image* image = overlay ? overlay->GetComponent<Image>() : nullptr;
        return image && overlay->GetObject().IsActiveInHierarchy() ? image->color.a : 0.f;
    }
    // Loads through the game directly, not through HUD::OpenLevelFromCategory, so no advert is
    // asked for and the chapter list has to be hidden by hand. Waiting for LevelIsWaiting comes
    // first because taps and clicks only make sense once the level has started.
    void PlayLevel(const std::string& chapter, int index) {
        game().LoadLevelByInfo(Chapter(chapter).levels[index]);
        runner.StepUntil([&] { return game().CurrentState == GameState::LevelIsWaiting; });
        HUD::Instance()->GetCategoriesScreen()->Hide();
        runner.StepSeconds(0.6f); // the overlay fades out
    }
    // Fits only a level with its star at kStar, such as the first of basics. The second level is
    // won by tapping the moon at another point. The win is booked some frames after the tap, hence
    // the wait.
    void Win() {
        TapWorld(kStar);
        runner.StepUntil([&] { return game().CurrentState == GameState::LevelCompleted; });
    }
};

TEST_F(ChapterRoadTest, TheGameStartsOnTheChapterListWithATilePerChapter) {
    HUD& hud = StartAtChapters();
    EXPECT_EQ(LevelScene(), "");
    EXPECT_TRUE(Shown("Categories"));
    EXPECT_TRUE(hud.Disable3DTouches()) << "level objects behind the menus stay untouched";
    EXPECT_LT(OverlayAlpha(), 0.01f);
    ASSERT_EQ(hud.GetCategoriesScreen()->Items().size(), 4u);
    EXPECT_EQ(Tile(0).Key(), "basics");
    EXPECT_EQ(TileText(0, "Title"), "Basics");
    // None of the 12 levels is completed: the fixture begins with empty progress.
    EXPECT_EQ(TileText(0, "Progress"), "0/12");
    EXPECT_TRUE(TileShows(0, "New"));
    EXPECT_FALSE(TileShows(0, "Lock"));
    EXPECT_TRUE(TileShows(1, "Lock"));
    EXPECT_EQ(TileText(1, "Unlock/Price"), "2");
    // Night can be bought with points only, while tricks, the next tile, also offers an advert. A
    // locked tile shows its price in place of its progress.
    EXPECT_FALSE(TileShows(1, "AdUnlock"));
    EXPECT_TRUE(TileShows(2, "AdUnlock"));
    EXPECT_FALSE(TileShows(2, "Progress"));
    EXPECT_EQ(TileText(3, "Title"), "Motion");
    EXPECT_EQ(TileText(3, "Unlock/Price"), "6");
    EXPECT_FALSE(TileShows(3, "AdUnlock"));
}

// Clicking a locked tile only explains, and the separate unlock button spends. With 1 point
// against a price of 2, the popup shows the price 2 and asks for 2 - 1 = 1 more. With 25 points
// the same click opens nothing, and the button leaves 25 - 2 = 23.
TEST_F(ChapterRoadTest, ALockedChapterShowsWhatIsMissingAndTheUnlockButtonBuysIt) {
    StartAtChapters();
    UserProgress& store = UserProgress::Instance();
    store.SetNoxelPoints(1);
    Tile(1).OnClick();
    EXPECT_TRUE(Shown("Categories/LockedPopup"));
    EXPECT_EQ(TextOf("Categories/LockedPopup/Content/LockInfo/Count"), "2");
    EXPECT_EQ(TextOf("Categories/LockedPopup/Content/Text"), "Collect 1 points\nto unlock");
    Tile(1).OnUnlockButtonClick();
    EXPECT_FALSE(Chapter("night").IsUnlocked()) << "too few points";
    // Closed by hand so that the next check proves that the second click did not open it again.
    Find("Categories/LockedPopup")->SetActive(false);

    store.SetNoxelPoints(25);
    Tile(1).OnClick();
    EXPECT_FALSE(Shown("Categories/LockedPopup")) << "reachable: the unlock button does the buying";
    EXPECT_FALSE(Chapter("night").IsUnlocked());
    Tile(1).OnUnlockButtonClick();
    EXPECT_TRUE(Chapter("night").IsUnlocked());
    EXPECT_EQ(store.NoxelPoints(), 23);
    EXPECT_TRUE(Shown("Categories/UnlockedPopup"));
    // The tile changes from price to progress at once, without a reload of the screen.
    EXPECT_EQ(TileText(1, "Progress"), "0/8");
    EXPECT_EQ(AnalyticsCount(R"("item","name":"night_button")"), 1);

    // Kept after a restart.
    UserProgress::ResetInstance();
    EXPECT_EQ(UserProgress::Instance().NoxelPoints(), 23);
    EXPECT_EQ(UserProgress::Instance().GetInt("night", 0), 1);
}

// Runs the same click twice, first with an advert that closes unpaid, then with one that pays. The
// advert lasts 0.1 s and each wait is 0.3 s, so it has closed by the time of the checks.
TEST_F(ChapterRoadTest, TheAdvertButtonUnlocksOnlyWhenTheAdvertPays) {
    StartAtChapters();
    Vantrel::Instance().Ads().SetSettings({.rewardedPays = false, .rewardedSeconds = 0.1});
    Tile(2).OnAdUnlockButtonClick();
    runner.StepSeconds(0.3f);
    EXPECT_FALSE(Chapter("tricks").IsUnlocked());
    // Leaving rewardedPays out restores its default, a paid advert; the whole settings object is
    // replaced, not merged.
    Vantrel::Instance().Ads().SetSettings({.rewardedSeconds = 0.1});
    Tile(2).OnAdUnlockButtonClick();
    runner.StepSeconds(0.3f);
    EXPECT_TRUE(Chapter("tricks").IsUnlocked());
    EXPECT_EQ(UserProgress::Instance().NoxelPoints(), 0) << "nothing spent";
    EXPECT_EQ(AnalyticsCount(R"("item","name":"tricks_ad")"), 1);
    EXPECT_TRUE(Shown("Categories/UnlockedPopup"));
}

// Every screen change fades the white overlay in, acts behind it, and fades it out again.
TEST_F(ChapterRoadTest, EveryChangeBetweenMenusAndLevelsGoesThroughTheOverlay) {
    HUD& hud = StartAtChapters();
    struct Step {
        const char* what;
        std::function<void()> act;
        float fadeIn; // seconds until the overlay is opaque and the change is made
        // Asked repeatedly while waiting and once more after the fade-out, so it must only read
        // state and change nothing.
        std::function<bool()> done;
    };
    // The steps form one journey: each starts on the screen where the one before it ended, so they
    // cannot be reordered or run alone. The level behind the menu button, for example, is the one
    // opened by the second step.
    const Step steps[] = {
        {"chapter list to level list", [&] { hud.ShowLevelsScreen(Chapter("basics")); }, 0.25f,
         [&] { return Shown("Levels") && TextOf("Levels/Title") == "Basics"; }},
        {"level list to a level", [&] { hud.OpenLevelFromCategory(Chapter("basics").levels[0], false); },
         0.25f, [&] { return LevelScene() == "Level_TapStar" && !Shown("Levels") && !Shown("Categories"); }},
        {"the menu button to the level list", [&] { hud.OpenMenuFromLevel(); }, 0.25f,
         [&] { return Shown("Levels") && LevelScene() == ""; }},
        {"the back button to the chapter list", [&] { hud.OpenCategoriesFromLevelsScreen(); }, 0.25f,
         [&] { return Shown("Categories") && !Shown("Levels"); }},
        {"a level to the chapter list",
         [&] {
             // This step needs a level first. It opens one and lets that change finish, overlay
             // included, so that the fade measured afterwards belongs to the return to the chapter
             // list alone.
             hud.OpenLevelFromCategory(Chapter("basics").levels[0], true);
             runner.StepUntil([&] { return game().CurrentState == GameState::LevelIsWaiting; });
             runner.StepSeconds(0.6f);
             hud.OpenCategoriesFromLevel(Chapter("basics"));
         },
         0.25f, [&] { return Shown("Categories") && LevelScene() == ""; }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        // Samples halfway through the fade-in, 0.125 s of 0.25 s. The wide range from 0.2 to 0.9
        // leaves room for easing and frame rounding, but still fails if the overlay jumps or never
        // appears.
        runner.StepSeconds(step.fadeIn * 0.5f);
        EXPECT_GT(OverlayAlpha(), 0.2f);
        EXPECT_LT(OverlayAlpha(), 0.9f);
        EXPECT_TRUE(runner.StepUntil(step.done, 90));
        runner.StepSeconds(0.55f);
        // Asked again after the fade-out, so a screen that was right only for a moment behind the
        // overlay fails.
        EXPECT_TRUE(step.done());
        EXPECT_LT(OverlayAlpha(), 0.01f) << "faded out again";
    }
}

// The fade to the next level takes twice as long as the menu fades. At 0.25 s a menu change would
// already have been made, but here the old level is still loaded and the overlay is only partly
// in.
TEST_F(ChapterRoadTest, AWinGoesOnToTheNextLevelOfTheChapterThroughAHalfSecondFade) {
    HUD& hud = StartAtChapters();
    PlayLevel("basics", 0);
    Win();
    EXPECT_TRUE(Shown("Next"));
    hud.OnNextButtonClick();
    EXPECT_FALSE(Shown("Next"));
    runner.StepSeconds(0.25f);
    EXPECT_GT(OverlayAlpha(), 0.3f);
    EXPECT_EQ(LevelScene(), "Level_TapStar") << "still fading in";
    runner.StepUntil(
        [&] { return LevelScene() == "Level_TapMoon" && game().CurrentState == GameState::LevelIsWaiting; });
    EXPECT_EQ(TextOf("LevelNumber"), "#2");
}

// The win earns one point: 1 + 1 = 2, exactly the price of night. Reaching a price turns the next
// button from a level change into the unlock popup.
TEST_F(ChapterRoadTest, AWinThatReachesAPriceShowsTheChapterUnlockPopup) {
    HUD& hud = StartAtChapters();
    UserProgress::Instance().SetNoxelPoints(1);
    PlayLevel("basics", 0);
    Win();
    EXPECT_EQ(UserProgress::Instance().NoxelPoints(), 2);
    hud.OnNextButtonClick();
    EXPECT_TRUE(Shown("UnlockCategory"));
    EXPECT_TRUE(hud.Disable3DTouches());
    EXPECT_EQ(hud.UnlockCategory.Get()->ShownCategory(), "night");
    // Leads to the chapter list and unloads the level behind it. The purchase is still left to the
    // tile's own unlock button.
    hud.UnlockCategory.Get()->GotoCategory();
    runner.StepSeconds(0.3f);
    EXPECT_FALSE(Shown("UnlockCategory"));
    EXPECT_TRUE(Shown("Categories"));
    EXPECT_EQ(LevelScene(), "");
    EXPECT_FALSE(Chapter("night").IsUnlocked()) << "the popup opens nothing itself";
}

// In basics, index 1 is the moon level, index 2 an advert level and index 3 the gift box. Going on
// from 1 stops at the offer for 2, and refusing leads to 3, records one loss and leaves 2
// unwatched.
TEST_F(ChapterRoadTest, TheNextLevelAnAdvertLevelComesAsAnOfferThatCanBePassedBy) {
    HUD& hud = StartAtChapters();
    PlayLevel("basics", 1);
    TapWorld({100, 115, 0}); // the moon
    runner.StepUntil([&] { return game().CurrentState == GameState::LevelCompleted; });
    hud.OnNextButtonClick();
    runner.StepUntil([&] { return Shown("SpecialLevel"); });
    runner.StepSeconds(0.1f);
    EXPECT_EQ(LevelScene(), "") << "the level behind the offer is unloaded";
    EXPECT_TRUE(hud.Disable3DTouches());
    hud.SpecialLevel.Get()->OnCancel();
    // The scene name is checked along with the state, so the wait cannot end while no level is
    // loaded.
    runner.StepUntil([&] { return game().CurrentState == GameState::LevelIsWaiting && LevelScene() != ""; });
    EXPECT_FALSE(Shown("SpecialLevel"));
    EXPECT_EQ(LevelScene(), "Level_GiftBox") << "the level after the advert level";
    EXPECT_EQ(AnalyticsCount(R"("item_loss","name":"special_level_)"), 1);
    EXPECT_FALSE(Chapter("basics").levels[2].IsAdForLevelWatched());

    // Passing by a chapter's last level goes back to the chapter list.
    ASSERT_TRUE(hud.ShowAdLevelOffer(Chapter("basics").levels.back()));
    hud.SpecialLevel.Get()->OnCancel();
    runner.StepSeconds(0.8f);
    EXPECT_FALSE(Shown("SpecialLevel"));
    EXPECT_TRUE(Shown("Categories"));
}

TEST_F(ChapterRoadTest, AnAdvertTileOpensItsLevelOnlyAfterAPaidAdvert) {
    HUD& hud = StartAtChapters();
    // A copy is enough, since only the level's identity and its advert flag are needed for the two
    // attempts.
    const LevelInfo advertLevel = Chapter("basics").levels[2];
    ASSERT_TRUE(advertLevel.adLevel);
    Vantrel::Instance().Ads().SetSettings({.rewardedPays = false, .rewardedSeconds = 0.1});
    hud.OpenLevelFromCategory(advertLevel, false);
    // One second is far longer than the 0.1 s advert plus a fade, so a level opened by mistake
    // would be loaded by now.
    runner.StepSeconds(1);
    EXPECT_EQ(LevelScene(), "");
    Vantrel::Instance().Ads().SetSettings({.rewardedSeconds = 0.1});
    hud.OpenLevelFromCategory(advertLevel, false);
    runner.StepUntil([&] { return game().CurrentState == GameState::LevelIsWaiting && LevelScene() != ""; });
    EXPECT_EQ(LevelScene(), "Level_DontTap");
    UserProgress::ResetInstance();
    // The key is "ad_" followed by the level's scene name. It is read from a fresh store, so the
    // paid advert survives a restart.
    EXPECT_EQ(UserProgress::Instance().GetInt("ad_Level_DontTap", 0), 1) << "saved";
}

TEST_F(ChapterRoadTest, TheLevelListRecomputesItsLocksWhenTheMenuButtonReturnsToIt) {
    HUD& hud = StartAtChapters();
    hud.ShowLevelsScreen(Chapter("basics"));
    runner.StepSeconds(0.6f);
    rb::LevelsScreen& list = *hud.levelsScreen.Get();
    // Reads the tile's current info on each call, so the same question after the win shows whether
    // the list was recomputed.
    auto locked = [&](int i) { return list.Tiles()[i].Get()->Info().lockedLevel; };
    EXPECT_FALSE(locked(0));
    EXPECT_TRUE(locked(1));
    EXPECT_FALSE(locked(2)) << "an advert level";
    // The screen keeps more tiles than a chapter may need and switches the spare ones off. Only
    // the active ones are counted, one for each of the 12 levels.
    int shown = 0;
    for (const Handle<LevelItem>& tile : list.Tiles())
        shown += tile.Get()->GetObject().IsActiveSelf();
    EXPECT_EQ(shown, 12) << "of " << list.Tiles().size() << " prepared tiles";
    hud.OpenLevelFromCategory(Chapter("basics").levels[0], false);
    runner.StepUntil([&] { return game().CurrentState == GameState::LevelIsWaiting; });
    Win();
    hud.OpenMenuFromLevel();
    runner.StepSeconds(0.6f);
    // Winning level 0 opens level 1. The tiles were filled before the win, so this fails if the
    // list is merely shown again on return.
    EXPECT_FALSE(locked(1));
    EXPECT_EQ(TextOf("Levels/Progress"), "1/12");
}

// The hint button sells hints through an advert; bought hints come back when their level restarts.
TEST_F(ChapterRoadTest, HintsAndSkipsAreBoughtWithAdvertsAndBoughtHintsStayWithTheirLevel) {
    HUD& hud = StartAtChapters();
    // Counts hint events through the whole test: 1 after the advert, 2 and 3 after two restarts,
    // and still 3 in another level, where the hint has to be bought anew.
    int hintsShown = 0;
    Subscription hints = Game::ShowHints.Subscribe([&] { ++hintsShown; });
    PlayLevel("basics", 0);
    EXPECT_TRUE(Shown("Hint"));
    EXPECT_FALSE(Shown("Skip"));

    hud.OnHintClick();
    EXPECT_FALSE(Shown("Hint"));
    // The notice appears within the click itself, before a frame has passed, and the hint button
    // goes away so that it cannot ask for a second advert.
    EXPECT_TRUE(Shown("AdLoading"));
    runner.StepSeconds(0.3f);
    EXPECT_EQ(hintsShown, 1);
    EXPECT_FALSE(Shown("Hint"));
    EXPECT_TRUE(Shown("Skip"));

    game().RestartCurentLevel(false);
    runner.StepUntil([&] { return game().CurrentState == GameState::LevelIsWaiting; });
    runner.StepSeconds(0.6f);
    EXPECT_EQ(hintsShown, 2) << "shown again after the restart, with no second advert";

    // An unpaid skip keeps the bought hint.
    Vantrel::Instance().Ads().SetSettings({.rewardedPays = false, .rewardedSeconds = 0.1});
    hud.OnSkipClick();
    runner.StepSeconds(0.3f);
    EXPECT_EQ(LevelScene(), "Level_TapStar");
    game().RestartCurentLevel(false);
    runner.StepUntil([&] { return game().CurrentState == GameState::LevelIsWaiting; });
    runner.StepSeconds(0.6f);
    EXPECT_EQ(hintsShown, 3);

    // Another level does not get them for free.
    hud.OpenMenuFromLevel();
    runner.StepSeconds(0.6f);
    hud.OpenLevelFromCategory(Chapter("basics").levels[1], true);
    runner.StepUntil(
        [&] { return game().CurrentState == GameState::LevelIsWaiting && LevelScene() == "Level_TapMoon"; });
    runner.StepSeconds(0.6f);
    EXPECT_EQ(hintsShown, 3);
    EXPECT_TRUE(Shown("Hint"));

    // A paid skip books the level and goes on, without a win event.
    int wins = 0;
    Subscription won = Game::LevelCompleted.Subscribe([&](LevelInfo&) { ++wins; });
    Vantrel::Instance().Ads().SetSettings({.rewardedSeconds = 0.1});
    // The skip button comes up only once the hint has been bought, so the test buys the hint
    // first, as a player would.
    hud.OnHintClick();
    runner.StepSeconds(0.3f);
    hud.OnSkipClick();
    runner.StepSeconds(0.3f);
    // The level counts as completed in the progress although no listener heard of a win.
    EXPECT_EQ(game().Levels->GetLevelCompletedTimes("Level_TapMoon"), 1);
    EXPECT_EQ(wins, 0);
}

TEST_F(ChapterRoadTest, AnAdvertThatClosesAfterTheLevelWasWonChangesNothing) {
    HUD& hud = StartAtChapters();
    int hintsShown = 0;
    Subscription hints = Game::ShowHints.Subscribe([&] { ++hintsShown; });
    PlayLevel("basics", 0);
    Vantrel::Instance().Ads().SetSettings({.rewardedSeconds = 2});
    hud.OnHintClick();
    // Wins the level while the 2 s advert is still open. The advert closes within the following
    // 2.5 s, and its reward then arrives in a state where hints have no place.
    game().ChangeGameState(GameState::LevelCompleted, false);
    runner.StepSeconds(2.5f);
    EXPECT_EQ(hintsShown, 0);
    EXPECT_FALSE(Shown("Hint"));
    EXPECT_TRUE(Shown("Next"));
}

TEST_F(ChapterRoadTest, NoConnectionShowsTheNoticeAndAsksForNoAdvert) {
    HUD& hud = StartAtChapters();
    PlayLevel("basics", 0);
    Reachability::SetForcedOffline(true);
    LogCapture log;
    hud.OnHintClick();
    hud.OnSkipClick();
    // The switch is global, so it is put back before the expectations and does not reach later
    // tests.
    Reachability::SetForcedOffline(false);
    EXPECT_TRUE(Shown("NoWifi"));
    // The hint button normally hides on a click. It stays here, so the player can try again once
    // connected.
    EXPECT_TRUE(Shown("Hint"));
    EXPECT_EQ(log.Count(LogLevel::Info, "advert: ad_rewarded"), 0);
}

TEST_F(ChapterRoadTest, TheHudTakesItsColoursFromTheLevelBackground) {
    struct Case {
        const char* background; // "" for a level without a marker
        bool dark;
    };
    // Colours as scene files write them; (0.5, 0.5, 0.5) is not below one half, so it counts as bright.
    const Case cases[] = {{R"("#1A1A2E")", true},  {"[0.5, 0.5, 0.5]", false}, {"[0.49, 0.49, 0.49]", true},
                          {R"("#FFFFFF")", false}, {R"("#0000FF")", true},     {"", false}};
    StartAtChapters();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.background);
        // The colour is pasted in as raw JSON, which is why the hex values carry their own quotes.
        // The marker object ends with a comma because the Arbiter object follows; an empty marker
        // leaves a valid list of one object.
        const std::string marker =
            *c.background
                ? std::string(R"({"name": "Bg", "components": [{"type": "SpriteRenderer", "color": )") +
                      c.background + R"(}, {"type": "BgColors"}]},)"
                : "";
        // Registering under the same name replaces the level's source, so the load that follows
        // picks up this case's background.
        Engine::Instance().Scenes().RegisterSceneSource("Level_TapStar", R"({"objects": [)" + marker +
                                                                             R"({"name": "Arbiter"}]})");
        PlayLevel("basics", 0);
        EXPECT_EQ(HUD::IsLevelHasDarkBg(), c.dark);
        const Color expected = c.dark ? Color::White() : Color::Black();
        EXPECT_EQ(Find("LevelNumber")->GetComponent<Text>()->color, expected);
        EXPECT_EQ(Find("Menu")->GetComponent<Image>()->color, expected);
        EXPECT_EQ(Find("Hint")->GetComponent<Image>()->sprite.name,
                  c.dark ? "images/hint_white" : "images/hint_black");
        EXPECT_EQ(Find("Skip")->GetComponent<Image>()->sprite.name,
                  c.dark ? "images/skip_white" : "images/skip_black");
    }
}

// The win is due after 1 s and the next button is pressed at once. Halfway there the overlay is
// still exactly 0. The request is kept, and the level is counted once before the game moves on.
TEST_F(ChapterRoadTest, ANextAskedForBeforeTheWinIsBookedWaitsForTheBooking) {
    HUD& hud = StartAtChapters();
    PlayLevel("basics", 0);
    game().CompleteLevelWithDelay(1);
    hud.OnNextButtonClick(); // a script ending its level early
    runner.StepSeconds(0.5f);
    EXPECT_EQ(OverlayAlpha(), 0.f) << "nothing happens before the booking";
    runner.StepUntil(
        [&] { return LevelScene() == "Level_TapMoon" && game().CurrentState == GameState::LevelIsWaiting; });
    EXPECT_EQ(game().Levels->GetLevelCompletedTimes("Level_TapStar"), 1);
}

// The win would be due at 0.4 s, and the test runs for 1 s, so a win that outlived the level would
// have been booked by then.
TEST_F(ChapterRoadTest, LeavingALevelForTheMenuDropsItsPendingWin) {
    HUD& hud = StartAtChapters();
    PlayLevel("basics", 0);
    game().CompleteLevelWithDelay(0.4f);
    hud.OpenMenuFromLevel();
    runner.StepSeconds(1);
    EXPECT_EQ(game().Levels->GetLevelCompletedTimes("Level_TapStar"), 0);
    EXPECT_FALSE(Shown("Next"));
    EXPECT_TRUE(Shown("Levels"));
}

TEST_F(ChapterRoadTest, ALevelsRestartButtonComesWithAFailureAndItsReplayButtonWithTheRemoteRecord) {
    // The level's source is replaced before any level loads. Automatic restart is off, so the
    // failed level stays and its button can be pressed.
    Engine::Instance().Scenes().RegisterSceneSource("Level_TapStar", R"({"objects": [
        {"name": "Restart", "components": [{"type": "RestartButton"}]},
        {"name": "Replay", "components": [{"type": "ReplayButton"}]},
        {"name": "Arbiter", "components": [{"type": "ImgLevel_CompleteMarker", "AutoRestartFailedLevel": false}]}]})");
    StartAtChapters();
    PlayLevel("basics", 0);
    Scene* level = Engine::Instance().Scenes().GetSceneAt(1);
    Object* restart = level->Find("Restart");
    EXPECT_FALSE(level->Find("Replay")->IsActiveSelf()) << "replay_buttons is 0";
    // The button is active all the time and hidden by a zero scale; a failure sets the scale to 1.
    EXPECT_EQ(restart->GetTransform().LocalScale().x, 0);
    game().ChangeGameState(GameState::LevelFailed, false);
    EXPECT_EQ(restart->GetTransform().LocalScale().x, 1);
    // The restart reloads the level, so neither the scene nor the button pointer is used after
    // this click.
    restart->GetComponent<RestartButton>()->OnClick();
    runner.StepUntil([&] { return game().CurrentState == GameState::LevelIsWaiting; });
    EXPECT_EQ(AnalyticsCount(R"("level_failed","tag":"(basics)_Level_TapStar")"), 2)
        << "the failure, then the restart's own";
}

// A small HUD of its own: the flyer with a pool of six icons and a points counter.
class FlyingPointsTest : public GameFixture {
protected:
    void SetUp() override {
        // The base set-up comes first, since the scene below is registered with the engine it
        // prepares.
        GameFixture::SetUp();
        Engine::Instance().Scenes().RegisterSceneSource("Points", R"({"objects": [
            {"name": "Pool", "components": [{"type": "ObjectPool", "objectToPool": "Pool/Icon", "size": 6,
                                             "PrecreatePool": true}],
             "children": [{"name": "Icon", "active": false}]},
            {"name": "Flyer", "components": [{"type": "UIEffects", "noxelPointsPool": "Pool"}]},
            {"name": "Counter", "components": [{"type": "NoxelPointsUI", "icon": "Counter/Icon", "count": "Counter/Count"}],
             "children": [{"name": "Icon"}, {"name": "Count", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}
        ]})");
        ASSERT_TRUE(Engine::Instance().Scenes().LoadScene("Points", LoadSceneMode::Single));
        runner.Step(2);
        // A single load replaces the other scenes, so this one sits at index 0.
        scene = Engine::Instance().Scenes().GetSceneAt(0);
        flyer = scene->Find("Flyer")->GetComponent<UIEffects>();
    }
    std::string Counter() {
        return scene->Find("Counter")->FindPath("Count")->GetComponent<Text>()->GetText();
    }
    // Borrowed from the loaded scene and valid only while it stays loaded.
    Scene* scene = nullptr;
    UIEffects* flyer = nullptr;
};

// Ten points are asked for, but the pool has six icons, so four are dropped without payment: 5 + 6
// = 11.
TEST_F(FlyingPointsTest, EachLandingAddsOnePointAndAnEmptyPoolDropsTheRest) {
    UserProgress& store = UserProgress::Instance();
    store.SetNoxelPoints(5);
    flyer->ShowNoxelPointsAnimation({0, 0, 0}, {100, 200, 0}, 10, 1);
    EXPECT_EQ(flyer->FlightsInAir(), 6);
    std::vector<int> totals;
    for (int frame = 0; frame < 120; ++frame) {
        runner.Step();
        // Notes a total only when it changes. Two points landing in the same frame would leave a
        // gap in the list and fail the comparison below.
        if (totals.empty() || totals.back() != store.NoxelPoints()) {
            totals.push_back(store.NoxelPoints());
            EXPECT_EQ(Counter(), std::to_string(store.NoxelPoints()))
                << "the counter follows in the same frame";
        }
        // A level load cancels all tweens, so flights must not depend on them, or the points still
        // in the air would be lost and their icons never returned.
        if (frame == 30) Tweens::Instance().CancelAll(); // a level load on the way
    }
    EXPECT_EQ(totals, (std::vector<int>{5, 6, 7, 8, 9, 10, 11})) << "one by one, six icons";
    EXPECT_EQ(flyer->FlightsInAir(), 0);
    EXPECT_EQ(scene->Find("Pool")->GetComponent<ObjectPool>()->UnusedObjectsInPool(), 6)
        << "every icon came back";
}

// Start and target are the same, so the distance is zero. A direction divided by that length would
// give no valid number, and the position checks would fail.
TEST_F(FlyingPointsTest, AnIconWithNowhereToGoStaysAndStillPays) {
    UserProgress::Instance().SetNoxelPoints(0);
    flyer->ShowNoxelPointsAnimation({30, 40, 0}, {30, 40, 0}, 1, 0.75f);
    runner.StepSeconds(0.5f);
    Object* pool = scene->Find("Pool");
    Object* icon = nullptr;
    // The pool's template and its unused icons are inactive, so the active child is the one in
    // flight. At 0.5 s of the 0.75 s flight it has not landed yet.
    for (int i = 0; i < pool->ChildCount(); ++i)
        if (pool->GetChild(i)->IsActiveSelf()) icon = pool->GetChild(i);
    ASSERT_NE(icon, nullptr);
    EXPECT_NEAR(icon->GetTransform().Position().x, 30, 1e-3f);
    EXPECT_NEAR(icon->GetTransform().Position().y, 40, 1e-3f);
    // 0.5 + 0.4 = 0.9 s, past the end of the flight.
    runner.StepSeconds(0.4f);
    EXPECT_EQ(UserProgress::Instance().NoxelPoints(), 1);
}

// The first tap opens, and the second, 0.1 s later, is ignored, so the panel stays open. If the
// lock were released only by the end of the tween, cancelling it would block the gear for good;
// the third tap shows that it still closes.
TEST_F(ChapterRoadTest, TheGearIgnoresTapsWhileMovingAndALoadNeverLocksIt) {
    StartAtChapters();
    SettingsButton& gear = *Find("Settings")->GetComponent<SettingsButton>();
    gear.OnSettingsTap();
    runner.StepSeconds(0.1f);
    gear.OnSettingsTap(); // within 0.3 s: ignored
    EXPECT_TRUE(gear.IsOpened());
    Tweens::Instance().CancelAll(); // a level load during the move
    gear.OnSettingsTap();
    EXPECT_FALSE(gear.IsOpened()) << "the gear still answers";
    // Ends the closing move at once and leaves the gear at its resting angle.
    gear.CloseWithoutAnimation();
    EXPECT_FALSE(gear.IsMoving());
    EXPECT_EQ(Find("Settings/Gear")->GetTransform().LocalEulerAngles().z, 0);
}

} // namespace
