/*
 * Restarts the engine with a hand-written remote record and checks how the promo widget counts
 * wins and when it shows. Show is called once per win; it either adds to the skipped count or,
 * when switched on, allowed by the level and due by the interval, starts over from zero. The promo
 * pointer is valid only after StartWithRemote.
 */
#include "GameFixture.h"
#include "core/OrvanneCrossPromo.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "screens/HUD.h"

#include <fstream>

using namespace rb;
using rb::testing::GameFixture;

namespace {

class CrossPromoTest : public GameFixture {
protected:
    // Takes the inside of a JSON object, key and value pairs without braces. The order matters:
    // the record is written before the SDK starts, and the SDK has started before the main scene
    // reads its settings.
    void StartWithRemote(const std::string& settings) {
        Engine::Reset();
        std::filesystem::create_directories(dataDir);
        std::filesystem::path remote = dataDir / "remote.json";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // it is read.
        std::ofstream(remote) << R"({"game_settings": {"categories_on": 0, )" << settings << "}}";
        VantrelConfig config = VantrelConfig::ForContent(Assets::ContentRoot());
        config.initSeconds = 0;
        config.remoteConfigFile = remote;
        Vantrel::Instance().Start(config);
        runner.Step();
        StartMainScene();
        promo = OrvanneCrossPromo::Instance();
        ASSERT_NE(promo, nullptr);
    }
    OrvanneCrossPromo* promo = nullptr;
};

TEST_F(CrossPromoTest, SwitchedOffItNeverShowsButStillCountsWins) {
    StartWithRemote(R"("cross_promo": 0)");
    promo->doNotShow = false;
    for (int i = 0; i < 6; ++i)
        promo->Show();
    EXPECT_FALSE(promo->GetObject().IsActiveSelf());
    EXPECT_EQ(promo->SkippedCount(), 6);
}

TEST_F(CrossPromoTest, AWinWithoutAMarkerCountsAndAVideoThatDoesNotStartResetsTheCount) {
    StartWithRemote(R"("cross_promo": 1, "cross_promo_inteval": 3)");
    promo->Show(); // no marker in this level
    promo->Show();
    EXPECT_EQ(promo->SkippedCount(), 2);
    promo->doNotShow = false; // a level with a marker
    // The third call reaches the interval of 3, after two that were only counted.
    promo->Show();
    EXPECT_EQ(promo->SkippedCount(), 0) << "shown: the count starts again";
    EXPECT_FALSE(promo->GetObject().IsActiveSelf()) << "the video did not start, so the widget stays hidden";
}

TEST_F(CrossPromoTest, AnyValueButZeroSwitchesItOn) {
    StartWithRemote(R"("cross_promo": -1, "cross_promo_inteval": 1)");
    promo->doNotShow = false;
    promo->Show();
    EXPECT_EQ(promo->SkippedCount(), 0) << "shown";
}

TEST_F(CrossPromoTest, TheHudInitialisesItOnceNotOnEveryEnable) {
    StartWithRemote(R"("cross_promo": 0)");
    // Initialising again would set the flag back and undo the level's marker.
    promo->doNotShow = false; // the level's marker has placed it
    HUD* hud = Engine::Instance().Scenes().GetSceneByName("MainScene")->Find("HUD")->GetComponent<HUD>();
    ASSERT_NE(hud, nullptr);
    hud->SetEnabled(false);
    hud->SetEnabled(true);
    EXPECT_FALSE(promo->doNotShow);
}

TEST_F(CrossPromoTest, TheHudShowsItOnEveryWin) {
    StartWithRemote(R"("cross_promo": 0)");
    TapWorld({60, -40, 0});
    // Gives the win time to be booked; the count of 1 then comes from the HUD, not from a direct
    // call.
    runner.StepSeconds(1.1f);
    EXPECT_EQ(promo->SkippedCount(), 1);
}

} // namespace
