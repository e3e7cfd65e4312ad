/*
 * Turns the touch events of the Touchable3D on the same object into colour changes and button
 * events. OnEnable settles the rest colour and opens three subscriptions, whose handlers set or
 * clear _selected; Update reads that flag to time the repeats, and OnDisable drops the
 * subscriptions. Colour changes, the fade included, go through ApplyColor.
 */
#include "screens/Button3D.h"

#include "blocks/Touchable3D.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"
#include "engine/tween/ObjectTweens.h"

namespace rb {

void Button3D::ApplyColor(const Color& color) {
    if (SpriteRenderer* sprite = GetComponent<SpriteRenderer>()) {
        sprite->color = color;
        return;
    }
    if (Renderer* renderer = GetComponent<Renderer>()) {
        MaterialPropertyBlock block;
        // The block is read before it is written, so the renderer's other properties survive and
        // only the tint changes.
        renderer->GetPropertyBlock(block);
        block.SetColor("_LightTint", color);
        renderer->SetPropertyBlock(block);
    }
}

void Button3D::OnEnable() {
    // Taken again at each enable, so a colour given to the sprite while it was off becomes the new
    // rest colour.
    if (SpriteRenderer* sprite = GetComponent<SpriteRenderer>()) normalColor = sprite->color;
    ApplyColor(normalColor);
    Touchable3D* touchable = GetComponent<Touchable3D>();
    if (!touchable) return;
    began = touchable->OnTouchBegan.Subscribe([this](Touchable3D&, Vec3) {
        ApplyColor(pressColor);
        OnSelect.Invoke();
        _selected = true;
        _selectedTime = 0;
    });
    ended = touchable->OnTouchEnd.Subscribe([this](Touchable3D&, Vec3) {
        ApplyColor(normalColor);
        OnClick.Invoke();
        _selected = false;
    });
    cancelled = touchable->OnTouchCancel.Subscribe([this](Touchable3D&, Vec3) {
        ApplyColor(normalColor);
        OnDeSelect.Invoke();
        _selected = false;
    });
}

// A button switched off while pressed comes back at rest: its rest colour is not the press colour,
// and it repeats nothing with no finger on it.
void Button3D::OnDisable() {
    began.Reset();
    ended.Reset();
    cancelled.Reset();
    if (_selected) ApplyColor(normalColor);
    _selected = false;
    _selectedTime = 0;
}

void Button3D::Update() {
    if (!AllowAutoRepeatOnSelect || !_selected) return;
    _selectedTime += Time::DeltaTime();
    if (_selectedTime > AutoRepeatOnSelectInteval) {
        // Subtracting keeps the remainder: with an interval of 0.1 and 0.13 counted, 0.03 already
        // counts towards the next repeat. One frame gives at most one repeat, however long it was.
        _selectedTime -= AutoRepeatOnSelectInteval;
        OnSelect.Invoke();
    }
}

void Button3D::ShowWithAnimation(float duration) {
    GetObject().SetActive(true);
    // A copy, so the fade keeps heading for the colour held at the call even if normalColor
    // changes meanwhile.
    const Color target = normalColor;
    ApplyColor({target.r, target.g, target.b, 0});
    ValueFor(*this, 0.f, target.a, duration).OnUpdate([this, target](const float& alpha, float) {
        ApplyColor({target.r, target.g, target.b, alpha});
    });
}

} // namespace rb
