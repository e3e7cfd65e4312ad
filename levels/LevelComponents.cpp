/*
 * Registers Mouth and ties each field name to a member. The strings are the names scene files use,
 * so renaming a member is harmless while changing a string breaks the scenes that contain it.
 */
#include "levels/LevelComponents.h"

#include "engine/render/Sprite.h"
#include "engine/scene/ComponentRegistry.h"
#include "levels/gags/Mouth.h"
#include "physics/flock/Boid.h"

namespace rb {

void RegisterLevelComponents() {
    ComponentRegistry::Instance()
        .Add<Mouth>("Mouth")
        .Field("boid", &Mouth::boid)
        .Field("eatRadius", &Mouth::eatRadius)
        .Field("attractRadius", &Mouth::attractRadius)
        .Field("attractForce", &Mouth::attractForce)
        .Field("doNotEatSprite", &Mouth::doNotEatSprite)
        .Field("eatToComplete", &Mouth::eatToComplete)
        .Field("OnEatWrong", &Mouth::OnEatWrong)
        .Field("OnComplete", &Mouth::OnComplete);
}

} // namespace rb
