#pragma once

#include "engine/math/Color.h"

#include <optional>

namespace rb {

class Object;

// The colour of whatever draws an object: its sprite, world text or UI graphic (the first one
// found, in that order). Tweens and animation clips colour objects through these.
std::optional<Color> ReadObjectColor(const Object& object);
// False when nothing on the object draws.
bool WriteObjectColor(Object& object, const Color& color);

} // namespace rb
