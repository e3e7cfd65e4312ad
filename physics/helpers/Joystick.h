#pragma once

#include "engine/core/Handle.h"
#include "engine/events/Subscription.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

#include <vector>

namespace rb {

class Object;
class SpriteRenderer;

// A four-button pad drawn in the level: while a button is held it moves an object by a step,
// again and again.
class Joystick : public Component {
public:
    static constexpr float kRepeatSeconds = 0.02f;
    static constexpr float kButtonReach = 100;

    Handle<SpriteRenderer> left, right, up, down;
    Color _pressColor{0, 1, 0, 0.5f};
    Handle<Object> controlObject;
    float controlStep = 1;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPointerDown(const Vec3& point);
    void OnPointerMove(const Vec3& point);
    void Release();
    SpriteRenderer* ButtonAt(const Vec3& point) const;
    void Press();
    Routine Repeat();

    Handle<SpriteRenderer> _joystick;
    std::vector<SpriteRenderer*> _buttons; // left, right, up, down
    bool _processTouch = false;
    Handle<SpriteRenderer> _currentPressedButton;
    Subscription pointerDown, pointerMove, pointerUp;
};

} // namespace rb
