#include "blocks/Matchable.h"

#include "core/EffectsManager.h"
#include "engine/input/Input.h"
#include "engine/scene/Object.h"

namespace rb {

void Matchable::Update() {
    Object* other = pair.Get();
    if (!other || Input::IsPointerHeld()) return;
    Vec3 mine = GetTransform().Position();
    Vec3 theirs = other->GetTransform().Position();
    if (Vec3::Distance(mine, theirs) >= matchRadius) return;
    if (EffectsManager* effects = EffectsManager::Instance()) {
        effects->PlayEffect(mine, FXType::Explosion);
        effects->PlayEffect(theirs, FXType::Explosion);
    }
    _matched = true;
    // The pair is switched off with this one and never updates again: flag it here, or a level
    // that needs both would never end.
    if (Matchable* partner = other->GetComponent<Matchable>()) partner->_matched = true;
    GetObject().SetActive(false);
    other->SetActive(false);
}

} // namespace rb
