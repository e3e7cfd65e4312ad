/*
 * Drives VantrelAdverts by hand, one Update per simulated frame of 1/60 s, and checks when adverts
 * show, close and pay. Requests only start or refuse an advert; time passes in Update, which is
 * also where rewarded callbacks arrive. The fixture numbers the frames and records each close, so
 * tests can compare a close with the frame of its request. The plain tests cover interstitials,
 * the banner and the minimum interval between interstitials, reading State after each call.
 */
#include "engine/vantrel/VantrelAdverts.h"

#include "engine/vantrel/VantrelApp.h"

#include <gtest/gtest.h>
#include <vector>

using namespace rb;

namespace {

constexpr double kFrameSeconds = 1.0 / 60;

// Records each close of a rewarded advert with the frame it came in.
class RewardedAdverts : public testing::Test {
protected:
    VantrelAdverts ads;
    int frame = 0;
    struct Close {
        int frame;
        bool paid;
    };
    std::vector<Close> closes;

    // The callback reads `frame` when it is called, not when it is made, and captures the fixture,
    // which outlives `ads` and its pending callbacks.
    VantrelAdverts::RewardedCallback Recorder() {
        return [this](bool paid) { closes.push_back({frame, paid}); };
    }

    void StepFrames(int count) {
        for (int i = 0; i < count; ++i) {
            // Counted before Update, so a close carries the number of the frame whose update
            // delivered it.
            ++frame;
            ads.Update(kFrameSeconds);
        }
    }

    // Starts from default settings each time, so nothing set by an earlier case carries over.
    void UseSettings(bool available, bool pays, double seconds) {
        VantrelAdSettings settings;
        settings.adsAvailable = available;
        settings.rewardedPays = pays;
        settings.rewardedSeconds = seconds;
        ads.SetSettings(settings);
    }
};

} // namespace

TEST_F(RewardedAdverts, ClosesExactlyOnceAfterItsCountdown) {
    struct Case {
        bool available;
        bool pays;
        bool expectPaid;
    };
    // The last case would pay but has no advert to show: the callback must still come, unpaid, or
    // a game waiting for it would hang.
    const Case cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "available " << c.available << ", pays " << c.pays);
        UseSettings(c.available, c.pays, 0.5);
        closes.clear();
        EXPECT_EQ(ads.IsRewardedAvailable(VantrelApp::AD_REWARDED_HINT), c.available);

        const int requestFrame = frame;
        ads.ShowRewarded(VantrelApp::AD_REWARDED_HINT, Recorder());
        EXPECT_TRUE(closes.empty()) << "never inside the request";
        StepFrames(120);

        ASSERT_EQ(closes.size(), 1u);
        EXPECT_EQ(closes[0].paid, c.expectPaid);
        // Holds without an advert too: a refusal is not delivered in the first update after the
        // request either.
        EXPECT_GT(closes[0].frame, requestFrame + 1);
        if (c.available) {
            // Half a second is 30 frames of 1/60 s.
            EXPECT_GE(closes[0].frame - requestFrame, 30) << "not before its half second";
        }
        EXPECT_EQ(ads.State().showing, VantrelAdKind::None);
    }
}

TEST_F(RewardedAdverts, AnAdvertWithoutCountdownStillClosesInALaterFrame) {
    UseSettings(true, true, 0);
    ads.ShowRewarded(VantrelApp::AD_REWARDED_SKIP, Recorder());
    // The loop may run the SDK's update after the game's in the requesting frame: that update counts
    // for nothing.
    StepFrames(1);
    EXPECT_TRUE(closes.empty());
    StepFrames(1);
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_TRUE(closes[0].paid);
}

TEST_F(RewardedAdverts, ShowsItsPlacementAndCountdownWhileOnScreen) {
    UseSettings(true, true, 1);
    ads.ShowRewarded(VantrelApp::AD_REWARDED_GIFT, Recorder());
    StepFrames(31);
    const VantrelAdState state = ads.State();
    EXPECT_EQ(state.showing, VantrelAdKind::Rewarded);
    EXPECT_EQ(state.placement, "ad_rewarded_gift");
    // Of the 31 updates the first does not count, so 30/60 = 0.5 s has gone from the 1 s.
    EXPECT_NEAR(state.secondsLeft, 0.5, 1e-9);
    EXPECT_FALSE(ads.IsRewardedAvailable(VantrelApp::AD_REWARDED_GIFT));
}

TEST_F(RewardedAdverts, ASecondRequestWhileOneShowsClosesUnpaidAndLeavesTheFirst) {
    UseSettings(true, true, 0.5);
    ads.ShowRewarded(VantrelApp::AD_REWARDED_HINT, Recorder());
    StepFrames(5);
    // Starts as true so that the false checked below can only come from the callback.
    bool secondPaid = true;
    int secondCloses = 0;
    ads.ShowRewarded(VantrelApp::AD_REWARDED_SKIP, [&](bool paid) {
        secondPaid = paid;
        ++secondCloses;
    });
    StepFrames(120);
    EXPECT_EQ(secondCloses, 1);
    EXPECT_FALSE(secondPaid);
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_TRUE(closes[0].paid);
}

