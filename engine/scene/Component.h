#pragma once

#include "engine/core/Handle.h"
#include "engine/core/SlotTable.h"
#include "engine/routines/Routine.h"

#include <cstdint>
#include <string>

namespace rb {

class Object;
class Transform;

// Behaviour attached to an object. The engine calls the hooks in this order:
//   Awake      once, when the object is first active in a live scene (right after creation, or at
//              its first activation). During a scene load every Awake and OnEnable of the scene
//              runs before any Start.
//   OnEnable   after Awake, and whenever the component becomes enabled on an active object.
//   Start      once, before the component's first FixedUpdate or Update.
//   FixedUpdate, Update, LateUpdate   every physics step / frame while enabled and active.
//   OnDisable  when disabled, deactivated, or before destruction.
//   OnDestroy  once, at the end of the frame Destroy was called in (only if Awake ran).
// Routines started on a component stop when it is disabled, deactivated or destroyed.
// Constructors must not touch the scene: a component may be built and thrown away by a scene
// file that fails to load. Hooks that throw are logged and the frame carries on.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    Object& GetObject() const { return *object; }
    Transform& GetTransform() const;
    template <class T> T* GetComponent() const;

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    // Enabled, on an object active in hierarchy, awake, and not being destroyed.
    bool IsActiveAndEnabled() const { return isEnabledNow && !destroying; }
    bool IsBeingDestroyed() const { return destroying; }

    // Runs the routine at once up to its first wait; it then belongs to this component.
    void StartRoutine(Routine routine);
    void StopAllRoutines();

    SlotId GetSlotId() const { return slotId; }
    // The registered type name, or the demangled C++ name.
    std::string TypeName() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions of the three frame hooks only note that the kind does not override them, and
    // the loop stops calling them: an override never calls these.
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}

private:
    friend class Object;
    friend class Engine;
    friend class SceneBuilder;
    friend class ComponentTypes;

    Object* object = nullptr;
    SlotId slotId;
    uint32_t typeId = 0; // of the most-derived type, set when attached (ComponentTypes)
    static constexpr uint8_t kFixedUpdateBit = 1, kUpdateBit = 2, kLateUpdateBit = 4;
    uint8_t unusedFrameHooks = 0; // the bits of the frame hooks found not overridden
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool isEnabledNow = false;
    bool destroying = false;
};

} // namespace rb
