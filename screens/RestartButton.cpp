/*
 * Restarts the level as failed on a click, and ties the button's visibility to the win and loss
 * events while it is enabled.
 */
#include "screens/RestartButton.h"

#include "core/Game.h"
#include "core/ImgLevel_CompleteMarker.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneQueries.h"

namespace rb {

void RestartButton::Start() {
    // Hidden by scale, since the object has to stay active for the loss event to bring it back.
    if (ShowOnlyOnFail) GetTransform().SetLocalScale({0, 0, 0});
}

void RestartButton::OnEnable() {
    failed = Game::LevelFailed.Subscribe([this](LevelInfo&) {
        if (ShowOnlyOnFail) GetTransform().SetLocalScale({1, 1, 1});
    });
    completed = Game::LevelCompleted.Subscribe([this](LevelInfo&) { GetObject().SetActive(false); });
}

void RestartButton::OnDisable() {
    failed.Reset();
    completed.Reset();
}

void RestartButton::OnClick() {
    if (ImgLevel_CompleteMarker* arbiter = SceneQueries::FindFirst<ImgLevel_CompleteMarker>())
        arbiter->Restart(true);
}

} // namespace rb
