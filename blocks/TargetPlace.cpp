/*
 * Watches a list of candidates and holds at most one as the current object, judged by its position
 * against stored bounds. Each Update first drops a linked object that has gone or moved out, then,
 * unless a held pointer stops it, refreshes the forbidden flag and links the first candidate that
 * fits and is free. The links of all places share one list, which Update consults so as not to
 * take an object another place holds. A pull can follow the link or the win animation.
 */
#include "blocks/TargetPlace.h"

#include "blocks/EasyMode.h"
#include "blocks/MoveObjectWithDrag.h"
#include "blocks/RopeHandle.h"
#include "blocks/Touchable3D.h"
#include "core/Game.h"
#include "core/QVLExtension.h"
#include "engine/input/Input.h"
#include "engine/math/Scalar.h"
#include "engine/motion/IdleWobble.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/tween/ObjectTweens.h"

#include <algorithm>
#include <cmath>

namespace rb {

namespace {
constexpr float kUprightDegrees = 10;
constexpr float kEasyScale = 1.5f;
constexpr float kPullSeconds = 0.25f;
} // namespace

void TargetPlace::Start() {
    // Done before the bounds are read below, so they are taken from the enlarged place; a scale of
    // 2 becomes 3.
    if (EasyMode::IsOn() && HideOnStart && !ignoreSimpleFlag)
        GetTransform().SetLocalScale(GetTransform().LocalScale() * kEasyScale);
    // The shared set is not cleared here: a place started mid-level would release the objects of
    // every other place. Each place takes its own link out when it goes.
    _renderer = GetObject().GetComponent<Renderer>();
    if (Renderer* renderer = _renderer.Get()) {
        _bounds = renderer->GetBounds();
        if (HideOnStart) renderer->SetEnabled(false);
    }
    if (checkObject) checkObjects.push_back(checkObject);
}

void TargetPlace::OnEnable() {
    completed = Game::LevelCompletedAnimationStarted.Subscribe([this](LevelInfo&) {
        if (pullAfterComplete) PullInPlaceObject();
    });
}

void TargetPlace::OnDisable() { completed.Reset(); }

void TargetPlace::OnDestroy() { UnlinkCurrentObjectFromThisPlace(); }

void TargetPlace::Update() {
    if (autoUpdateBounds)
        if (Renderer* renderer = _renderer.Get()) _bounds = renderer->GetBounds();
    Renderer* current = _currentInPlaceObject.Get();
    // Runs ahead of the pointer check, so an object dragged out is freed while the finger is still
    // down. A handle that is not null yet resolves to nothing means the linked object has gone,
    // and its entry must leave the shared list too.
    if (!_currentInPlaceObject.IsNull() && (!current || !IsInPlace(current->GetObject())))
        UnlinkCurrentObjectFromThisPlace();
    if (OnlyWhenNoTouches && Input::IsPointerHeld()) return;
    _forbiddenObjectsAreHere =
        std::any_of(notObjects.begin(), notObjects.end(), [&](const Handle<Renderer>& h) {
            const Renderer* forbidden = h.Get();
            return forbidden && IsInPlace(forbidden->GetObject());
        });
    if (_currentInPlaceObject) return;
    for (const Handle<Renderer>& handle : checkObjects) {
        Renderer* candidate = handle.Get();
        if (candidate && IsInPlace(candidate->GetObject()) && !IsLinkedAnywhere(candidate)) {
            LinkObjectToThisPlace(candidate);
            return;
        }
    }
}

bool TargetPlace::IsInPlace(const Object& object) const {
    const Transform& transform = object.GetTransform();
    // DeltaAngle gives the shortest turn, so 355 degrees is 5 off upright and passes, while 20
    // fails.
    if (checkAngle && std::fabs(DeltaAngle(transform.EulerAngles().z, 0)) > kUprightDegrees) return false;
    return QVLExtension::ContainsPoint2D(_bounds, transform.Position());
}

bool TargetPlace::IsLinkedAnywhere(const Renderer* object) {
    return std::any_of(_linkedObjects.begin(), _linkedObjects.end(),
                       [&](const Handle<Renderer>& linked) { return linked.Get() == object; });
}

bool TargetPlace::LinkObjectToThisPlace(Renderer* object) {
    if (!object) return false;
    _currentInPlaceObject = object;
    _linkedObjects.push_back(object);
    // The pull reads _currentInPlaceObject, so that is set first. It also comes before OnLink,
    // whose listeners then find the drag already off.
    if (pullCheckObject) PullInPlaceObject();
    OnLink.Invoke();
    return true;
}

void TargetPlace::UnlinkCurrentObjectFromThisPlace() {
    Handle<Renderer> current = _currentInPlaceObject;
    // Entries that no longer test true are swept out in the same pass, whichever place added them.
    std::erase_if(_linkedObjects,
                  [&](const Handle<Renderer>& linked) { return linked == current || !linked; });
    _currentInPlaceObject.Reset();
}

void TargetPlace::PullInPlaceObject() {
    Renderer* linked = _currentInPlaceObject.Get();
    if (!linked) return;
    Object& object = linked->GetObject();
    // Touch, wobble and drag are stopped first, as they could contend with the tween for the
    // position. Nothing in this class switches them on again.
    if (Touchable3D* touchable = object.GetComponent<Touchable3D>()) touchable->SetEnabled(false);
    if (IdleWobble* wobble = object.GetComponent<IdleWobble>()) wobble->SetEnabled(false);
    if (MoveObjectWithDrag* drag = object.GetComponent<MoveObjectWithDrag>()) drag->SetEnabled(false);
    DisableRopeEndDrag(object);
    FixRopeHandle(object);
    Vec3 place = GetTransform().Position();
    float z = OverrideObjZ ? place.z : object.GetTransform().Position().z;
    MoveTo(object, {place.x, place.y, z}, kPullSeconds);
}

} // namespace rb
