#pragma once

namespace rb {

// The game's fixed names for the publisher SDK. Keys and secrets are not here: the app key is a run-time
// setting (VantrelConfig::appKey), and no secret belongs in the client.
struct VantrelApp {
    // Advert placements.
    static constexpr const char* AD_INTERSTITIAL_WIN = "ad_interstitial_win";
    static constexpr const char* AD_INTERSTITIAL_FAIL = "ad_interstitial_fail";
    static constexpr const char* AD_REWARDED_SKIP = "ad_rewarded_skip";
    static constexpr const char* AD_REWARDED_HINT = "ad_rewarded_hint";
    static constexpr const char* AD_REWARDED_REPLAY = "ad_rewarded_replay";
    static constexpr const char* AD_REWARDED_UNLOCK_CHAPTER = "ad_rewarded_unlock_chapter";
    static constexpr const char* AD_REWARDED_UNLOCK_LEVEL = "ad_rewarded_unlock_level";
    static constexpr const char* AD_REWARDED_EXTRA_POINTS = "ad_rewarded_extra_points";
    static constexpr const char* AD_REWARDED_GIFT = "ad_rewarded_gift";

    static constexpr bool notificationsEnabled = true;
};

} // namespace rb
