/*
 * Prepares a level whose pieces are dragged onto a picture, and shows arrows from the pieces to
 * their starting places on request. Start hands every child collider to the checkpoints and
 * records its position in a new object, which stays put when the piece moves. The hint event then
 * builds the arrows once.
 */
#include "geometry/LevelColorFill.h"

#include "blocks/ArrowHint.h"
#include "core/Game.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "geometry/SpriteCheckPoints.h"

#include <string>

namespace rb {

void LevelColorFill::Start() {
    SpriteCheckPoints* checkPoints = GetObject().GetComponentInChildren<SpriteCheckPoints>();
    if (checkPoints) checkPoints->manualMode = true;
    for (Collider2D* item : GetObject().GetComponentsInChildren<Collider2D>()) {
        _items.emplace_back(item);
        if (checkPoints) checkPoints->checkColliders.emplace_back(item);
        Object* place = GetObject().CreateChild(item->GetObject().Name() + " place");
        place->GetTransform().SetPosition(item->GetTransform().Position());
        _hintsTargetPlaces.push_back(place->GetHandle());
    }
}

void LevelColorFill::OnEnable() {
    showHints = Game::ShowHints.Subscribe([this] { ShowHints(); });
}

// Assigning an empty subscription drops the callback, which holds a bare this.
void LevelColorFill::OnDisable() { showHints = {}; }

void LevelColorFill::ShowHints() {
    const ArrowHint* original = hintTemplate.Get();
    if (!original || !_hints.empty()) return;
    for (size_t i = 0; i < _items.size(); ++i) {
        Collider2D* item = _items[i].Get();
        // A lost piece is skipped, not removed, so that index i still matches its place.
        if (!item) continue;
        Object* copy = Object::Instantiate(original->GetObject(), item->GetObject().Parent());
        copy->GetTransform().SetPosition({0, 0, 0});
        copy->SetActive(true);
        auto* hint = copy->GetComponent<ArrowHint>();
        hint->current = item->GetObject().GetHandle();
        hint->target = _hintsTargetPlaces[i];
        hint->Show();
        _hints.emplace_back(hint);
    }
}

} // namespace rb
