#pragma once

#include "engine/events/Subscription.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/scene/EventList.h"

namespace rb {

class Renderer;

// Rubbing as progress: finger travel inside the object's picture counts down rubToComplete,
// and OnComplete is raised once when it is used up.
class Rubable : public Component {
public:
    float rubToComplete = 10; // travel still needed, world units
    EventList OnComplete;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend void RegisterDrawingComponents();
    void OnDown(const Vec3& pos);
    void OnMove(const Vec3& pos);
    bool Inside(const Vec3& pos) const;

    Handle<Renderer> _renderer;
    Vec3 _prevPos;
    // Travel counts from a point inside the picture that this finger touched or rubbed.
    bool _prevInside = false;
    Subscription down, move;
};

} // namespace rb
