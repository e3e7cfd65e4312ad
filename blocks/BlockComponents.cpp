/*
 * Fills the component registry with the block components, tying text names to C++ types, data
 * members and methods. RegisterBlockComponents fetches the shared registry and passes it by
 * reference through four local helpers, which differ just in the group of components they list. An
 * entry starts with Add and grows by chained Field and Method calls. No component is created here:
 * a pointer to member names a slot in the type, not in an object. A new block needs its header
 * included and an Add chain, and its strings must then stay in step with the scene data that uses
 * them.
 */
#include "blocks/BlockComponents.h"

#include "blocks/ActivateOnComplete.h"
#include "blocks/AlwaysMove.h"
#include "blocks/AlwaysRotate.h"
#include "blocks/AlwaysRotateInFrontOfCamera.h"
#include "blocks/AlwaysScale.h"
#include "blocks/AttachTarget.h"
#include "blocks/BadIdea.h"
#include "blocks/BecomeDynamicIfNoCollisions.h"
#include "blocks/CanAttachTo.h"
#include "blocks/CanBeFound.h"
#include "blocks/CanFindObjects.h"
#include "blocks/CanMergeWith.h"
#include "blocks/ChangeRotation.h"
#include "blocks/ChangeSpriteOnComplete.h"
#include "blocks/CollisionTimer.h"
#include "blocks/CompleteAfterTime.h"
#include "blocks/CompleteOnAngle.h"
#include "blocks/CompleteOnCollision.h"
#include "blocks/CompleteOnNTaps.h"
#include "blocks/CompleteOnScale.h"
#include "blocks/ContainsObjects.h"
#include "blocks/DestroyOnCollision.h"
#include "blocks/DestroyOnTap.h"
#include "blocks/Draggable.h"
#include "blocks/FoundMark.h"
#include "blocks/HandTutorial.h"
#include "blocks/HiddenOnPicture.h"
#include "blocks/HiddenPlace.h"
#include "blocks/HiddenUntilLevelComplete.h"
#include "blocks/HideOnComplete.h"
#include "blocks/HideOnStart.h"
#include "blocks/InactivateArea.h"
#include "blocks/Matchable.h"
#include "blocks/Move.h"
#include "blocks/MoveAfterStart.h"
#include "blocks/MoveFromObject.h"
#include "blocks/MoveHorizontallyToTarget.h"
#include "blocks/MoveObjectWithDrag.h"
#include "blocks/MoveToTapPosition.h"
#include "blocks/MoveToTarget.h"
#include "blocks/MoveTransformEffect.h"
#include "blocks/MoveVerticallyDownToTarget.h"
#include "blocks/MoveWithTouch.h"
#include "blocks/NoRigidBodiesInArea.h"
#include "blocks/ObjectWithChoice.h"
#include "blocks/ObjectWithTarget.h"
#include "blocks/OnCollisionEnter.h"
#include "blocks/OnCompleteCancelMask.h"
#include "blocks/OnCompleteEffect.h"
#include "blocks/OnCompleteMoveTo.h"
#include "blocks/OnComplete_RotateTo.h"
#include "blocks/OnComplete_ScaleTo.h"
#include "blocks/OnFailEffect.h"
#include "blocks/OverlapNotAllowed.h"
#include "blocks/PlaceToTargetAfterTouch.h"
#include "blocks/RemoveArea.h"
#include "blocks/RotateObjectWithDrag.h"
#include "blocks/RotateTowards.h"
#include "blocks/ScaleOnCollision.h"
#include "blocks/SetMaterialOnComplete.h"
#include "blocks/SetMaterialOnStart.h"
#include "blocks/ShakeDetector.h"
#include "blocks/ShowOnComplete.h"
#include "blocks/ShowOnFail.h"
#include "blocks/SnapToGrid.h"
#include "blocks/SpriteTargetPos.h"
#include "blocks/SwipeTutorial.h"
#include "blocks/TapTutorial.h"
#include "blocks/TappableObject.h"
#include "blocks/TargetPlace.h"
#include "blocks/TargetPlaceSequence.h"
#include "blocks/Touchable3D.h"
#include "blocks/TouchableDress.h"
#include "blocks/TouchableManager3D.h"
#include "blocks/TutorialStep.h"
#include "blocks/UserControl_ChangeGravity.h"
#include "blocks/UserControl_Click.h"
#include "blocks/UserControl_DragObject.h"
#include "blocks/UserControl_DragTouchables.h"
#include "blocks/UserControl_Rotate.h"
#include "blocks/UserControl_RotateLevel3D.h"
#include "blocks/UserControl_RotateObject.h"
#include "blocks/UserControl_RotateObjects.h"
#include "blocks/UserControl_ScaleObject.h"
#include "blocks/UserControl_Tap.h"
#include "blocks/VisibleOnlyWhenTap.h"
#include "engine/anim/BezierSpline.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/EaseField.h"

