/*
 * Pushes the noise settings and colour to the renderer on each update, so a change to the public
 * fields shows at the next one. The colour tween and the level-completed callback write only those
 * fields.
 */
#include "screens/Doodle.h"

#include "core/Game.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/tween/ObjectTweens.h"

namespace rb {

void Doodle::Start() {
    _renderer = GetObject().GetComponent<Renderer>();
    _hasBlock = true;
}

void Doodle::Update() {
    Renderer* renderer = _renderer.Get();
    if (!_hasBlock || !renderer) return;
    // Reads the current block first, so properties set on the renderer elsewhere survive the write
    // back.
    renderer->GetPropertyBlock(_propBlock);
    _propBlock.SetFloat("_NoiseScale", NoiseScale);
    _propBlock.SetFloat("_NoiseSnap", NoiseSnap);
    _propBlock.SetColor("_Color", color);
    renderer->SetPropertyBlock(_propBlock);
}

void Doodle::OnEnable() {
    levelCompleted = Game::LevelCompletedAnimationStarted.Subscribe([this](LevelInfo&) {
        if (StopOnComplete) NoiseScale = 0;
    });
}

// The callback captures this, so it must not outlive the enabled time.
void Doodle::OnDisable() { levelCompleted.Reset(); }

void Doodle::AlwaysChangeColor(const Color& a, const Color& b, float duration) {
    // Two running tweens would both write color, so the earlier one goes first.
    Tweens::Instance().Cancel(_changeColorTween);
    _changeColorTween = ValueFor(*this, 0.f, 1.f, duration)
                            .SetLoops(-1, LoopMode::PingPong)
                            .OnUpdate([this, a, b](float value, float) { color = Color::Lerp(a, b, value); });
}

void Doodle::SetColor(const Color& c) {
    Tweens::Instance().Cancel(_changeColorTween);
    _changeColorTween = {};
    color = c;
}

} // namespace rb
