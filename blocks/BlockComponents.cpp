#include "blocks/BlockComponents.h"

#include "blocks/TappableObject.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/scene/ComponentRegistry.h"

namespace rb {

void RegisterBlockComponents() {
    ComponentRegistry::Instance()
        .Add<TappableObject>("TappableObject")
        .Field("onClick", &TappableObject::onClick)
        .Field("scaleOnTap", &TappableObject::scaleOnTap)
        .Field("tapScale", &TappableObject::tapScale)
        .Field("onlyOnClick", &TappableObject::onlyOnClick)
        .Field("stopTapColliders", &TappableObject::stopTapColliders);
}

} // namespace rb
