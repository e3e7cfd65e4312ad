/*
 * Tells the component registry which drawing, painting and picture types exist and which of their
 * members can be reached by name. Each chain opens with a type and its stored name, then ties
 * further strings to member pointers: Field for data, Method for functions. The strings are what
 * scene files refer to, so a C++ member can be renamed freely as long as its string stays;
 * DrawColliderManager's lineTemplate, stored as "template", shows the two differing.
 */
#include "geometry/DrawingComponents.h"

#include "blocks/ArrowHint.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Object.h"
#include "geometry/BrushWithLife.h"
#include "geometry/CustomTextureObj.h"
#include "geometry/CustomTextureRenderer.h"
#include "geometry/DrawCollider.h"
#include "geometry/DrawColliderManager.h"
#include "geometry/LevelColorFill.h"
#include "geometry/LevelFitWithColliders.h"
#include "geometry/PaperMesh.h"
#include "geometry/Rubable.h"
#include "geometry/SpriteCheckPoints.h"
#include "geometry/SvgPic.h"
#include "geometry/UserControl_DrawColliders.h"

namespace rb {

// Several members named here are private, such as DrawCollider::_path. Taking their addresses
// compiles only because their classes declare this function a friend, so a new component with
// private fields needs the same declaration.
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
    // A line used as the manager's template has to be stored with IsCompleted false. OnTouchMove
    // sets fingerID on each copy but not this flag, and a copy that already counts as completed is
    // never found again by its finger, so every move would begin another line. A segmentLength of
    // 0 makes every move keep a point, since no distance is below 0.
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
    // Registered by type name alone: a member added to the class later stays unknown to the
    // registry until it gets a Field or Method here.
    r.Add<UserControl_DrawColliders>("UserControl_DrawColliders");

    r.Add<CustomTextureObj>("CustomTextureObj")
        .Field("glowMaterial", &CustomTextureObj::glowMaterial)
        .Field("_subMeshCount", &CustomTextureObj::_subMeshCount)
        .Field("glowSubmeshes", &CustomTextureObj::glowSubmeshes);
    // The texture itself is made at start, the camera buffers at every drawing.
    r.Add<CustomTextureRenderer>("CustomTextureRenderer")
        .Field("RenderTextureName", &CustomTextureRenderer::RenderTextureName)
        .Field("AccumulateRendering", &CustomTextureRenderer::AccumulateRendering)
        .Field("ClearNextTime", &CustomTextureRenderer::ClearNextTime)
        .Field("format", &CustomTextureRenderer::format)
        .Field("useDepth", &CustomTextureRenderer::useDepth);

    // The strings repeat the members' spelling exactly, including the leading underscores and the
    // lower-case t in _customtexture. Tidying one of them changes the stored name, not just the
    // look of the code.
    r.Add<BrushWithLife>("BrushWithLife")
        .Field("_life", &BrushWithLife::_life)
        .Field("_spriteRenderer", &BrushWithLife::_spriteRenderer)
        .Field("_customtexture", &BrushWithLife::_customtexture)
        .Field("_collider2D", &BrushWithLife::_collider2D)
        .Field("rechargeArea", &BrushWithLife::rechargeArea)
        .Field("maxLife", &BrushWithLife::maxLife)
        .Method("Recharge", &BrushWithLife::Recharge);
    // OnComplete goes through Field although it reads like a function: it is registered as data of
    // the component, not as something to call by name.
    r.Add<Rubable>("Rubable")
        .Field("rubToComplete", &Rubable::rubToComplete)
        .Field("OnComplete", &Rubable::OnComplete)
        .Field("_renderer", &Rubable::_renderer)
        .Field("_prevPos", &Rubable::_prevPos);
    r.Add<SvgPic>("SvgPic");
    // The grid itself is built from the sprite at start.
    r.Add<SpriteCheckPoints>("SpriteCheckPoints")
        .Field("interval", &SpriteCheckPoints::interval)
        .Field("alphaCutout", &SpriteCheckPoints::alphaCutout)
        .Field("checkCollider", &SpriteCheckPoints::checkCollider)
        .Field("checkColliders", &SpriteCheckPoints::checkColliders)
        .Field("manualMode", &SpriteCheckPoints::manualMode)
        .Field("showHints", &SpriteCheckPoints::showHints)
        .Field("completeRate", &SpriteCheckPoints::completeRate)
        .Field("HorizontalOrder", &SpriteCheckPoints::HorizontalOrder)
        .Field("_showHints", &SpriteCheckPoints::_showHints)
        .Field("OnComplete", &SpriteCheckPoints::OnComplete)
        .Field("_manualProgressInPercents", &SpriteCheckPoints::_manualProgressInPercents)
        .Method("UpdateManualModeProgress", &SpriteCheckPoints::UpdateManualModeProgress);
    // Both find their checkpoints and pieces among their children.
    r.Add<LevelFitWithColliders>("LevelFitWithColliders")
        .Field("_checkPoints", &LevelFitWithColliders::_checkPoints)
        .Field("_colliders", &LevelFitWithColliders::_colliders);
    // LevelColorFill::Start appends to _items and _hintsTargetPlaces, and ShowHints pairs them by
    // index, so any stored entries must be equal in number in both. A stored entry in _hints would
    // keep the hints from being made, because ShowHints runs only while that list is empty.
    r.Add<LevelColorFill>("LevelColorFill")
        .Field("hintTemplate", &LevelColorFill::hintTemplate)
        .Field("_hints", &LevelColorFill::_hints)
        .Field("_hintsTargetPlaces", &LevelColorFill::_hintsTargetPlaces)
        .Field("_items", &LevelColorFill::_items);
    // The vertex groups and positions are taken from the mesh at start.
    r.Add<PaperMesh>("PaperMesh")
        .Field("ModifyVertexCount", &PaperMesh::ModifyVertexCount)
        .Field("amplitude", &PaperMesh::amplitude)
        .Method("PlayCompleteEffect", &PaperMesh::PlayCompleteEffect);
}

} // namespace rb
