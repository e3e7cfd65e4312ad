#pragma once

namespace rb {

// How the simulated adverts behave. Tests and play without adverts change these.
struct VantrelAdSettings {
    // False: no advert shows and every rewarded request closes unpaid.
    bool adsAvailable = true;
    // False: rewarded adverts play but never pay.
    bool rewardedPays = true;
    // How long each simulated advert stays on screen, in seconds.
    double interstitialSeconds = 2;
    double rewardedSeconds = 3;
    // Frequency capping, as publisher SDKs apply it: an interstitial requested sooner than this after
    // the last one showed is dropped. Rewarded adverts, which the player asks for, are never capped.
    // 0 shows every request.
    double interstitialMinIntervalSeconds = 60;
};

} // namespace rb
