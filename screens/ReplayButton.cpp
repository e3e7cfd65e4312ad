/*
 * Reveals a button after a win and, once a rewarded advert is paid for, restarts the level through
 * the marker component found in the scene.
 */
#include "screens/ReplayButton.h"

#include "core/Game.h"
#include "core/ImgLevel_CompleteMarker.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneQueries.h"
#include "engine/vantrel/Vantrel.h"
#include "engine/vantrel/VantrelApp.h"

namespace rb {

void ReplayButton::Start() {
    if (Vantrel::Instance().GameConfig().replay_buttons <= 0) {
        GetObject().SetActive(false);
        return;
    }
    // Scale 0 hides the button while its object stays active, so the win event can still reach it.
    GetTransform().SetLocalScale({0, 0, 0});
}

void ReplayButton::OnEnable() {
    completed = Game::LevelCompleted.Subscribe([this](LevelInfo&) {
        GetTransform().SetLocalScale({1, 1, 1});
    });
}

void ReplayButton::OnDisable() { completed.Reset(); }

void ReplayButton::OnClick() {
    if (Vantrel::Instance().GameConfig().replay_buttons <= 0) return;
    Vantrel::Instance().Ads().ShowRewarded(VantrelApp::AD_REWARDED_REPLAY, [](bool paid) {
        // An advert that was not paid leaves the level as it is.
        if (!paid) return;
        if (ImgLevel_CompleteMarker* arbiter = SceneQueries::FindFirst<ImgLevel_CompleteMarker>())
            arbiter->Restart(false);
    });
}

} // namespace rb
