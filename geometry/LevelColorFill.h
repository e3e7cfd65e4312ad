#pragma once

#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"

#include <vector>

namespace rb {

class ArrowHint;
class Collider2D;
class Object;

// The level script of "move the coloured pieces onto the picture": every collider among the
// level's children is a piece whose coverage of the sprite's checkpoints is measured, and whose
// place at the start is where its hint arrow points. Measuring and completing are left to a
// LevelFitWithColliders on the same level.
class LevelColorFill : public Component {
public:
    Handle<ArrowHint> hintTemplate; // copied once per piece on the first hint

    const std::vector<Handle<Collider2D>>& Items() const { return _items; }
    const std::vector<Handle<ArrowHint>>& Hints() const { return _hints; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend void RegisterDrawingComponents();
    void ShowHints();

    std::vector<Handle<ArrowHint>> _hints;
    std::vector<Handle<Object>> _hintsTargetPlaces;
    std::vector<Handle<Collider2D>> _items;
    Subscription showHints;
};

} // namespace rb
