#pragma once

#include "engine/events/Event.h"
#include "engine/events/Subscription.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"

namespace rb {

class Camera;

// Reports every finger step longer than 0.1 world units as a segment; cuts nothing itself. Scene
// files name it "UserControl_Сut" (with a Cyrillic Es); code keeps an ASCII name so two look-alike
// identifiers cannot coexist.
class UserControl_Cut : public Component {
public:
    // The most recently created instance; none once it is destroyed.
    static UserControl_Cut* Current() { return current.Get(); }

    Event<Vec2, Vec2> OnCut;

    // The main camera's world point for a screen position.
    Vec3 PositionFromMousePos(Vec2 mousePos) const;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend void RegisterGeometryComponents();
    void PointerDown(Vec2 screen);
    void PointerMove(Vec2 screen);

    static inline Handle<UserControl_Cut> current;
    Vec2 _previous;
    Vec2 _last;
    Handle<Camera> _mainCamera;
    Subscription down, move;
};

} // namespace rb
