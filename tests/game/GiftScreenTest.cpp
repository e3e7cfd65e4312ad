/*
 * Wins a chapter level in the running game, opens the gift screen from the HUD and checks what the
 * player is paid and where the road leads next. Progress that a test presets goes into the store
 * before StartAtChapters, while the meter's win number is set after it, because it lives in the
 * level manager, and before the win that uses it. The tests then call the screen's button handlers
 * directly and step frames so that adverts, animations and scene loads can run. Points are
 * compared with a count taken before the win, so no test depends on the starting balance.
 */
#include "screens/GiftScreen.h"

#include "GiftsRecordFixture.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/Button.h"
#include "screens/UnlockCategoryPopup.h"

using namespace rb;
using rb::testing::GiftsRecordFixture;

namespace {

// Inherits a fresh engine started on the gifts record, where three wins fill the meter.
class GiftScreenTest : public GiftsRecordFixture {
protected:
    // A first win, then the next button: the gift screen with its meter run to the end.
    GiftScreen& WinAndOpenTheGiftScreen(const std::string& chapter = "basics", int index = 0) {
        WinLevel(chapter, index);
        HUD::Instance()->OnNextButtonClick();
        EXPECT_TRUE(Shown("Gift"));
        runner.StepSeconds(1.6f); // the show clip and the 0.8 s meter
        return *GiftScreen::Instance();
    }
    // Dereferences without a check, so the name must be a direct child of Gift that has a Button.
    Button& ButtonOf(const std::string& name) { return *Find("Gift/" + name)->GetComponent<Button>(); }
    int Points() { return UserProgress::Instance().NoxelPoints(); }
    // The store as the next start reads it from data.gd.
    UserProgress Saved() { return UserProgress(UserProgress::Instance().FileName()); }
    // Waits for both conditions, since the scene's name alone would not show that the level is
    // ready to play. The result is false if the wait ends without them.
    bool GoesOnTo(const std::string& scene) {
        return runner.StepUntil(
            [&] { return LevelScene() == scene && game().CurrentState == GameState::LevelIsWaiting; });
    }
};

TEST_F(GiftScreenTest, AFirstWinFillsTheMeterAndNextPaysTheLevelsPointAndGoesOn) {
    HUD& hud = StartAtChapters();
    // Taken before the win, so the next check would catch a point paid at the win itself as well
    // as one paid on the way out.
    const int before = Points();
    WinLevel("basics", 0);
    EXPECT_EQ(Points(), before) << "with the gift screen on, the catalogue leaves the point to it";
    const int haptics = Haptics::PlayedCount();
    hud.OnNextButtonClick();
    EXPECT_TRUE(Shown("Gift"));
    EXPECT_TRUE(hud.Disable3DTouches()) << "the level's objects behind the screen stay untouched";
    EXPECT_EQ(TextOf("Gift/Progress"), "0%");
    runner.StepSeconds(0.4f);
    EXPECT_EQ(LevelScene(), "") << "the opaque screen unloads the level behind it";
    runner.StepSeconds(1.2f);
    EXPECT_EQ(TextOf("Gift/Progress"), "33%") << "one win of three";
    EXPECT_NEAR(Find("Gift/GiftFill")->GetComponent<Image>()->fillAmount, 1.f / 3, 1e-4f);
    // Counted as a difference, so haptics played before the next button are left out. The bounds
    // leave room for frames in which the meter moves by more than one percent.
    const int steps = Haptics::PlayedCount() - haptics;
    EXPECT_GE(steps, 20) << "a medium haptic for each percent the meter shows";
    EXPECT_LE(steps, 34);
    EXPECT_EQ(Haptics::LastPlayed(), HapticEffect::MediumImpact);
    EXPECT_TRUE(Shown("Gift/Next"));
    EXPECT_TRUE(Shown("Gift/Extra"));
    EXPECT_FALSE(Shown("Gift/Open"));
    EXPECT_FALSE(Shown("Gift/Cancel"));

    GiftScreen::Instance()->OnNext();
    GiftScreen::Instance()->OnNext(); // a second tap pays nothing more
    runner.StepSeconds(1.1f);
    EXPECT_EQ(Points(), before + 1);
    EXPECT_EQ(Saved().NoxelPoints(), before + 1) << "saved before leaving";
    EXPECT_TRUE(GoesOnTo("Level_TapMoon"));
    EXPECT_FALSE(Shown("Gift"));
}

TEST_F(GiftScreenTest, TheExtraPointsComeOnlyWithAPaidAdvert) {
    // An affordable chapter would bring up the unlock popup in place of the next level, and the
    // last check here would fail.
    for (const char* key : {"night", "tricks"}) // five points would reach their prices
        UserProgress::Instance().SetInt(key, 1);
    StartAtChapters();
    const int before = Points();
    GiftScreen& gift = WinAndOpenTheGiftScreen();
    // The advert runs its 0.1 seconds but ends without a reward. The 1.5 seconds stepped below are
    // well past its end, so a late payment would show up.
    Vantrel::Instance().Ads().SetSettings({.rewardedPays = false, .rewardedSeconds = 0.1});
    gift.OnNextWithReward();
    runner.StepSeconds(1.5f);
    EXPECT_EQ(Points(), before);
    EXPECT_TRUE(Shown("Gift"));
    EXPECT_TRUE(ButtonOf("Next").IsInteractable()) << "left as it was";

    // Replaces the settings as a whole, so rewardedPays returns to its default and this advert
    // pays.
    Vantrel::Instance().Ads().SetSettings({.rewardedSeconds = 0.1});
    gift.OnNextWithReward();
    runner.StepSeconds(0.2f);
    EXPECT_FALSE(ButtonOf("Next").IsInteractable());
    // A tap while the reward is being handed over must add nothing: the total below is 5 more, not
    // 6.
    gift.OnNext();
    runner.StepSeconds(1.5f);
    EXPECT_EQ(Points(), before + 5);
    EXPECT_TRUE(GoesOnTo("Level_TapMoon"));
}

TEST_F(GiftScreenTest, AReadyGiftOpensTheFirstLockedListedChapterAndDeclineIsGoneOnceItOpens) {
    StartAtChapters();
    // Must come before the win. With a gift every 3 wins, number 3 gives 3/3, or 100%, where the
    // first test's win gives 33%.
    game().Levels->SetNextLevelNumberInGameUI(3); // this win is the third
    const int before = Points();
    GiftScreen& gift = WinAndOpenTheGiftScreen();
    EXPECT_TRUE(gift.Meter()._isGiftReady);
    EXPECT_EQ(TextOf("Gift/Progress"), "100%");
    EXPECT_TRUE(Shown("Gift/ReadyGift"));
    EXPECT_FALSE(Shown("Gift/GiftPicture"));
    EXPECT_TRUE(Shown("Gift/Shine1"));
    EXPECT_FALSE(Shown("Gift/Next"));

    gift.OnOpenGift();
    runner.StepSeconds(0.2f); // the advert pays
    gift.OnCancel();          // too late to decline
    runner.StepSeconds(0.8f);
    EXPECT_EQ(Points(), before) << "declining would have paid a point and left as well";
    EXPECT_TRUE(Chapter("night").IsUnlocked());
    EXPECT_EQ(Saved().GetInt("night", 0), 1);
    // The popup is fetched through the HUD, since the gift screen hands the opened chapter to it.
    UnlockCategoryPopup& popup = *HUD::Instance()->UnlockCategory.Get();
    EXPECT_TRUE(Shown("UnlockCategory"));
    EXPECT_TRUE(popup.IsShownAsGift());
    EXPECT_EQ(popup.ShownCategory(), "night");
    EXPECT_EQ(Find("UnlockCategory")->GetComponent<Image>()->color.a, 0) << "the gift stays in sight";

    popup.GotoCategory();
    runner.StepSeconds(0.6f);
    EXPECT_FALSE(Shown("UnlockCategory"));
    EXPECT_FALSE(Shown("Gift")) << "hidden with the popup behind the overlay";
    EXPECT_TRUE(Shown("Categories"));
}

TEST_F(GiftScreenTest, WithEveryListedChapterOpenTheGiftPaysTenAndTheCollectButtonGoesOn) {
    // With all three chapters of the gift list open, NextGiftChapter finds nothing to give and the
    // gift falls back to points.
    for (const char* key : {"night", "motion", "tricks"})
        UserProgress::Instance().SetInt(key, 1);
    StartAtChapters();
    game().Levels->SetNextLevelNumberInGameUI(3);
    const int before = Points();
    GiftScreen& gift = WinAndOpenTheGiftScreen();
    gift.OnOpenGift();
    // Checks two moments of the opening: at 0.9 seconds the points are in sight without a button,
    // and by 2.2 seconds the collect button has appeared.
    runner.StepSeconds(0.9f);
    EXPECT_TRUE(Shown("Gift/PointsGift"));
    EXPECT_FALSE(Shown("Gift/Collect"));
    runner.StepSeconds(1.3f);
    EXPECT_TRUE(Shown("Gift/Collect"));
    gift.OnCollectButton();
    EXPECT_TRUE(GoesOnTo("Level_TapMoon"));
    EXPECT_EQ(Points(), before + 10);
    EXPECT_EQ(Saved().NoxelPoints(), before + 10) << "every point landed before the screen saved and left";
}

TEST_F(GiftScreenTest, DecliningAReadyGiftPaysThePoint) {
    StartAtChapters();
    game().Levels->SetNextLevelNumberInGameUI(3);
    const int before = Points();
    GiftScreen& gift = WinAndOpenTheGiftScreen();
    // The decline button comes later than the rest of the screen, so it gets two more seconds to
    // show.
    runner.StepSeconds(2);
    EXPECT_TRUE(Shown("Gift/Cancel"));
    gift.OnCancel();
    // Opening after declining must do nothing, which is why night is still locked at the end.
    gift.OnOpenGift();
    EXPECT_TRUE(GoesOnTo("Level_TapMoon"));
    EXPECT_EQ(Points(), before + 1);
    EXPECT_FALSE(Chapter("night").IsUnlocked());
}

TEST_F(GiftScreenTest, APointThatReachesAPriceHandsOverToTheChapterUnlockPopup) {
    // The win's point makes 1 + 1 = 2, exactly night's price, so reaching the price is enough.
    UserProgress::Instance().SetNoxelPoints(1); // night costs 2
    StartAtChapters();
    GiftScreen& gift = WinAndOpenTheGiftScreen();
    gift.OnNext();
    runner.StepSeconds(1.2f);
    UnlockCategoryPopup& popup = *HUD::Instance()->UnlockCategory.Get();
    EXPECT_TRUE(Shown("UnlockCategory"));
    EXPECT_TRUE(popup.IsShownAsGift());
    EXPECT_EQ(popup.ShownCategory(), "night");
    EXPECT_FALSE(Shown("Gift/Next"));
    EXPECT_FALSE(Shown("Gift/ui_gift_title"));
    EXPECT_LT(OverlayAlpha(), 0.01f) << "no fade to the next level";
    // Leaving by the popup must close both it and the gift screen beneath.
    popup.GotoNextLevel();
    EXPECT_TRUE(GoesOnTo("Level_TapMoon"));
    EXPECT_FALSE(Shown("Gift"));
    EXPECT_FALSE(Shown("UnlockCategory"));
}

TEST_F(GiftScreenTest, ALaterWinGoesOnWithoutTheGiftScreen) {
    // Marks the level as won before, so the win below is a repeat and earns no gift screen.
    UserProgress::Instance().SetInt("Level_TapStar_completed", 1);
    HUD& hud = StartAtChapters();
    WinLevel("basics", 0);
    hud.OnNextButtonClick();
    EXPECT_FALSE(Shown("Gift"));
    EXPECT_TRUE(GoesOnTo("Level_TapMoon"));
}

TEST_F(GiftScreenTest, ASkipNeverReachesTheGiftScreenSoItEarnsItsPointItself) {
    StartAtChapters();
    const int before = Points();
    game().LoadLevelByInfo(Chapter("basics").levels[0]);
    runner.StepUntil([&] { return game().CurrentState == GameState::LevelIsWaiting; });
    game().SkipLevelWithoutAd();
    // Checked before any frame is stepped: the skip pays and saves at once.
    EXPECT_EQ(Points(), before + 1);
    EXPECT_EQ(Saved().NoxelPoints(), before + 1);
    EXPECT_TRUE(GoesOnTo("Level_TapMoon"));
    game().LoadLevelByInfo(Chapter("basics").levels[0]);
    runner.StepUntil([&] { return game().CurrentState == GameState::LevelIsWaiting; });
    game().SkipLevelWithoutAd();
    EXPECT_EQ(Points(), before + 1) << "a level skipped again earns nothing, as a level won again";
}

TEST_F(GiftScreenTest, TheGiftGoesToTheFirstListedChapterThatExistsAndIsLocked) {
    StartAtChapters();
    LevelManager& levels = *game().Levels;
    // Asks for the chapter without opening the screen; a null result, meaning nothing is left to
    // give, reads as "(none)".
    auto given = [&](const char* list) {
        CategoryInfo* chapter = GiftScreen::NextGiftChapter(levels, list);
        return chapter ? chapter->key : std::string("(none)");
    };
    EXPECT_EQ(given("night;motion"), "night");
    // The list's order decides: night is locked too, but MOTION stands before it.
    EXPECT_EQ(given("cat_tap;MOTION;night"), "motion") << "unknown keys are passed over, case is ignored";
    EXPECT_EQ(given("basics;;tricks"), "tricks") << "a free chapter is never locked";
    EXPECT_EQ(given(Vantrel::Instance().GameConfig().gift_chapters.c_str()), "night");
    EXPECT_EQ(given(""), "(none)");
    // Unlocking one chapter at a time moves the choice along the same list until it runs out.
    Chapter("night").SetIsUnlocked(true);
    EXPECT_EQ(given("night;motion"), "motion");
    Chapter("motion").SetIsUnlocked(true);
    EXPECT_EQ(given("night;motion"), "(none)");
}

} // namespace
