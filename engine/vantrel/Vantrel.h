#pragma once

#include "engine/vantrel/VantrelAdverts.h"
#include "engine/vantrel/VantrelAnalytics.h"
#include "engine/vantrel/VantrelConfig.h"
#include "engine/vantrel/VantrelGameConfig.h"
#include "engine/vantrel/VantrelLocalisation.h"

#include <optional>

namespace rb {

// Our stand-in for the publisher SDK: start-up, the remote record, adverts, analytics, strings, the
// rate popup, privacy consent and cross-promotion. Nothing leaves the machine. Main thread only;
// callbacks run from Update.
class Vantrel {
public:
    // The process's SDK, updated by the engine loop before each frame's Update and renewed by
    // Engine::Reset. Tests may build their own instead and call Update themselves.
    static Vantrel& Instance();

    // Starts the simulated initialisation; returns at once. A second call is ignored.
    void Start(VantrelConfig config);
    // Advances start-up, adverts and the analytics clock by one frame of dt seconds. Instance() is
    // called from the engine loop; call it yourself only on an instance you built.
    void Update(double dt);

    // Turns true once, after the remote record is settled, and stays true.
    bool IsInitialised() const { return initialised; }
    // From 0 to 1; reaches 1 in the same Update that sets IsInitialised.
    float InitProgress() const;

    // The remote record: the defaults until initialised, then the values read at start-up.
    const VantrelGameConfig& GameConfig() const { return gameConfig; }

    VantrelAdverts& Ads() { return ads; }
    VantrelAnalytics& Analytics() { return analytics; }
    VantrelLocalisation& Localisation() { return localisation; }
    const VantrelLocalisation& Localisation() const { return localisation; }

    // The SDK decides whether its rate-the-app popup shows; the stand-in never shows it, only counts.
    void ShowCustomRateUs(int variant);
    int RateUsRequestCount() const { return rateUsRequests; }

    // Unknown (nullopt) until the SDK knows whether consent rules apply to this player.
    std::optional<bool> PrivacyConsentApplicable() const { return consentApplicable; }
    void SetPrivacyConsentApplicable(std::optional<bool> applicable) { consentApplicable = applicable; }
    void RevokeConsent();
    bool IsConsentRevoked() const { return consentRevoked; }

    // Asks for the promotion video; returns whether it plays. The stand-in has no catalogue, so never.
    bool CrossPromoShow();
    void CrossPromoClick();

private:
    void FinishInitialisation();

    VantrelConfig config;
    bool started = false;
    bool initialised = false;
    double initElapsed = 0;
    VantrelGameConfig gameConfig;
    VantrelAdverts ads;
    VantrelAnalytics analytics;
    VantrelLocalisation localisation;
    int rateUsRequests = 0;
    std::optional<bool> consentApplicable;
    bool consentRevoked = false;
};

} // namespace rb
