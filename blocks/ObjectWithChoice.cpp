/*
 * Cycles through a list of objects by activating one and deactivating the rest. A press is tested
 * against the renderer's bounds; a hit advances currentChoice and refreshes the active object, and
 * IsCompleted compares that object with correctChoice on demand. _tapInside carries the hit from
 * press to release, so a release after a missed press leaves the scale alone.
 */
#include "blocks/ObjectWithChoice.h"

#include "core/Game.h"
#include "core/QVLExtension.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"

namespace rb {

void ObjectWithChoice::Start() {
    _renderer = GetObject().GetComponent<Renderer>();
    ShowCurrentChoice();
}

void ObjectWithChoice::OnEnable() {
    down = Game::PointerDownWorldPos.Subscribe([this](Vec3 p) { OnPress(p); });
    up = Game::PointerUpWorldPos.Subscribe([this](Vec3) { OnRelease(); });
}

void ObjectWithChoice::OnDisable() {
    down.Reset();
    up.Reset();
}

void ObjectWithChoice::ShowNextChoice() {
    // An empty list has nothing to cycle (and no modulus to take).
    if (choices.empty()) return;
    currentChoice = (currentChoice + 1) % static_cast<int>(choices.size());
    // A negative index can leave a negative remainder: from -5 with three choices, -4 % 3 is -1,
    // which becomes 0.
    if (currentChoice < 0) currentChoice = 0;
    ShowCurrentChoice();
}

void ObjectWithChoice::ShowCurrentChoice() {
    for (const auto& choice : choices)
        if (Object* o = choice.Get()) o->SetActive(false);
    if (currentChoice >= 0 && currentChoice < static_cast<int>(choices.size()))
        if (Object* o = choices[currentChoice].Get()) o->SetActive(true);
}

bool ObjectWithChoice::IsCompleted() const {
    Object* correct = correctChoice.Get();
    // The null test keeps an empty choice from matching an unset correctChoice.
    return correct && currentChoice >= 0 && currentChoice < static_cast<int>(choices.size()) &&
           choices[currentChoice].Get() == correct;
}

void ObjectWithChoice::OnPress(const Vec3& p) {
    Renderer* renderer = _renderer.Get();
    _tapInside = renderer && QVLExtension::ContainsPoint2D(renderer->GetBounds(), p);
    if (!_tapInside) return;
    ShowNextChoice();
    if (scaleOnTap) {
        // Read at each hit, so the release restores the scale the object had just before this tap.
        _normalScale = GetTransform().LocalScale();
        GetTransform().SetLocalScale(tapScale);
    }
}

void ObjectWithChoice::OnRelease() {
    if (!_tapInside) return;
    _tapInside = false;
    if (scaleOnTap) GetTransform().SetLocalScale(_normalScale);
}

} // namespace rb
