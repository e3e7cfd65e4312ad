/*
 * Ties attaching to the drag controller's events: a drag beginning on this object detaches it, a
 * drag ending on it tries to attach it again. The target is told of both changes, then the event
 * lists are raised, and a merged partner is taken along by the same calls. The `_attached` flags
 * of the two sides keep that hand-over from looping.
 */
#include "blocks/CanAttachTo.h"

#include "blocks/AttachTarget.h"
#include "blocks/CanMergeWith.h"
#include "blocks/Touchable3D.h"
#include "blocks/UserControl_DragTouchables.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneQueries.h"

namespace rb {

void CanAttachTo::OnEnable() { Subscribe(); }

// During a scene load the controller may not be findable yet when this one is enabled.
void CanAttachTo::Start() {
    // An inactive subscription means OnEnable found no controller, so this is the second try.
    if (!dragEnd.IsActive()) Subscribe();
}

void CanAttachTo::OnDisable() {
    dragBegin.Reset();
    dragEnd.Reset();
}

void CanAttachTo::Subscribe() {
    UserControl_DragTouchables* controller = SceneQueries::FindFirst<UserControl_DragTouchables>();
    if (!controller) return;
    dragBegin = controller->DragBegin.Subscribe(
        [this](UserControl_DragTouchables&, Touchable3D& dragged, Vec3) { DragBegan(dragged); });
    dragEnd = controller->DragEnd.Subscribe(
        [this](UserControl_DragTouchables&, Touchable3D& dragged, Vec3) { DragEnded(dragged); });
}

CanAttachTo* CanAttachTo::MergedPartner() const {
    const CanMergeWith* merge = GetComponent<CanMergeWith>();
    // A partner counts only once the merge has happened, not while it is merely assigned.
    const CanMergeWith* partner = merge && merge->merged ? merge->mergeWith.Get() : nullptr;
    return partner ? partner->GetComponent<CanAttachTo>() : nullptr;
}

void CanAttachTo::DragEnded(const Touchable3D& dragged) {
    // The controller reports drags of every touchable, so others are filtered out.
    if (&dragged.GetObject() != &GetObject()) return;
    _attached = false;
    Attach();
}

void CanAttachTo::DragBegan(const Touchable3D& dragged) {
    if (&dragged.GetObject() != &GetObject()) return;
    AttachTarget* target = attachTo.Get();
    if (target && target->IsAttached(this)) Deattach();
}

void CanAttachTo::Attach() {
    AttachTarget* target = attachTo.Get();
    if (!target || !target->AllowAttach()) return;
    Vec3 mine = GetTransform().Position();
    Vec3 theirs = target->GetTransform().Position();
    // Depth is left out: with radius 50, an offset of (30, 40) is exactly 50 away and still
    // attaches, whatever the z difference.
    if (Vec2::Distance(mine.XY(), theirs.XY()) > attachRadius) return;
    _attached = true;
    GetTransform().SetPosition({theirs.x, theirs.y, mine.z});
    target->Attach(this);
    OnAttach.Invoke();
    OnAttach2.Invoke();
    // Each side is flagged before it reaches its partner, so a pair merged both ways stops there.
    if (CanAttachTo* partner = MergedPartner(); partner && !partner->_attached) partner->Attach();
}

// Works without a target too: the flag is cleared and both events are still raised.
void CanAttachTo::Deattach() {
    _attached = false;
    if (AttachTarget* target = attachTo.Get()) target->Deattach(this);
    OnDeattach.Invoke();
    OnDeattach2.Invoke();
    if (CanAttachTo* partner = MergedPartner(); partner && partner->_attached) partner->Deattach();
}

} // namespace rb
