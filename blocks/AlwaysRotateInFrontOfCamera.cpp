/*
 * Resets the object's rotation to identity on every update.
 */
#include "blocks/AlwaysRotateInFrontOfCamera.h"

#include "engine/scene/Transform.h"

namespace rb {

void AlwaysRotateInFrontOfCamera::Update() { GetTransform().SetRotation(Quat::Identity()); }

} // namespace rb
