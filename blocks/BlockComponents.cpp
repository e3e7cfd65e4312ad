#include "blocks/BlockComponents.h"

#include "blocks/AttachTarget.h"
#include "blocks/CanAttachTo.h"
#include "blocks/CanBeFound.h"
#include "blocks/CanFindObjects.h"
#include "blocks/CanMergeWith.h"
#include "blocks/FoundMark.h"
#include "blocks/HiddenOnPicture.h"
#include "blocks/HiddenPlace.h"
#include "blocks/Matchable.h"
#include "blocks/ObjectWithTarget.h"
#include "blocks/RotateObjectWithDrag.h"
#include "blocks/SpriteTargetPos.h"
#include "blocks/TappableObject.h"
#include "blocks/TargetPlace.h"
#include "blocks/TargetPlaceSequence.h"
#include "blocks/Touchable3D.h"
#include "blocks/TouchableManager3D.h"
#include "blocks/UserControl_DragObject.h"
#include "blocks/UserControl_DragTouchables.h"
#include "blocks/UserControl_Rotate.h"
#include "blocks/UserControl_RotateLevel3D.h"
#include "blocks/UserControl_RotateObject.h"
#include "blocks/UserControl_RotateObjects.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ComponentRegistry.h"

namespace rb {

namespace {

void RegisterTouchRouting(ComponentRegistry& registry) {
    registry.Add<Touchable3D>("Touchable3D")
        .Field("_touchableColliders", &Touchable3D::_touchableColliders)
        .Method("SetEnableTouch", &Touchable3D::SetEnableTouch)
        .Method("FixSpriteShapeController", &Touchable3D::FixSpriteShapeController);
    registry.Add<TouchableManager3D>("TouchableManager3D");
    registry.Add<UserControl_DragTouchables>("UserControl_DragTouchables")
        .Field("OnDragBegin", &UserControl_DragTouchables::OnDragBegin)
        .Field("OnDragEnd", &UserControl_DragTouchables::OnDragEnd)
        .Field("DisableOnComplete", &UserControl_DragTouchables::DisableOnComplete)
        .Field("constrainX", &UserControl_DragTouchables::constrainX)
        .Field("constrainY", &UserControl_DragTouchables::constrainY)
        .Field("sensitivity", &UserControl_DragTouchables::sensitivity)
        .Field("MaxDistance", &UserControl_DragTouchables::MaxDistance)
        .Field("maximumFingersOnScreen", &UserControl_DragTouchables::maximumFingersOnScreen)
        .Method("UpdateTouchables", &UserControl_DragTouchables::UpdateTouchables);
}

void RegisterDragAndRotate(ComponentRegistry& registry) {
    registry.Add<UserControl_DragObject>("UserControl_DragObject")
        .Field("OnDragBegin", &UserControl_DragObject::OnDragBegin)
        .Field("OnDragEnd", &UserControl_DragObject::OnDragEnd)
        .Field("dragObject", &UserControl_DragObject::dragObject)
        .Field("constrainX", &UserControl_DragObject::constrainX)
        .Field("constrainY", &UserControl_DragObject::constrainY)
        .Field("useColliderShape", &UserControl_DragObject::useColliderShape)
        .Field("dragRadius", &UserControl_DragObject::dragRadius);
    registry.Add<UserControl_RotateLevel3D>("UserControl_RotateLevel3D")
        .Field("rotateObject", &UserControl_RotateLevel3D::rotateObject);
    registry.Add<UserControl_RotateObject>("UserControl_RotateObject")
        .Field("rotateObject", &UserControl_RotateObject::rotateObject)
        .Field("use2FingerGesture", &UserControl_RotateObject::use2FingerGesture)
        .Field("enableInertia", &UserControl_RotateObject::enableInertia)
        .Field("_rotGestureWidth", &UserControl_RotateObject::_rotGestureWidth)
        .Field("_rotAngleMinimum", &UserControl_RotateObject::_rotAngleMinimum);
    registry.Add<UserControl_Rotate>("UserControl_Rotate")
        .Field("rotateObject", &UserControl_Rotate::rotateObject)
        .Field("ChangeX", &UserControl_Rotate::ChangeX)
        .Field("ChangeY", &UserControl_Rotate::ChangeY)
        .Field("scaleK", &UserControl_Rotate::scaleK)
        .Field("processRadius", &UserControl_Rotate::processRadius);
    registry.Add<UserControl_RotateObjects>("UserControl_RotateObjects")
        .Field("targetObjects", &UserControl_RotateObjects::targetObjects)
        .Field("touchPadding", &UserControl_RotateObjects::touchPadding);
    registry.Add<RotateObjectWithDrag>("RotateObjectWithDrag")
        .Field("rotateObject", &RotateObjectWithDrag::rotateObject);
}

void RegisterFindingAndPlacing(ComponentRegistry& registry) {
    registry.Add<CanBeFound>("CanBeFound")
        .Field("foundMark", &CanBeFound::foundMark)
        .Field("OnFound", &CanBeFound::OnFound)
        .Field("Tolerance", &CanBeFound::Tolerance)
        .Method("Found", &CanBeFound::Found);
    registry.Add<CanFindObjects>("CanFindObjects")
        .Field("OnlyWhenNoTouch", &CanFindObjects::OnlyWhenNoTouch)
        .Field("OnlyWhenNoMove", &CanFindObjects::OnlyWhenNoMove)
        .Field("tolerance", &CanFindObjects::tolerance);
    registry.Add<TargetPlace>("TargetPlace")
        .Field("OnLink", &TargetPlace::OnLink)
        .Field("checkObject", &TargetPlace::checkObject)
        .Field("checkObjects", &TargetPlace::checkObjects)
        .Field("notObjects", &TargetPlace::notObjects)
        .Field("OnlyWhenNoTouches", &TargetPlace::OnlyWhenNoTouches)
        .Field("HideOnStart", &TargetPlace::HideOnStart)
        .Field("pullCheckObject", &TargetPlace::pullCheckObject)
        .Field("pullAfterComplete", &TargetPlace::pullAfterComplete)
        .Field("checkAngle", &TargetPlace::checkAngle)
        .Field("autoUpdateBounds", &TargetPlace::autoUpdateBounds)
        .Field("ignoreSimpleFlag", &TargetPlace::ignoreSimpleFlag)
        .Field("OverrideObjZ", &TargetPlace::OverrideObjZ)
        .Method("UnlinkCurrentObjectFromThisPlace", &TargetPlace::UnlinkCurrentObjectFromThisPlace)
        .Method("PullInPlaceObject", &TargetPlace::PullInPlaceObject);
    registry.Add<TargetPlaceSequence>("TargetPlaceSequence")
        .Field("OnPlace", &TargetPlaceSequence::OnPlace)
        .Field("OutOfPlace", &TargetPlaceSequence::OutOfPlace)
        .Field("trackObject", &TargetPlaceSequence::trackObject);
    registry.Add<CanMergeWith>("CanMergeWith")
        .Field("mergeWith", &CanMergeWith::mergeWith)
        .Field("merged", &CanMergeWith::merged)
        .Field("mergeRadius", &CanMergeWith::mergeRadius);
    registry.Add<CanAttachTo>("CanAttachTo")
        .Field("attachTo", &CanAttachTo::attachTo)
        .Field("attachRadius", &CanAttachTo::attachRadius)
        .Field("OnAttach", &CanAttachTo::OnAttach)
        .Field("OnDeattach", &CanAttachTo::OnDeattach)
        .Field("OnAttach2", &CanAttachTo::OnAttach2)
        .Field("OnDeattach2", &CanAttachTo::OnDeattach2)
        .Method("Attach", &CanAttachTo::Attach)
        .Method("Deattach", &CanAttachTo::Deattach);
    registry.Add<AttachTarget>("AttachTarget");
    registry.Add<ObjectWithTarget>("ObjectWithTarget")
        .Field("targetPos", &ObjectWithTarget::targetPos)
        .Field("targetRadius", &ObjectWithTarget::targetRadius);
    registry.Add<Matchable>("Matchable")
        .Field("pair", &Matchable::pair)
        .Field("matchRadius", &Matchable::matchRadius);
    registry.Add<HiddenPlace>("HiddenPlace")
        .Field("OnFound", &HiddenPlace::OnFound)
        .Field("found", &HiddenPlace::found)
        .Field("hideOnStart", &HiddenPlace::hideOnStart)
        .Method("Found", &HiddenPlace::Found);
    registry.Add<HiddenOnPicture>("HiddenOnPicture").Method("Found", &HiddenOnPicture::Found);
    registry.Add<FoundMark>("FoundMark");
    registry.Add<SpriteTargetPos>("SpriteTargetPos");
}

} // namespace

void RegisterBlockComponents() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Add<TappableObject>("TappableObject")
        .Field("onClick", &TappableObject::onClick)
        .Field("scaleOnTap", &TappableObject::scaleOnTap)
        .Field("tapScale", &TappableObject::tapScale)
        .Field("onlyOnClick", &TappableObject::onlyOnClick)
        .Field("stopTapColliders", &TappableObject::stopTapColliders);
    RegisterTouchRouting(registry);
    RegisterDragAndRotate(registry);
    RegisterFindingAndPlacing(registry);
}

} // namespace rb
