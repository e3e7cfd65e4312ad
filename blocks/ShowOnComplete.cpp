#include "blocks/ShowOnComplete.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Object.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/ui/ColorTweens.h"

#include <algorithm>

namespace rb {

namespace {
constexpr float kOutOfView = 10000; // beyond every camera's far plane
}

// TODO: an object with a final quote hides the quote here and shows it on the win instead, once
// the level texts exist; until then such an object takes the paths below.
void ShowOnComplete::Start() {
    Transform& t = GetTransform();
    scale = t.LocalScale();
    TextRenderer* text = GetObject().GetComponent<TextRenderer>();
    SpriteRenderer* sprite = GetObject().GetComponent<SpriteRenderer>();
    if (!FadeIn) {
        if (text && showTime <= 0) {
            _initialPos = t.Position();
            t.SetPosition({_initialPos.x, _initialPos.y, kOutOfView});
        } else {
            t.SetLocalScale({0, 0, 0});
        }
        return;
    }
    if (sprite) {
        _fadeInColor = _spriteColor = sprite->color;
        sprite->color = sprite->color.WithAlpha(0);
    }
    if (text) {
        _fadeInColor = text->GetColor();
        text->SetColor(_fadeInColor.WithAlpha(0));
    }
}

void ShowOnComplete::OnLevelCompleted() {
    if (FadeIn) {
        FadeInNow();
        return;
    }
    TextRenderer* text = GetObject().GetComponent<TextRenderer>();
    if (text && showTime <= 0) {
        GetTransform().SetPosition(_initialPos);
        return;
    }
    ScaleTo(GetObject(), scale, std::max(showTime, 0.01f)).SetDelay(showDelay).SetEase(easing);
    if (text) {
        // Switched off and on so its layout is rebuilt at the new scale.
        text->SetEnabled(false);
        text->SetEnabled(true);
    }
}

void ShowOnComplete::FadeInNow() {
    Handle<TextRenderer> text = GetObject().GetComponent<TextRenderer>();
    Handle<SpriteRenderer> sprite = GetObject().GetComponent<SpriteRenderer>();
    if (!text.Get()) {
        if (sprite.Get()) ColorTo(GetObject(), _fadeInColor, showTime).SetDelay(showDelay);
        return;
    }
    Color textColor = _fadeInColor;
    Color spriteColor = _spriteColor;
    // The sprite beside the text comes back with it, rather than staying clear for good.
    ValueFor(*this, 0.f, 1.f, showTime).SetDelay(showDelay).SetSetter([=](float k) {
        TextRenderer* t = text.Get();
        if (t) t->SetColor(Color::Lerp(Color::Clear(), textColor, k));
        if (SpriteRenderer* s = sprite.Get()) s->color = spriteColor.WithAlpha(spriteColor.a * k);
        return t != nullptr;
    });
}

} // namespace rb