// The second request is made from inside Update, while the first close is being delivered. Its own
// close must come in a later frame and not within the same call.
TEST_F(RewardedAdverts, ACallbackMayRequestTheNextAdvert) {
    UseSettings(true, true, 0.1);
    ads.ShowRewarded(VantrelApp::AD_REWARDED_EXTRA_POINTS, [this](bool) {
        // Stores true whatever was passed in, as only the frames are compared here.
        closes.push_back({frame, true});
        ads.ShowRewarded(VantrelApp::AD_REWARDED_GIFT, Recorder());
    });
    StepFrames(60);
    ASSERT_EQ(closes.size(), 2u);
    EXPECT_GT(closes[1].frame, closes[0].frame);
}

TEST(VantrelAdverts, InterstitialReturnsAtOnceAndBlocksRewardedUntilClosed) {
    VantrelAdverts ads;
    VantrelAdSettings settings;
    settings.interstitialSeconds = 0.5;
    ads.SetSettings(settings);

    ads.ShowInterstitial(VantrelApp::AD_INTERSTITIAL_WIN);
    EXPECT_EQ(ads.State().showing, VantrelAdKind::Interstitial);
    EXPECT_EQ(ads.State().placement, "ad_interstitial_win");
    EXPECT_FALSE(ads.IsRewardedAvailable(VantrelApp::AD_REWARDED_HINT));

    // Unlike a rewarded request, an interstitial takes no callback, so a refused one shows only in
    // the unchanged placement.
    ads.ShowInterstitial(VantrelApp::AD_INTERSTITIAL_FAIL);
    EXPECT_EQ(ads.State().placement, "ad_interstitial_win") << "one advert at a time";

    // 40 frames are about 0.67 s, past the 0.5 s the advert lasts.
    for (int frame = 0; frame < 40; ++frame)
        ads.Update(kFrameSeconds);
    EXPECT_EQ(ads.State().showing, VantrelAdKind::None);
    EXPECT_EQ(ads.State().placement, "");
    EXPECT_TRUE(ads.IsRewardedAvailable(VantrelApp::AD_REWARDED_HINT));
}

TEST(VantrelAdverts, BannerShowsOnceAndNotWithoutAdverts) {
    VantrelAdverts ads;
    ads.ShowBanner();
    ads.ShowBanner();
    EXPECT_TRUE(ads.State().bannerShown);

    VantrelAdverts none;
    VantrelAdSettings settings;
    settings.adsAvailable = false;
    none.SetSettings(settings);
    none.ShowBanner();
    none.ShowInterstitial(VantrelApp::AD_INTERSTITIAL_WIN);
    EXPECT_FALSE(none.State().bannerShown);
    EXPECT_EQ(none.State().showing, VantrelAdKind::None);
}

TEST(VantrelAdverts, InterstitialsAreCappedToTheMinimumIntervalAndRewardedNever) {
    VantrelAdverts ads;
    VantrelAdSettings settings;
    settings.interstitialSeconds = 1;
    settings.rewardedSeconds = 1;
    settings.interstitialMinIntervalSeconds = 30;
    ads.SetSettings(settings);
    // Adding 0.5 rounds to the nearest frame, so a product just below a whole number does not lose
    // one: 1.5 s gives 90 updates.
    auto run = [&](double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60 + 0.5); ++frame)
            ads.Update(kFrameSeconds);
    };

    ads.ShowInterstitial(VantrelApp::AD_INTERSTITIAL_WIN);
    EXPECT_EQ(ads.State().showing, VantrelAdKind::Interstitial) << "the first one shows";
    run(2);
    ads.ShowInterstitial(VantrelApp::AD_INTERSTITIAL_WIN);
    EXPECT_EQ(ads.State().showing, VantrelAdKind::None) << "capped two seconds later";
    int closes = 0;
    ads.ShowRewarded(VantrelApp::AD_REWARDED_SKIP, [&](bool) { ++closes; });
    EXPECT_EQ(ads.State().showing, VantrelAdKind::Rewarded) << "a rewarded advert is never capped";
    // Brings the time since the first interstitial to 2 + 27 = 29 s, and lets the rewarded advert
    // run out on the way.
    run(27);
    EXPECT_EQ(closes, 1);
    ads.ShowInterstitial(VantrelApp::AD_INTERSTITIAL_FAIL);
    EXPECT_EQ(ads.State().showing, VantrelAdKind::None) << "29 s after the last";
    // Now 30.5 s after the first was shown. It closed at about 1 s, so a wait counted from its
    // close, or from the rewarded advert at 2 s, would still refuse this request.
    run(1.5);
    ads.ShowInterstitial(VantrelApp::AD_INTERSTITIAL_FAIL);
    EXPECT_EQ(ads.State().showing, VantrelAdKind::Interstitial)
        << "30 s after the last shown: refused requests do not restart the wait";

    // Lets the 1 s advert close first; otherwise the next request would be refused because one is
    // showing, whatever the interval. Only 2 s have passed since the last one, so it is the
    // interval of 0 that admits it.
    run(2);
    settings.interstitialMinIntervalSeconds = 0;
    ads.SetSettings(settings);
    ads.ShowInterstitial(VantrelApp::AD_INTERSTITIAL_WIN);
    EXPECT_EQ(ads.State().showing, VantrelAdKind::Interstitial) << "no cap at 0";
    EXPECT_GT(VantrelAdSettings{}.interstitialMinIntervalSeconds, 0) << "capped by default";
}
