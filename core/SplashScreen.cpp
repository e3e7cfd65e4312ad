#include "core/SplashScreen.h"

#include "engine/scene/Object.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/tween/Tweens.h"

namespace rb {

namespace {
Handle<SplashScreen>& InstanceSlot() {
    static Handle<SplashScreen> instance;
    return instance;
}

// Without an overlay the caller still gets its callback, after the time the fade would have taken.
void CallLater(float duration, std::function<void()> onComplete) {
    if (onComplete) Tweens::Instance().DelayedCall(duration, std::move(onComplete));
}
} // namespace

SplashScreen* SplashScreen::Instance() { return InstanceSlot().Get(); }

void SplashScreen::Awake() {
    SplashScreen* current = Instance();
    if (current && current != this) {
        Object::Destroy(&GetObject());
        return;
    }
    GetObject().SetName("[SplashScreen]");
    // The overlay sits under a canvas: keep the whole hierarchy so it still draws after a load.
    Object* root = &GetObject();
    while (root->Parent())
        root = root->Parent();
    root->MarkDontDestroyOnLoad();
    InstanceSlot() = this;
}

void SplashScreen::OnDestroy() {
    if (Instance() == this) InstanceSlot().Reset();
}

Image* SplashScreen::GetImage() const {
    if (Image* i = image.Get()) return i;
    return GetComponent<Image>();
}

void SplashScreen::Fade(const Color& from, const Color& to, float duration, bool hideAtEnd,
                        std::function<void()> onComplete) {
    Handle<Image> target = GetImage();
    if (Image* i = target.Get()) i->color = from;
    // Only the newest fade may hide the overlay: a Hide that ends after a later Show must not.
    int fade = ++fadeCount;
    ValueFor(*this, from, to, duration)
        .SetSetter([target](const Color& c) {
            Image* i = target.Get();
            if (i) i->color = c;
            return i != nullptr;
        })
        .OnComplete([this, fade, hideAtEnd, onComplete = std::move(onComplete)] {
            if (hideAtEnd && fade == fadeCount) GetObject().SetActive(false);
            if (onComplete) onComplete();
        });
}

void SplashScreen::Show(const Color& color, float duration, std::function<void()> onComplete) {
    SplashScreen* overlay = Instance();
    if (!overlay || !overlay->GetImage()) {
        CallLater(duration, std::move(onComplete));
        return;
    }
    overlay->GetObject().SetActive(true);
    overlay->Fade(color.WithAlpha(0), color, duration, false, std::move(onComplete));
}

void SplashScreen::Hide(float duration, std::function<void()> onComplete) {
    SplashScreen* overlay = Instance();
    if (!overlay || !overlay->GetImage()) {
        CallLater(duration, std::move(onComplete));
        return;
    }
    Color current = overlay->GetImage()->color;
    overlay->Fade(current, current.WithAlpha(0), duration, true, std::move(onComplete));
}

} // namespace rb
