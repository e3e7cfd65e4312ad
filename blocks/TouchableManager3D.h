#pragma once

#include "engine/events/Subscription.h"
#include "engine/math/Vec2.h"
#include "engine/physics3d/RaycastHit3D.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <unordered_map>

namespace rb {

class Camera;
class Touchable3D;

// The router of individual touches: follows one finger, casts a ray from the main camera into the
// layer "Touchable3D" and hands the touch's phases to the receiver hit first. A move whose ray
// leaves that receiver cancels it. While disabled, or while the HUD holds 3D touches off, nothing
// is routed; a touch in progress is cancelled then, so no receiver stays touched.
class TouchableManager3D : public Component {
public:
    static TouchableManager3D* Instance() { return instance.Get(); }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // The receiver under a screen point, or nullptr; fills _hit.
    Touchable3D* CastRay(Vec2 screen);
    void CancelTouch();

    RaycastHit3D _hit;
    Handle<Camera> _mainCamera;
    Handle<Touchable3D> _touchable;
    bool _finger_tracked = false;
    int _fingerId = 0;
    unsigned _layerMask = 0;
    // Receiver per hit object, by the object's generation-checked slot, so a recycled slot never
    // finds a stale entry. Emptied at every level load.
    std::unordered_map<uint64_t, Handle<Touchable3D>> _knownTouchables;
    Subscription levelLoad;
    static inline Handle<TouchableManager3D> instance;
};

} // namespace rb
