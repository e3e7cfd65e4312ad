/*
 * Places a shadow each frame from its parent's world position: x follows the parent, y and z stay
 * as they were at Start, and the height sets the size.
 */
#include "screens/SpriteShadow.h"

#include "engine/math/Quat.h"
#include "engine/scene/Object.h"

#include <algorithm>

namespace rb {

float SpriteShadow::SizeFactor(float y) const {
    if (y > noScaleY) return 0;
    // Equal heights make a step rather than a division by zero.
    if (y < fullScaleY || noScaleY <= fullScaleY) return 1;
    // With heights 0 and 100, a parent at 25 gives 0.75.
    return 1 - std::clamp((y - fullScaleY) / (noScaleY - fullScaleY), 0.f, 1.f);
}

void SpriteShadow::Start() {
    _scale = GetTransform().LocalScale();
    _position = GetTransform().Position();
}

void SpriteShadow::Update() {
    Transform& t = GetTransform();
    // Set in world space, so the parent's turning does not tilt the shadow.
    t.SetRotation(Quat::Identity());
    const Object* parent = GetObject().Parent();
    if (!parent) return;
    const Vec3 parentPosition = parent->GetTransform().Position();
    t.SetLocalScale(_scale * SizeFactor(parentPosition.y));
    t.SetPosition({parentPosition.x, _position.y, _position.z});
}

} // namespace rb
