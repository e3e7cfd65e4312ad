#include "geometry/DrawingComponents.h"

#include "engine/render/LineRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Object.h"
#include "geometry/DrawCollider.h"
#include "geometry/DrawColliderManager.h"
#include "geometry/UserControl_DrawColliders.h"

namespace rb {

void RegisterDrawingComponents() {
    ComponentRegistry& r = ComponentRegistry::Instance();
    // The touch-down map and the drawn points are the play's own state, never authored.
    r.Add<DrawColliderManager>("DrawColliderManager")
        .Field("allColliders", &DrawColliderManager::allColliders)
        .Field("template", &DrawColliderManager::lineTemplate)
        .Field("OnLineDrawn2", &DrawColliderManager::OnLineDrawn2)
        .Field("_startTouchPos", &DrawColliderManager::_startTouchPos)
        .Method("UndoLast", &DrawColliderManager::UndoLast)
        .Method("RemoveAll", &DrawColliderManager::RemoveAll)
        .Method("OnAfterLevelLoaded", &DrawColliderManager::OnAfterLevelLoaded);
    r.Add<DrawCollider>("DrawCollider")
        .Field("segmentLength", &DrawCollider::segmentLength)
        .Field("z", &DrawCollider::z)
        .Field("outlineZ", &DrawCollider::outlineZ)
        .Field("_path", &DrawCollider::_path)
        .Field("_outlinePath", &DrawCollider::_outlinePath)
        .Field("line", &DrawCollider::line)
        .Field("outline", &DrawCollider::outline)
        .Field("eraser", &DrawCollider::eraser)
        .Field("fingerID", &DrawCollider::fingerID)
        .Field("IsCompleted", &DrawCollider::IsCompleted)
        .Field("dynamicBodies", &DrawCollider::dynamicBodies)
        .Method("RemoveLine", &DrawCollider::RemoveLine)
        .Method("Clear", &DrawCollider::Clear);
    r.Add<UserControl_DrawColliders>("UserControl_DrawColliders");
}

} // namespace rb
