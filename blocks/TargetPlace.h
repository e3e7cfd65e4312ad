#pragma once

#include "core/ObjectWithCompleteState.h"
#include "engine/events/Subscription.h"
#include "engine/math/Bounds.h"
#include "engine/scene/EventList.h"

#include <vector>

namespace rb {

class Renderer;

// A drop zone: completed while one of its candidates is linked to it and no forbidden object is
// inside. A candidate links when its position lies strictly inside the place's bounds (and, with
// checkAngle, it stands upright) and no other place holds it; it unlinks when it leaves.
class TargetPlace : public ObjectWithCompleteState {
public:
    EventList OnLink;
    Handle<Renderer> checkObject;               // joins checkObjects at start
    std::vector<Handle<Renderer>> checkObjects; // in priority order
    std::vector<Handle<Renderer>> notObjects;   // forbidden
    // Link and test forbidden objects only while no finger is down.
    bool OnlyWhenNoTouches = true;
    bool HideOnStart = true;
    bool pullCheckObject = false;   // pull a linked object onto the place at once
    bool pullAfterComplete = false; // pull it when the win animation starts
    bool checkAngle = false;        // upright: within 10 degrees of 0 about z
    bool autoUpdateBounds = false;  // retake the bounds every frame
    bool ignoreSimpleFlag = false;  // no enlargement in easy mode
    bool OverrideObjZ = false;      // a pulled object takes the place's z

    // Objects linked to any place.
    static const std::vector<Handle<Renderer>>& LinkedObjects() { return _linkedObjects; }

    bool IsCompleted() const override { return _currentInPlaceObject && !_forbiddenObjectsAreHere; }
    bool IsInPlace(const Object& object) const;
    bool LinkObjectToThisPlace(Renderer* object);
    void UnlinkCurrentObjectFromThisPlace();
    // Switches the linked object's drag off and slides it onto the place.
    void PullInPlaceObject();
    Renderer* CurrentInPlaceObject() const { return _currentInPlaceObject.Get(); }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    static bool IsLinkedAnywhere(const Renderer* object);

    Handle<Renderer> _renderer;
    Bounds _bounds;
    bool _forbiddenObjectsAreHere = false;
    Handle<Renderer> _currentInPlaceObject;
    Subscription completed;
    static inline std::vector<Handle<Renderer>> _linkedObjects;
};

} // namespace rb
