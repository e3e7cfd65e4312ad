#pragma once

#include "blocks/OneFingerTurn.h"
#include "engine/events/Subscription.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"

#include <vector>

namespace rb {

class Renderer;

// Turns whichever of its targets the finger went down on about the target's centre, as the finger
// circles it. A touch that hits no target keeps turning the one touched last.
class UserControl_RotateObjects : public Component {
public:
    std::vector<Handle<Renderer>> targetObjects;
    float touchPadding = 1; // factor on each target's bounds size for the touch test

    void OnEnable() override;
    void OnDisable() override;

private:
    void PointerDown(const Vec3& p);
    void PointerMove(const Vec3& p);

    OneFingerTurn _drag; // its start is the last touch position
    Handle<Object> _currentRotatingObject;
    Vec3 _currentRotatingObjectPos;
    Subscription down, move;
};

} // namespace rb