namespace rb {

namespace {

// The two halves of a line are checked differently. A renamed member stops the build here, while a
// changed string still compiles, so scene data holding the old name has to be changed along with
// it.
void RegisterTouchRouting(ComponentRegistry& registry) {
    // The leading underscore belongs to the key. Elsewhere, as in AlwaysMove and AlwaysScale, an
    // underscore marks private run-time state, which is not bound.
    registry.Add<Touchable3D>("Touchable3D")
        .Field("_touchableColliders", &Touchable3D::_touchableColliders)
        .Method("SetEnableTouch", &Touchable3D::SetEnableTouch)
        .Method("FixSpriteShapeController", &Touchable3D::FixSpriteShapeController);
    // An Add with nothing chained makes the type known by name and exposes no settings or callable
    // methods through this entry.
    registry.Add<TouchableManager3D>("TouchableManager3D");
    // Keys copy the case of their members: DisableOnComplete and MaxDistance start with a capital,
    // constrainX and sensitivity do not. Take the spelling from here, not from a neighbouring key.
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

// The key rotateObject occurs in four chains below, and constrainX also occurs in the touch
// routing helper. The names do not clash, because a field belongs to the chain that its own Add
// call started.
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
    // Two of these keys carry an underscore and three do not; the underscore has to be written in
    // the scene as well.
    registry.Add<UserControl_RotateObject>("UserControl_RotateObject")
        .Field("rotateObject", &UserControl_RotateObject::rotateObject)
        .Field("use2FingerGesture", &UserControl_RotateObject::use2FingerGesture)
        .Field("enableInertia", &UserControl_RotateObject::enableInertia)
        .Field("_rotGestureWidth", &UserControl_RotateObject::_rotGestureWidth)
        .Field("_rotAngleMinimum", &UserControl_RotateObject::_rotAngleMinimum);
    // Close in name to UserControl_RotateObject, yet the two have just rotateObject in common. The
    // gesture and inertia keys belong to that type, and ChangeX, ChangeY, scaleK and processRadius
    // to this one, so changing the type name in a scene means redoing its settings.
    registry.Add<UserControl_Rotate>("UserControl_Rotate")
        .Field("rotateObject", &UserControl_Rotate::rotateObject)
        .Field("ChangeX", &UserControl_Rotate::ChangeX)
        .Field("ChangeY", &UserControl_Rotate::ChangeY)
        .Field("scaleK", &UserControl_Rotate::scaleK)
        .Field("processRadius", &UserControl_Rotate::processRadius);
    // One letter separates this type name from UserControl_RotateObject, and its target key is
    // targetObjects, not rotateObject.
    registry.Add<UserControl_RotateObjects>("UserControl_RotateObjects")
        .Field("targetObjects", &UserControl_RotateObjects::targetObjects)
        .Field("touchPadding", &UserControl_RotateObjects::touchPadding);
    registry.Add<RotateObjectWithDrag>("RotateObjectWithDrag")
        .Field("rotateObject", &RotateObjectWithDrag::rotateObject);
}

void RegisterFindingAndPlacing(ComponentRegistry& registry) {
    // OnFound is bound with Field and Found with Method: the first is data that a scene fills in,
    // the second is something to be called by name.
    registry.Add<CanBeFound>("CanBeFound")
        .Field("foundMark", &CanBeFound::foundMark)
        .Field("OnFound", &CanBeFound::OnFound)
        .Field("Tolerance", &CanBeFound::Tolerance)
        .Method("Found", &CanBeFound::Found);
    // OnlyWhenNoTouch is singular here, while TargetPlace, CompleteOnAngle and CompleteOnScale
    // spell theirs OnlyWhenNoTouches.
    registry.Add<CanFindObjects>("CanFindObjects")
        .Field("OnlyWhenNoTouch", &CanFindObjects::OnlyWhenNoTouch)
        .Field("OnlyWhenNoMove", &CanFindObjects::OnlyWhenNoMove)
        .Field("tolerance", &CanFindObjects::tolerance);
    // checkObject and checkObjects are two separate fields one letter apart, and a scene can hold
    // both. HideOnStart is a field in this chain; the component registered as HideOnStart further
    // down is an entry of its own.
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
    // Radius keys in this helper carry a prefix of their own: mergeRadius here, then attachRadius,
    // targetRadius and matchRadius. Settings copied from one of these components to another need
    // the key renamed.
    registry.Add<CanMergeWith>("CanMergeWith")
        .Field("mergeWith", &CanMergeWith::mergeWith)
        .Field("merged", &CanMergeWith::merged)
        .Field("mergeRadius", &CanMergeWith::mergeRadius);
    // AttachTarget has an Attach and a Deattach too, but those take a CanAttachTo pointer and are
    // not bound, so the callable names are the ones on this component. OnAttach2 and OnDeattach2
    // are fields in their own right, not aliases of the first pair.
    registry.Add<CanAttachTo>("CanAttachTo")
        .Field("attachTo", &CanAttachTo::attachTo)
        .Field("attachRadius", &CanAttachTo::attachRadius)
        .Field("OnAttach", &CanAttachTo::OnAttach)
        .Field("OnDeattach", &CanAttachTo::OnDeattach)
        .Field("OnAttach2", &CanAttachTo::OnAttach2)
        .Field("OnDeattach2", &CanAttachTo::OnDeattach2)
        .Method("Attach", &CanAttachTo::Attach)
        .Method("Deattach", &CanAttachTo::Deattach);
    // There is nothing to set up: whether something is attached, and what it is, is private state
    // written by Attach and Deattach during play, and it starts out unattached.
    registry.Add<AttachTarget>("AttachTarget");
    registry.Add<ObjectWithTarget>("ObjectWithTarget")
        .Field("targetPos", &ObjectWithTarget::targetPos)
        .Field("targetRadius", &ObjectWithTarget::targetRadius);
    registry.Add<Matchable>("Matchable")
        .Field("pair", &Matchable::pair)
        .Field("matchRadius", &Matchable::matchRadius);
    // found and Found differ just by case, and one is a field while the other is a method. Mixing
    // them up in a scene asks for the wrong kind of member.
    registry.Add<HiddenPlace>("HiddenPlace")
        .Field("OnFound", &HiddenPlace::OnFound)
        .Field("found", &HiddenPlace::found)
        .Field("hideOnStart", &HiddenPlace::hideOnStart)
        .Method("Found", &HiddenPlace::Found);
    // Shares the method name Found with CanBeFound and HiddenPlace, but binds no OnFound, so a
    // reaction cannot be attached through this entry.
    registry.Add<HiddenOnPicture>("HiddenOnPicture").Method("Found", &HiddenOnPicture::Found);
    registry.Add<FoundMark>("FoundMark");
    registry.Add<SpriteTargetPos>("SpriteTargetPos");
}

// Taps, scaling and swipes; tap, angle, scale, time and contact conditions; reactions to the
// level's end; motions; tutorials.
void RegisterPlayBlocks(ComponentRegistry& r) {
    // OnTap is a field here, whereas BadIdea binds OnTap as a method. The same word is data on one
    // component and the thing to call on the other.
    r.Add<UserControl_Tap>("UserControl_Tap").Field("OnTap", &UserControl_Tap::OnTap);
    r.Add<UserControl_Click>("UserControl_Click")
        .Field("OnClick", &UserControl_Click::OnClick)
        .Field("OnTapDown", &UserControl_Click::OnTapDown)
        .Field("OnTapUp", &UserControl_Click::OnTapUp)
        .Field("tap", &UserControl_Click::tap);
    // The key is sensivity here and sensitivity in UserControl_DragTouchables. Both follow their
    // members, so bringing them into line means changing the member, the string and the scene data
    // together.
    r.Add<UserControl_ScaleObject>("UserControl_ScaleObject")
        .Field("use2Fingers", &UserControl_ScaleObject::use2Fingers)
        .Field("targetObject", &UserControl_ScaleObject::targetObject)
        .Field("sensivity", &UserControl_ScaleObject::sensivity)
        .Field("touchPadding", &UserControl_ScaleObject::touchPadding)
        .Field("freezeXScale", &UserControl_ScaleObject::freezeXScale)
        .Field("freezeYScale", &UserControl_ScaleObject::freezeYScale)
        .Field("uniformScale", &UserControl_ScaleObject::uniformScale)
        .Field("minScale", &UserControl_ScaleObject::minScale)
        .Field("maxScale", &UserControl_ScaleObject::maxScale)
        .Field("touchRadius", &UserControl_ScaleObject::touchRadius);
    // Placed by name alone, like MoveToTapPosition, VisibleOnlyWhenTap and DestroyOnTap below,
    // which bind no settings either.
    r.Add<UserControl_ChangeGravity>("UserControl_ChangeGravity");
    r.Add<MoveWithTouch>("MoveWithTouch")
        .Field("OnTapDown", &MoveWithTouch::OnTapDown)
        .Field("OnTapUp", &MoveWithTouch::OnTapUp);
    r.Add<MoveToTapPosition>("MoveToTapPosition");
    r.Add<VisibleOnlyWhenTap>("VisibleOnlyWhenTap");
    r.Add<DestroyOnTap>("DestroyOnTap");
    r.Add<MoveObjectWithDrag>("MoveObjectWithDrag").Field("moveObject", &MoveObjectWithDrag::moveObject);
    // TargetPos starts with a capital here, while ObjectWithTarget binds targetPos.
    r.Add<TouchableDress>("TouchableDress")
        .Field("TargetPos", &TouchableDress::TargetPos)
        .Field("ReactionSprite", &TouchableDress::ReactionSprite)
        .Method("GoToStartAnchor", &TouchableDress::GoToStartAnchor)
        .Method("GoToTargetAnchor", &TouchableDress::GoToTargetAnchor);
    r.Add<Draggable>("Draggable");
    // currentChoice is plain data, while ShowNextChoice and ShowCurrentChoice are calls, so a
    // scene can both preset the number and trigger the methods.
    r.Add<ObjectWithChoice>("ObjectWithChoice")
        .Field("choices", &ObjectWithChoice::choices)
        .Field("currentChoice", &ObjectWithChoice::currentChoice)
        .Field("correctChoice", &ObjectWithChoice::correctChoice)
        .Field("scaleOnTap", &ObjectWithChoice::scaleOnTap)
        .Field("tapScale", &ObjectWithChoice::tapScale)
        .Method("ShowNextChoice", &ObjectWithChoice::ShowNextChoice)
        .Method("ShowCurrentChoice", &ObjectWithChoice::ShowCurrentChoice);
    // The fields have to be filled before Start runs, because Start stores the scale of yellow as
    // the goal of the growth and then shrinks it to zero. tapsToComplete should be at least 1: at
    // 0, OnTap returns at its first test and the component does not complete. good is bound
    // although BadIdea's code does not read it, so scenes that carry the key have a member to
    // fill.
    r.Add<BadIdea>("BadIdea")
        .Field("tapsToComplete", &BadIdea::tapsToComplete)
        .Field("bad", &BadIdea::bad)
        .Field("good", &BadIdea::good)
        .Field("yellow", &BadIdea::yellow)
        .Method("OnTap", &BadIdea::OnTap);
    // CountTap is exposed so that it can be called by name, in the same way as OnTap on BadIdea.
    r.Add<CompleteOnNTaps>("CompleteOnNTaps")
        .Field("N", &CompleteOnNTaps::N)
        .Method("CountTap", &CompleteOnNTaps::CountTap);
    // IgnoreSimpleFlag starts with a capital here, but ignoreSimpleFlag in TargetPlace does not.
    // Pull is also a key of this type, where TargetPlace has pullCheckObject and
    // pullAfterComplete.
    r.Add<CompleteOnAngle>("CompleteOnAngle")
        .Field("angle", &CompleteOnAngle::angle)
        .Field("deltaAngle", &CompleteOnAngle::deltaAngle)
        .Field("OnlyWhenNoTouches", &CompleteOnAngle::OnlyWhenNoTouches)
        .Field("IgnoreSimpleFlag", &CompleteOnAngle::IgnoreSimpleFlag)
        .Field("Pull", &CompleteOnAngle::Pull)
        .Field("X", &CompleteOnAngle::X)
        .Field("Y", &CompleteOnAngle::Y)
        .Field("Z", &CompleteOnAngle::Z);
    // tollerance is spelled with a double l in both the member and the key. CanFindObjects has
    // tolerance and CanBeFound has Tolerance, which makes three spellings to keep apart.
    r.Add<CompleteOnScale>("CompleteOnScale")
        .Field("targetScale", &CompleteOnScale::targetScale)
        .Field("tollerance", &CompleteOnScale::tollerance)
        .Field("OnlyWhenNoTouches", &CompleteOnScale::OnlyWhenNoTouches);
    // The key time recurs in OnComplete_RotateTo, ChangeRotation, MoveToTarget, HandTutorial and
    // SwipeTutorial. Other entries use timeToDone, showTime, scaleTime, moveTime, timeToMove or
    // duration instead, so look up the key before writing it.
    r.Add<CompleteAfterTime>("CompleteAfterTime")
        .Field("time", &CompleteAfterTime::time)
        .Method("StartTimer", &CompleteAfterTime::StartTimer)
        .Method("StopTimer", &CompleteAfterTime::StopTimer);
    r.Add<ShakeDetector>("ShakeDetector")
        .Field("accelerometerUpdateInterval", &ShakeDetector::accelerometerUpdateInterval)
        .Field("lowPassKernelWidthInSeconds", &ShakeDetector::lowPassKernelWidthInSeconds)
        .Field("shakeDetectionThreshold", &ShakeDetector::shakeDetectionThreshold)
        .Field("OnShake", &ShakeDetector::OnShake);
    r.Add<CollisionTimer>("CollisionTimer")
        .Field("timeToDone", &CollisionTimer::timeToDone)
        .Field("OnDone", &CollisionTimer::OnDone);
    // OnComplete is a field here, as it is in RemoveArea and SwipeTutorial. It is not the
    // OnComplete that BadIdea chains to a tween in code.
    r.Add<CompleteOnCollision>("CompleteOnCollision")
        .Field("OnComplete", &CompleteOnCollision::OnComplete)
        .Field("collisionObject", &CompleteOnCollision::collisionObject);
    r.Add<ContainsObjects>("ContainsObjects").Field("objects", &ContainsObjects::objects);
    r.Add<NoRigidBodiesInArea>("NoRigidBodiesInArea")
        .Field("checkInterval", &NoRigidBodiesInArea::checkInterval);
    r.Add<OverlapNotAllowed>("OverlapNotAllowed").Field("invalidColor", &OverlapNotAllowed::invalidColor);
    // The quiet time of 0.1 s is a constant in its Update, so there is no field for it. The object
    // needs a Rigidbody2D of its own: without one Update returns early and IsCompleted stays
    // false.
    r.Add<BecomeDynamicIfNoCollisions>("BecomeDynamicIfNoCollisions");
    r.Add<RemoveArea>("RemoveArea").Field("OnComplete", &RemoveArea::OnComplete);
    // The filters come in pairs, except with exceptLayer and only with onlyLayer. They are four
    // independent fields, and nothing in the registration stops a scene from filling both pairs at
    // once.
    r.Add<DestroyOnCollision>("DestroyOnCollision")
        .Field("OnDestroy", &DestroyOnCollision::OnDestroy)
        .Field("except", &DestroyOnCollision::except)
        .Field("exceptLayer", &DestroyOnCollision::exceptLayer)
        .Field("only", &DestroyOnCollision::only)
        .Field("onlyLayer", &DestroyOnCollision::onlyLayer)
        .Field("destroyOnTriggerCollision", &DestroyOnCollision::destroyOnTriggerCollision)
        .Field("DisableOnComplete", &DestroyOnCollision::DisableOnComplete);
    // It has no target field because it activates the object it sits on, so the block belongs on
    // the object that is to appear.
    r.Add<ActivateOnComplete>("ActivateOnComplete");
    r.Add<ChangeSpriteOnComplete>("ChangeSpriteOnComplete").Field("sprite", &ChangeSpriteOnComplete::sprite);
    // The key is mat here but material in SetMaterialOnStart just below.
    r.Add<SetMaterialOnComplete>("SetMaterialOnComplete").Field("mat", &SetMaterialOnComplete::mat);
    r.Add<SetMaterialOnStart>("SetMaterialOnStart").Field("material", &SetMaterialOnStart::material);
    r.Add<HideOnStart>("HideOnStart");
    r.Add<HideOnComplete>("HideOnComplete");
    // ShowOnFail binds the same showTime, showDelay, scale and FadeIn, but no easing. Settings can
    // move between the two once that key is dropped.
    r.Add<ShowOnComplete>("ShowOnComplete")
        .Field("showTime", &ShowOnComplete::showTime)
        .Field("showDelay", &ShowOnComplete::showDelay)
        .Field("scale", &ShowOnComplete::scale)
        .Field("FadeIn", &ShowOnComplete::FadeIn)
        .Field("easing", &ShowOnComplete::easing);
    r.Add<ShowOnFail>("ShowOnFail")
        .Field("showTime", &ShowOnFail::showTime)
        .Field("showDelay", &ShowOnFail::showDelay)
        .Field("scale", &ShowOnFail::scale)
        .Field("FadeIn", &ShowOnFail::FadeIn);
    // The underscore is part of the names OnComplete_RotateTo and OnComplete_ScaleTo, while
    // OnCompleteMoveTo is written without one.
    r.Add<OnComplete_RotateTo>("OnComplete_RotateTo")
        .Field("rotation", &OnComplete_RotateTo::rotation)
        .Field("time", &OnComplete_RotateTo::time);
    r.Add<OnComplete_ScaleTo>("OnComplete_ScaleTo")
        .Field("scaleTo", &OnComplete_ScaleTo::scaleTo)
        .Field("scaleTime", &OnComplete_ScaleTo::scaleTime);
    r.Add<OnCompleteMoveTo>("OnCompleteMoveTo")
        .Field("target", &OnCompleteMoveTo::target)
        .Field("moveTime", &OnCompleteMoveTo::moveTime);
    r.Add<OnCompleteCancelMask>("OnCompleteCancelMask");
    // "type" names the component in a scene file, so these read their kind as "effect" (as PlayEffect).
    r.Add<OnCompleteEffect>("OnCompleteEffect").Field("effect", &OnCompleteEffect::type);
    r.Add<OnFailEffect>("OnFailEffect").Field("effect", &OnFailEffect::type);
    r.Add<PlaceToTargetAfterTouch>("PlaceToTargetAfterTouch")
        .Field("target", &PlaceToTargetAfterTouch::target)
        .Field("DoNotIfLevelComplete", &PlaceToTargetAfterTouch::DoNotIfLevelComplete)
        .Field("OnPlace", &PlaceToTargetAfterTouch::OnPlace);
    r.Add<HiddenUntilLevelComplete>("HiddenUntilLevelComplete")
        .Method("Hide", &HiddenUntilLevelComplete::Hide);
    // speed is a live value as well as a setting: Advance takes it by reference and flips its sign
    // when the motion reflects at an end. The private share is not bound, so the motion begins at
    // the start of the curve. Without a curve the share still advances, but the object stays where
    // it is.
    r.Add<AlwaysMove>("AlwaysMove")
        .Field("moveCurve", &AlwaysMove::moveCurve)
        .Field("speed", &AlwaysMove::speed)
        .Field("PingPong", &AlwaysMove::PingPong);
    // The vector is multiplied by frame time in Update, so 90 about one axis makes a quarter turn
    // per second.
    r.Add<AlwaysRotate>("AlwaysRotate").Field("rotationSpeed", &AlwaysRotate::rotationSpeed);
    r.Add<AlwaysRotateInFrontOfCamera>("AlwaysRotateInFrontOfCamera");
    // delay decides which of the other fields count. Above zero, the scale jumps and neither
    // interval nor easing is read: with a delay of 0.5 it becomes b after 0.5 s, a after 1 s and b
    // again after 1.5 s. At zero or below, a is set at once and interval times the smooth pulse;
    // an interval of zero or below then just holds a.
    r.Add<AlwaysScale>("AlwaysScale")
        .Field("a", &AlwaysScale::a)
        .Field("b", &AlwaysScale::b)
        .Field("interval", &AlwaysScale::interval)
        .Field("delay", &AlwaysScale::delay)
        .Field("easing", &AlwaysScale::easing);
    r.Add<ChangeRotation>("ChangeRotation")
        .Field("time", &ChangeRotation::time)
        .Field("easing", &ChangeRotation::easing)
        .Method("ChangeToRandom", &ChangeRotation::ChangeToRandom);
    r.Add<Move>("Move")
        .Field("points", &Move::points)
        .Field("orients", &Move::orients)
        .Field("accuracy", &Move::accuracy);
    r.Add<MoveAfterStart>("MoveAfterStart").Field("moveTo", &MoveAfterStart::moveTo);
    r.Add<MoveFromObject>("MoveFromObject")
        .Field("startMoveRadius", &MoveFromObject::startMoveRadius)
        .Field("timeToMove", &MoveFromObject::timeToMove)
        .Field("moveFrom", &MoveFromObject::moveFrom)
        .Field("easing", &MoveFromObject::easing)
        .Method("MoveToNextState", &MoveFromObject::MoveToNextState);
    // The method key MoveToTarget has the same text as the component MoveToTarget registered
    // below. One is a method of this entry, the other a type name, so the two do not collide.
    r.Add<MoveHorizontallyToTarget>("MoveHorizontallyToTarget")
        .Field("targetX", &MoveHorizontallyToTarget::targetX)
        .Field("duration", &MoveHorizontallyToTarget::duration)
        .Field("easing", &MoveHorizontallyToTarget::easing)
        .Field("AutoStart", &MoveHorizontallyToTarget::AutoStart)
        .Method("MoveToTarget", &MoveHorizontallyToTarget::MoveToTarget)
        .Method("MoveFromStart", &MoveHorizontallyToTarget::MoveFromStart)
        .Method("Stop", &MoveHorizontallyToTarget::Stop);
    // Binds targetY in place of targetX, and exposes neither MoveFromStart nor Stop. Calls by
    // those names work for the horizontal component and have no counterpart here.
    r.Add<MoveVerticallyDownToTarget>("MoveVerticallyDownToTarget")
        .Field("targetY", &MoveVerticallyDownToTarget::targetY)
        .Field("duration", &MoveVerticallyDownToTarget::duration)
        .Field("easing", &MoveVerticallyDownToTarget::easing)
        .Field("AutoStart", &MoveVerticallyDownToTarget::AutoStart)
        .Method("MoveToTarget", &MoveVerticallyDownToTarget::MoveToTarget);
    // Stop has a caller in C++ as well: BecomeDynamicIfNoCollisions looks for a MoveToTarget on
    // its own object and stops it when the body is released, so that the two do not both drive the
    // object. Renaming Stop touches that call and this binding.
    r.Add<MoveToTarget>("MoveToTarget")
        .Field("target", &MoveToTarget::target)
        .Field("time", &MoveToTarget::time)
        .Field("FixRotation", &MoveToTarget::FixRotation)
        .Method("Stop", &MoveToTarget::Stop);
    r.Add<MoveTransformEffect>("MoveTransformEffect");
    r.Add<RotateTowards>("RotateTowards")
        .Field("direction", &RotateTowards::direction)
        .Field("upDirection", &RotateTowards::upDirection)
        .Field("inverse", &RotateTowards::inverse)
        .Field("radius", &RotateTowards::radius);
    r.Add<SnapToGrid>("SnapToGrid").Field("snapX", &SnapToGrid::snapX).Field("snapY", &SnapToGrid::snapY);
    r.Add<ScaleOnCollision>("ScaleOnCollision").Field("scaleTo", &ScaleOnCollision::scaleTo);
    r.Add<InactivateArea>("InactivateArea");
    r.Add<OnCollisionEnter>("OnCollisionEnter")
        .Field("OnEnter", &OnCollisionEnter::OnEnter)
        .Field("except", &OnCollisionEnter::except)
        .Field("TriggerCollider", &OnCollisionEnter::TriggerCollider);
    r.Add<HandTutorial>("HandTutorial")
        .Field("current", &HandTutorial::current)
        .Field("target", &HandTutorial::target)
        .Field("time", &HandTutorial::time)
        .Field("delayBeforeFirstShow", &HandTutorial::delayBeforeFirstShow)
        .Method("ShowTutorial", &HandTutorial::ShowTutorial);
    r.Add<TapTutorial>("TapTutorial");
    r.Add<SwipeTutorial>("SwipeTutorial")
        .Field("time", &SwipeTutorial::time)
        .Field("OnComplete", &SwipeTutorial::OnComplete);
    // Completed is bound as a method and nextStep as a field, so a scene can link steps through
    // data and call Completed by name.
    r.Add<TutorialStep>("TutorialStep")
        .Field("hand", &TutorialStep::hand)
        .Field("nextStep", &TutorialStep::nextStep)
        .Method("Completed", &TutorialStep::Completed);
}

} // namespace

// Call this before loading a scene that refers to these names, since a name can be found just
// after its entry was added. The entries go into the shared registry and outlast the call.
void RegisterBlockComponents() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    // onClick starts in lower case here, unlike OnClick on UserControl_Click. scaleOnTap and
    // tapScale are also keys of ObjectWithChoice, bound there to that type.
    registry.Add<TappableObject>("TappableObject")
        .Field("onClick", &TappableObject::onClick)
        .Field("scaleOnTap", &TappableObject::scaleOnTap)
        .Field("tapScale", &TappableObject::tapScale)
        .Field("onlyOnClick", &TappableObject::onlyOnClick)
        .Field("stopTapColliders", &TappableObject::stopTapColliders);
    // The helpers do not depend on one another: none of them looks up an entry that another adds,
    // so their order carries no meaning here.
    RegisterTouchRouting(registry);
    RegisterDragAndRotate(registry);
    RegisterFindingAndPlacing(registry);
    RegisterPlayBlocks(registry);
}

} // namespace rb
