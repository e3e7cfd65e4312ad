#pragma once

#include "engine/events/Event.h"
#include "engine/events/Subscription.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/scene/EventList.h"

#include <vector>

namespace rb {

class Touchable3D;

// The main drag controller. Its own receiver has a catch-all collider behind the play area, so
// every touch no nearer receiver takes lands here; at touch begin it picks the enabled receiver
// of the scene nearest to the touch (within MaxDistance) and drags it by the finger's movement.
class UserControl_DragTouchables : public Component {
public:
    EventList OnDragBegin, OnDragEnd;
    // Controller, dragged receiver, hit point on the catch-all collider.
    Event<UserControl_DragTouchables&, Touchable3D&, Vec3> DragBegin, Drag, DragEnd;
    bool DisableOnComplete = false;
    bool constrainX = false;
    bool constrainY = false;
    float sensitivity = 1;
    float MaxDistance = 100; // world units
    // A touch begin is ignored while more fingers than this are on the screen.
    int maximumFingersOnScreen = 5;

    // The enabled controller, or nullptr.
    static UserControl_DragTouchables* Instance() { return instance.Get(); }

    bool TouchInProgress() const { return _touchInProgress; }
    Touchable3D* CurrentTouchable() const { return _currentTouchable.Get(); }
    // Rebuilds the candidates from every active receiver, ordered by whole world z; call it after
    // creating receivers.
    void UpdateTouchables();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void TouchBegan(const Vec3& point);
    void TouchMove(const Vec3& point);
    void TouchEnd(const Vec3& point);
    Touchable3D* FindNearest(const Vec3& point) const;

    std::vector<Handle<Touchable3D>> _touchables;
    bool _touchInProgress = false;
    Handle<Touchable3D> _currentTouchable;
    Vec3 _startTouchPos;
    Vec3 _startTouchablePos;
    Subscription began, moved, cancelled, ended, completed;
    static inline Handle<UserControl_DragTouchables> instance;
};

} // namespace rb
