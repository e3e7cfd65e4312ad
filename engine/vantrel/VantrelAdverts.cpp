/*
 * Simulates adverts with a single full-screen slot, showing, and a queue of refused rewarded
 * requests. Requests only fill the slot or the queue; Update later counts the slot down, closes it
 * and runs the callbacks, so no callback runs inside the request that supplied it. A
 * requestedThisFrame flag on both makes the first Update after a request a waiting one.
 */
#include "engine/vantrel/VantrelAdverts.h"

#include "engine/input/Input.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <utility>

namespace rb {

void VantrelAdverts::ShowBanner() {
    if (bannerShown || !settings.adsAvailable) return;
    bannerShown = true;
    Log::Info("advert: banner shown");
}

void VantrelAdverts::ShowInterstitial(std::string_view placement) {
    const std::string name(placement);
    if (!settings.adsAvailable || showing.kind != VantrelAdKind::None) {
        Log::Info("advert: interstitial {} not shown", name);
        return;
    }
    // The infinite starting value lets the first interstitial through. With a 60 s minimum, a
    // request at 59 s is dropped without restarting the clock, and one at exactly 60 s shows.
    if (secondsSinceInterstitial < settings.interstitialMinIntervalSeconds) {
        Log::Info("advert: interstitial {} capped, {} s after the last", name,
                  static_cast<int>(secondsSinceInterstitial));
        return;
    }
    secondsSinceInterstitial = 0;
    Show(VantrelAdKind::Interstitial, name, settings.interstitialSeconds, nullptr);
}

void VantrelAdverts::ShowRewarded(std::string_view placement, RewardedCallback onClosed) {
    const std::string name(placement);
    if (!IsRewardedAvailable(placement)) {
        Log::Info("advert: rewarded {} unavailable", name);
        refusals.push_back({std::move(onClosed)});
        return;
    }
    Show(VantrelAdKind::Rewarded, name, settings.rewardedSeconds, std::move(onClosed));
}

bool VantrelAdverts::IsRewardedAvailable(std::string_view) const {
    return settings.adsAvailable && showing.kind == VantrelAdKind::None;
}

VantrelAdState VantrelAdverts::State() const {
    VantrelAdState state;
    state.bannerShown = bannerShown;
    state.showing = showing.kind;
    state.placement = showing.placement;
    state.secondsLeft = showing.kind == VantrelAdKind::None ? 0 : std::max(showing.secondsLeft, 0.0);
    return state;
}

void VantrelAdverts::Update(double dt) {
    secondsSinceInterstitial += dt;
    // Callbacks may request adverts again, so each runs only after the state it reports on is cleared.
    std::vector<RewardedCallback> due;
    std::vector<Refusal> waiting = std::exchange(refusals, {});
    for (Refusal& refusal : waiting) {
        if (std::exchange(refusal.requestedThisFrame, false)) {
            refusals.push_back(std::move(refusal));
        } else {
            due.push_back(std::move(refusal.onClosed));
        }
    }

    // A 3 s advert updated in 0.5 s steps is left alone by the first Update and closes in the
    // seventh, after six steps of countdown.
    if (showing.kind != VantrelAdKind::None && !std::exchange(showing.requestedThisFrame, false)) {
        showing.secondsLeft -= dt;
        if (showing.secondsLeft <= 0) {
            // Moved to a local because onClosed may call ShowRewarded, which overwrites showing
            // while the callback is still running.
            Showing closed = std::exchange(showing, {});
            Log::Info("advert: {} closed{}", closed.placement,
                      closed.kind == VantrelAdKind::Rewarded ? (closed.pays ? ", paid" : ", not paid") : "");
            if (closed.onClosed) closed.onClosed(closed.pays);
        }
    }

    // A request refused inside these callbacks joins refusals, not due, so the vector being walked
    // does not change.
    for (RewardedCallback& onClosed : due) {
        if (onClosed) onClosed(false);
    }
    // A full-screen advert has the screen: the game's fingers stop until it closes.
    Input::SetSuspended(showing.kind != VantrelAdKind::None);
}

void VantrelAdverts::Show(VantrelAdKind kind, const std::string& placement, double seconds,
                          RewardedCallback onClosed) {
    showing = {};
    showing.kind = kind;
    showing.placement = placement;
    showing.secondsLeft = seconds;
    // Decided as the advert opens; changing rewardedPays while it plays has no effect on it.
    showing.pays = kind == VantrelAdKind::Rewarded && settings.rewardedPays;
    showing.onClosed = std::move(onClosed);
    Log::Info("advert: {} shown", placement);
}

} // namespace rb
