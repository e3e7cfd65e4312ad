/*
 * Runs the simulated SDK as one object that owns the adverts, analytics and strings and drives the
 * first two from a per-frame hook. Start stores the configuration and hands its parts to those
 * members; Update then adds up time until initSeconds is reached, when FinishInitialisation reads
 * the remote record and turns initialised on. Before Start, Update still advances adverts and
 * analytics but no start-up time.
 */
#include "engine/vantrel/Vantrel.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cstdlib>

namespace rb {

Vantrel& Vantrel::Instance() {
    static Vantrel instance;
    static bool hookedToEngine = false;
    static bool resetHandlerAdded = false;
    if (!resetHandlerAdded) {
        resetHandlerAdded = true;
        // Reset drops every hook with the old engine, so the next use hooks the new one.
        Engine::AddResetHandler([] {
            // Assigned over in place, so references already obtained from Instance stay valid but
            // see a fresh, unstarted SDK.
            instance = Vantrel();
            hookedToEngine = false;
        });
    }
    if (!hookedToEngine) {
        hookedToEngine = true;
        Engine::Instance().AddHook(FramePhase::BeforeUpdate, [] { instance.Update(Time::DeltaTime()); });
    }
    return instance;
}

void Vantrel::Start(VantrelConfig config) {
    if (started) {
        Log::Warning("vantrel: Start called again; ignored");
        return;
    }
    if (config.appKey.empty()) {
        // getenv returns null for an unset variable, which must not be assigned to a string.
        if (const char* key = std::getenv("RIDDLEBOX_APP_KEY")) config.appKey = key;
    }
    // The key itself stays out of the log.
    if (config.appKey.empty()) {
        Log::Info("vantrel: no app key set (RIDDLEBOX_APP_KEY); running locally");
    } else {
        Log::Info("vantrel: starting with an app key of {} characters", config.appKey.size());
    }

    // The parameter hides the member of the same name and is moved from here, so what follows
    // reads this->config.
    this->config = std::move(config);
    started = true;
    initElapsed = 0;
    ads.SetSettings(this->config.ads);
    analytics.SetDataFolder(this->config.dataFolder);
    if (this->config.dataFolder.empty()) Log::Info("vantrel: no data folder; analytics stay in memory");
    localisation.ChangeLanguage(this->config.language);
    localisation.SetFolder(this->config.stringsFolder);
}

void Vantrel::Update(double dt) {
    analytics.Update(dt);
    ads.Update(dt);
    if (!started || initialised) return;
    initElapsed += dt;
    if (initElapsed >= config.initSeconds) FinishInitialisation();
}

float Vantrel::InitProgress() const {
    if (initialised) return 1;
    // Also keeps a zero initSeconds out of the division below; such a start finishes on the next
    // Update.
    if (!started || config.initSeconds <= 0) return 0;
    // Held below 1 until the record is settled.
    return static_cast<float>(std::min(initElapsed / config.initSeconds, 0.99));
}

void Vantrel::FinishInitialisation() {
    std::vector<std::string> problems;
    if (config.remoteConfigFile.empty()) {
        Log::Info("vantrel: no remote configuration file; every remote value keeps its default");
    } else {
        gameConfig = VantrelGameConfig::FromFile(config.remoteConfigFile, problems);
    }
    for (const std::string& problem : problems)
        Log::Warning("remote config: {}", problem);
    // Set after the record is stored, so code that sees IsInitialised true also sees the final
    // values.
    initialised = true;
    Log::Info("vantrel: initialised");
}

void Vantrel::ShowCustomRateUs(int variant) {
    ++rateUsRequests;
    Log::Info("vantrel: rate popup {} requested; not shown on this platform", variant);
}

void Vantrel::RevokeConsent() {
    consentRevoked = true;
    Log::Info("vantrel: privacy consent revoked");
}

bool Vantrel::CrossPromoShow() {
    Log::Info("vantrel: cross-promotion requested; nothing to play");
    return false;
}

void Vantrel::CrossPromoClick() { Log::Info("vantrel: cross-promotion click ignored"); }

} // namespace rb
