#pragma once

#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"

#include <vector>

namespace rb {

class Collider2D;
class SpriteCheckPoints;

// The level script of "cover the picture with these pieces": the level's colliders measure the
// coverage of the sprite's checkpoints a moment after every release of the finger, and the level
// is completed through its arbiter once the coverage holds.
class LevelFitWithColliders : public Component {
public:
    static constexpr float kMeasureDelay = 0.1f; // seconds after the release, once drops settle

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend void RegisterDrawingComponents();
    void OnPointerUp();
    // Measures now and completes the level when the coverage holds.
    void Measure();

    Handle<SpriteCheckPoints> _checkPoints;
    std::vector<Handle<Collider2D>> _colliders;
    Subscription pointerUp;
};

} // namespace rb
