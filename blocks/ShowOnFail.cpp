/*
 * Hides its object at start, by a clear sprite colour or a zero scale, and tweens it back to the
 * remembered value when the level-failed event arrives.
 */
#include "blocks/ShowOnFail.h"

#include "core/Game.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/ui/ColorTweens.h"

namespace rb {

void ShowOnFail::Start() {
    scale = GetTransform().LocalScale();
    if (!FadeIn) {
        GetTransform().SetLocalScale({0, 0, 0});
        return;
    }
    if (SpriteRenderer* sprite = GetObject().GetComponent<SpriteRenderer>()) {
        // Read before the alpha is zeroed below; the other order would make the fade end on a
        // clear colour.
        _fadeInColor = sprite->color;
        sprite->color = sprite->color.WithAlpha(0);
    }
}

void ShowOnFail::OnEnable() {
    levelFailed = Game::LevelFailed.Subscribe([this](LevelInfo&) { Show(); });
}

void ShowOnFail::OnDisable() { levelFailed.Reset(); }

void ShowOnFail::Show() {
    if (FadeIn)
        ColorTo(GetObject(), _fadeInColor, showTime).SetDelay(showDelay);
    else
        ScaleTo(GetObject(), scale, showTime).SetDelay(showDelay);
}

} // namespace rb
