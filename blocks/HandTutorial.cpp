/*
 * Start hides the hand and schedules the first cycle; each cycle's fade-out then launches the next
 * through its completion callback. The loop therefore lives only in _tween, and cancelling that on
 * disable breaks the chain.
 */
#include "blocks/HandTutorial.h"

#include "core/Game.h"
#include "engine/math/Vec2.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/ui/ColorTweens.h"

namespace rb {

void HandTutorial::Start() {
    SpriteRenderer* hand = GetObject().GetComponent<SpriteRenderer>();
    _hand = hand;
    if (hand) hand->color = _fadeOutColor;
    DelayedCallFor(*this, delayBeforeFirstShow, [this] { ShowTutorial(); });
}

void HandTutorial::OnEnable() {
    levelCompleted =
        Game::LevelCompletedAnimationStarted.Subscribe([this](LevelInfo&) { GetObject().SetActive(false); });
}

void HandTutorial::OnDisable() {
    levelCompleted.Reset();
    Tweens::Instance().Cancel(_tween);
}

void HandTutorial::ShowTutorial() {
    Object* from = current.Get();
    Object* to = target.Get();
    // Returning here or below schedules nothing, so the loop ends for good.
    if (!IsActiveAndEnabled() || !from || !to) return;
    Vec3 start = from->GetTransform().Position();
    Vec3 end = to->GetTransform().Position();
    if (Vec2::Distance(start.XY(), end.XY()) <= 10) return;
    Object& hand = GetObject();
    // Keeps the hand's own z, so its depth does not follow the objects.
    float z = GetTransform().Position().z;
    GetTransform().SetPosition({start.x, start.y, z});
    ColorTo(hand, Color::White(), 0.25f);
    MoveTo(hand, {end.x, end.y, z}, time);
    Handle<HandTutorial> self(this);
    // The delay starts the fade-out as the glide ends: with time 2, the next cycle begins after
    // 2.25 s. The handle guards against the component being gone by then.
    _tween = ColorTo(hand, _fadeOutColor, 0.25f).SetDelay(time).OnComplete([self] {
        if (HandTutorial* me = self.Get()) me->ShowTutorial();
    });
}

} // namespace rb
