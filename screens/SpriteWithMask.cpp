/*
 * Drives a renderer's mask through a property block. The first Update writes the masked state
 * once; CancelMask replaces it, either when called or, if CancelMaskOnComplete is set, when the
 * level-completed animation starts while this is enabled.
 */
#include "screens/SpriteWithMask.h"

#include "core/Game.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"

namespace rb {

void SpriteWithMask::Start() {
    _renderer = GetObject().GetComponent<Renderer>();
    // A cancel that came before the renderer was known is written now.
    if (_cancelled) Write(1);
}

void SpriteWithMask::Update() {
    if (_updatedMaskInfo) return;
    Write(0);
    _updatedMaskInfo = true;
}

void SpriteWithMask::OnEnable() {
    levelCompleted = Game::LevelCompletedAnimationStarted.Subscribe([this](LevelInfo&) {
        if (CancelMaskOnComplete) CancelMask();
    });
}

void SpriteWithMask::OnDisable() { levelCompleted.Reset(); }

void SpriteWithMask::CancelMask() {
    _cancelled = true;
    // Counts the first write as done; otherwise a later Update would write 0 and hide the revealed
    // part again.
    _updatedMaskInfo = true;
    Write(1);
}

void SpriteWithMask::SetMaxMaskValue(float max) {
    _maxMask = max;
    Renderer* renderer = _renderer.Get();
    if (!renderer) return; // the first write carries it
    // Reading the block first keeps the other properties already set on the renderer.
    renderer->GetPropertyBlock(_propBlock);
    _propBlock.SetFloat("_MaxMaskValue", _maxMask);
    renderer->SetPropertyBlock(_propBlock);
}

void SpriteWithMask::Write(float minMask) {
    Renderer* renderer = _renderer.Get();
    if (!renderer) return;
    renderer->GetPropertyBlock(_propBlock);
    _propBlock.SetFloat("_MinMaskValue", minMask);
    _propBlock.SetFloat("_MaxMaskValue", _maxMask);
    renderer->SetPropertyBlock(_propBlock);
}

} // namespace rb
