#pragma once

#include "engine/vantrel/VantrelAdSettings.h"
#include "engine/vantrel/VantrelAdState.h"

#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace rb {

// Simulated adverts. One full-screen advert shows at a time, counting down in Update; the UI layer
// draws it from State().
class VantrelAdverts {
public:
    using RewardedCallback = std::function<void(bool paid)>;

    void SetSettings(const VantrelAdSettings& settings) { this->settings = settings; }
    const VantrelAdSettings& Settings() const { return settings; }

    // Shows the banner, or keeps it if already shown.
    void ShowBanner();
    // Returns at once; the advert shows unless adverts are unavailable, another one is on screen, or the
    // last interstitial showed less than the settings' minimum interval ago.
    void ShowInterstitial(std::string_view placement);
    // onClosed runs exactly once, true when the advert played to its end and paid. It never runs before the
    // second Update after the request, so it always lands in a later frame whatever the loop's order.
    // A request that cannot show (unavailable, or another advert on screen) closes unpaid the same way.
    void ShowRewarded(std::string_view placement, RewardedCallback onClosed);
    bool IsRewardedAvailable(std::string_view placement) const;

    VantrelAdState State() const;

    // Counts the advert down and runs due callbacks; Vantrel::Update calls it once per frame.
    void Update(double dt);

private:
    struct Showing {
        VantrelAdKind kind = VantrelAdKind::None;
        std::string placement;
        double secondsLeft = 0;
        bool pays = false;
        RewardedCallback onClosed;
        // Set on request and cleared by the next Update, which does not count down yet.
        bool requestedThisFrame = true;
    };

    struct Refusal {
        RewardedCallback onClosed;
        bool requestedThisFrame = true;
    };

    void Show(VantrelAdKind kind, const std::string& placement, double seconds, RewardedCallback onClosed);

    VantrelAdSettings settings;
    bool bannerShown = false;
    // Since the last interstitial showed; none has yet at start.
    double secondsSinceInterstitial = std::numeric_limits<double>::infinity();
    Showing showing;
    std::vector<Refusal> refusals;
};

} // namespace rb
