/*
 * Hands the colliders below this object to the checkpoints component found there and puts it in
 * manual mode. While enabled, a pointer release schedules a delayed measurement, and one that
 * finds the checkpoints completed reports to the arbiter on this object.
 */
#include "geometry/LevelFitWithColliders.h"

#include "core/Game.h"
#include "core/ImgLevel_CompleteMarker.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/scene/Object.h"
#include "engine/tween/ObjectTweens.h"
#include "geometry/SpriteCheckPoints.h"

namespace rb {

void LevelFitWithColliders::Start() {
    for (Collider2D* collider : GetObject().GetComponentsInChildren<Collider2D>())
        _colliders.emplace_back(collider);
    SpriteCheckPoints* checkPoints = GetObject().GetComponentInChildren<SpriteCheckPoints>();
    _checkPoints = checkPoints;
    // With no checkpoints the handle stays empty, so later releases do nothing.
    if (!checkPoints) return;
    checkPoints->checkColliders.insert(checkPoints->checkColliders.end(), _colliders.begin(),
                                       _colliders.end());
    checkPoints->manualMode = true;
}

void LevelFitWithColliders::OnEnable() {
    pointerUp = Game::PointerUpWorldPos.Subscribe([this](Vec3) { OnPointerUp(); });
}

void LevelFitWithColliders::OnDisable() { pointerUp = {}; }

void LevelFitWithColliders::OnPointerUp() {
    const SpriteCheckPoints* checkPoints = _checkPoints.Get();
    if (!checkPoints || checkPoints->IsCompleted()) return;
    DelayedCallFor(*this, kMeasureDelay, [this] { Measure(); });
}

void LevelFitWithColliders::Measure() {
    SpriteCheckPoints* checkPoints = _checkPoints.Get();
    // The handle is read again because the checkpoints can disappear during the delay.
    if (!checkPoints) return;
    checkPoints->UpdateManualModeProgress();
    if (!checkPoints->IsCompleted()) return;
    if (auto* arbiter = GetComponent<ImgLevel_CompleteMarker>()) arbiter->LevelCompleted();
}

} // namespace rb
