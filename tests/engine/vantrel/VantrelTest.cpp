/*
 * Checks the start-up of the SDK object and the state it keeps afterwards. Start takes a config,
 * Update then moves the progress from 0 to 1 over initSeconds, and the game settings from the
 * remote file can be read once the initialised flag is set. Most tests own a Vantrel and call
 * Update by hand with a fixed frame time; the last uses the shared instance and lets the engine
 * loop drive it.
 */
#include "engine/vantrel/Vantrel.h"

#include "engine/core/HeadlessRunner.h"
#include "engine/log/LogCapture.h"
#include "engine/vantrel/VantrelApp.h"
#include "tests/engine/vantrel/TempFolder.h"

#include <cstdlib>
#include <gtest/gtest.h>

using namespace rb;

namespace {

constexpr double kFrameSeconds = 1.0 / 60;

class VantrelStart : public testing::Test {
protected:
    test::TempFolder folder;
    VantrelConfig config;

    VantrelStart() {
        // The default of categories_on is 1, so a 0 shows that this file has been read and
        // applied.
        config.remoteConfigFile = folder.Write("remote.json", R"({"game_settings": {"categories_on": 0}})");
        // At 60 frames a second this takes about 15 frames, so the loops of 30 and 60 frames below
        // leave ample room.
        config.initSeconds = 0.25;
    }
};

} // namespace

TEST_F(VantrelStart, ProgressRisesToOneAndTheFlagTurnsOnceAfterTheRecordIsSettled) {
    Vantrel sdk;
    sdk.Update(kFrameSeconds);
    EXPECT_EQ(sdk.InitProgress(), 0.0f) << "nothing moves before Start";

    sdk.Start(config);
    EXPECT_FALSE(sdk.IsInitialised());
    float last = sdk.InitProgress();
    int flips = 0;
    bool wasInitialised = false;
    for (int frame = 0; frame < 60; ++frame) {
        sdk.Update(kFrameSeconds);
        const float progress = sdk.InitProgress();
        EXPECT_GE(progress, last);
        EXPECT_LE(progress, 1.0f);
        // Exact comparison is intended: the progress must end on 1.0f itself, and in the same
        // frame as the flag.
        last = progress;
        // The record the boot and hub read is settled by the time the flag is seen.
        EXPECT_EQ(sdk.IsInitialised(), progress == 1.0f);
        // The default 1 is visible until the flag is set and the file's 0 from then on, so a
        // reader that waits for the flag cannot see a record that still changes.
        EXPECT_EQ(sdk.GameConfig().categories_on, sdk.IsInitialised() ? 0 : 1);
        if (sdk.IsInitialised() != wasInitialised) ++flips;
        wasInitialised = sdk.IsInitialised();
    }
    EXPECT_EQ(flips, 1);
    EXPECT_TRUE(sdk.IsInitialised());
}

TEST_F(VantrelStart, NoStartUpTimeInitialisesInTheFirstFrame) {
    // A plain ratio of elapsed to total time would divide by zero here; one Update must still give
    // exactly 1.
    config.initSeconds = 0;
    Vantrel sdk;
    sdk.Start(config);
    sdk.Update(kFrameSeconds);
    EXPECT_TRUE(sdk.IsInitialised());
    EXPECT_EQ(sdk.InitProgress(), 1.0f);
}

TEST_F(VantrelStart, ASecondStartIsIgnored) {
    Vantrel sdk;
    sdk.Start(config);
    for (int frame = 0; frame < 30; ++frame)
        sdk.Update(kFrameSeconds);
    ASSERT_TRUE(sdk.IsInitialised());

    LogCapture log;
    // The empty config names neither this folder's file nor its timing. If it were taken, the flag
    // could drop or categories_on could lose its 0.
    sdk.Start(VantrelConfig());
    sdk.Update(kFrameSeconds);
    EXPECT_TRUE(sdk.IsInitialised());
    EXPECT_EQ(sdk.GameConfig().categories_on, 0);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Start called again"), 1);
}

TEST_F(VantrelStart, BadRemoteValuesAreLoggedAndStartUpCompletes) {
    config.remoteConfigFile =
        folder.Write("remote.json", R"({"game_settings": {"gift_per_level": 0, "simple_version": 1}})");
    LogCapture log;
    Vantrel sdk;
    sdk.Start(config);
    for (int frame = 0; frame < 30; ++frame)
        sdk.Update(kFrameSeconds);
    EXPECT_TRUE(sdk.IsInitialised());
    EXPECT_EQ(sdk.GameConfig().gift_per_level, 9);
    EXPECT_EQ(sdk.GameConfig().simple_version, 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "game_settings.gift_per_level"), 1);
}

TEST_F(VantrelStart, TheAppKeyComesFromTheEnvironmentAndStaysOutOfTheLog) {
    // Start reads the variable, so it must be set before that call. It is removed right after, so
    // later tests in this process do not inherit it.
    ASSERT_EQ(setenv("RIDDLEBOX_APP_KEY", "qwertyu", 1), 0);
    LogCapture log;
    Vantrel sdk;
    sdk.Start(config);
    unsetenv("RIDDLEBOX_APP_KEY");
    EXPECT_EQ(log.Count(LogLevel::Info, "app key of 7 characters"), 1);
    // The log may give the length of the key, 7, but no line of any level may contain its text.
    for (const LogCapture::Line& line : log.Lines())
        EXPECT_EQ(line.text.find("qwertyu"), std::string::npos);
}

TEST(Vantrel, PrivacyConsentIsUnknownUntilSet) {
    Vantrel sdk;
    // An optional keeps "not yet known" apart from a definite yes or no.
    EXPECT_FALSE(sdk.PrivacyConsentApplicable().has_value());
    sdk.SetPrivacyConsentApplicable(true);
    EXPECT_EQ(sdk.PrivacyConsentApplicable(), std::optional<bool>(true));
    sdk.RevokeConsent();
    EXPECT_TRUE(sdk.IsConsentRevoked());
    EXPECT_EQ(sdk.PrivacyConsentApplicable(), std::optional<bool>(true))
        << "revoking keeps the button needed";
}

TEST(Vantrel, CrossPromotionNeverPlays) {
    Vantrel sdk;
    EXPECT_FALSE(sdk.CrossPromoShow());
}

TEST(VantrelInstance, TheEngineLoopDrivesItAndResetRenewsIt) {
    VantrelConfig config;
    config.initSeconds = 0.1;
    {
        HeadlessRunner runner;
        // The reference is used only inside this block. Afterwards Instance() is asked again,
        // because a renewed instance is expected once this runner has gone.
        Vantrel& sdk = Vantrel::Instance();
        sdk.Start(config);
        EXPECT_TRUE(runner.StepUntil([&] { return sdk.IsInitialised(); }, 30));

        bool paid = false;
        sdk.Ads().ShowRewarded(VantrelApp::AD_REWARDED_HINT, [&](bool result) { paid = result; });
        // Nothing calls Update here: the runner's frames advance the ad. The extra 0.1 seconds
        // carries it past its end, when the callback sets paid.
        runner.StepSeconds(sdk.Ads().Settings().rewardedSeconds + 0.1f);
        EXPECT_TRUE(paid);
    }
    HeadlessRunner runner;
    EXPECT_FALSE(Vantrel::Instance().IsInitialised());
    EXPECT_EQ(Vantrel::Instance().InitProgress(), 0.0f);
    Vantrel::Instance().Start(config);
    EXPECT_TRUE(runner.StepUntil([] { return Vantrel::Instance().IsInitialised(); }, 30))
        << "the renewed instance hooks the new engine";
}
