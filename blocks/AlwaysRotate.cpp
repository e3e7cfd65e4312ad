/*
 * Turns the object by its speed times the frame time.
 */
#include "blocks/AlwaysRotate.h"

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace rb {

void AlwaysRotate::Update() { GetTransform().Rotate(rotationSpeed * Time::DeltaTime()); }

} // namespace rb
