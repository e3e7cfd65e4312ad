#pragma once

#include "core/ObjectWithCompleteState.h"
#include "engine/events/Subscription.h"
#include "engine/math/Vec3.h"
#include "engine/scene/EventList.h"

#include <vector>

namespace rb {

class Collider2D;
class Renderer;

// Completed by a tap (or, with onlyOnClick, a press and release in place) inside its renderer's
// bounds. onClick is raised for every qualifying tap.
class TappableObject : public ObjectWithCompleteState {
public:
    EventList onClick;
    bool scaleOnTap = false;
    Vec3 tapScale{1, 1, 1}; // local scale while pressed
    bool onlyOnClick = false;
    // A press inside any of these is ignored.
    std::vector<Handle<Collider2D>> stopTapColliders;

    bool IsCompleted() const override { return _completed; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPress(const Vec3& p);
    void OnRelease(const Vec3& p);

    Handle<Renderer> _renderer;
    bool _completed = false;
    Vec3 _normalScale{1, 1, 1};
    bool _tapInside = false;
    Vec3 _downPos;
    Subscription down, up;
};

} // namespace rb
