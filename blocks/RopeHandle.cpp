/*
 * Finds rope components by kind name in the component registry and acts on them through the base
 * class or a registered method, so no rope header is needed. A missing component, kind or method
 * makes the call do nothing.
 */
#include "blocks/RopeHandle.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Object.h"

#include <string_view>

namespace rb {

namespace {

// The first live component of a registered kind (or one derived from it), with its kind.
Component* FindByKind(Object& object, std::string_view kind) {
    const ComponentRegistry& registry = ComponentRegistry::Instance();
    for (const auto& c : object.Components()) {
        if (c->IsBeingDestroyed()) continue;
        // typeid on the dereferenced pointer gives the run-time type; unregistered types are
        // passed over.
        const ComponentType* type = registry.FindByType(typeid(*c));
        if (type && type->IsOrDerivesFrom(kind)) return c.get();
    }
    return nullptr;
}

} // namespace

void FixRopeHandle(Object& object) {
    Component* handle = FindByKind(object, "Rope2DControlPoint");
    const ComponentType* type = ComponentRegistry::Instance().Find("Rope2DControlPoint");
    // The method is looked up on the named kind and called on the component found, which may be of
    // a derived kind.
    const MethodInfo* setFixed = type ? type->FindMethod("SetFixed") : nullptr;
    if (handle && setFixed) setFixed->call(*handle, EventArgument{true});
}

void DisableRopeEndDrag(Object& object) {
    if (Component* drag = FindByKind(object, "DraggableRopeEnd")) drag->SetEnabled(false);
}

} // namespace rb
