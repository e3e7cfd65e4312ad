/*
 * Connects a component to its object, the engine's routine scheduler and the type registry.
 * Enabling and disabling are carried out by the object, which this code calls only when the flag
 * really changes.
 */
#include "engine/scene/Component.h"

#include "engine/core/Engine.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Object.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace rb {

Component::~Component() { ComponentSlots().Remove(slotId); }

void Component::FixedUpdate() { unusedFrameHooks |= kFixedUpdateBit; }
void Component::Update() { unusedFrameHooks |= kUpdateBit; }
void Component::LateUpdate() { unusedFrameHooks |= kLateUpdateBit; }

Transform& Component::GetTransform() const { return object->GetTransform(); }

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    // Without an object, or during destruction, only the flag is recorded and no hooks are
    // triggered from here.
    if (!object || destroying) return;
    if (value) {
        // On an inactive object the flag alone changes.
        if (object->IsActiveInHierarchy()) object->WakeAndEnable(*this);
    } else {
        object->Disable(*this);
    }
}

void Component::StartRoutine(Routine routine) {
    if (!isEnabledNow) return; // an inactive owner would stop it at once
    Engine::Instance().Routines().Start(*this, std::move(routine));
}

void Component::StopAllRoutines() { Engine::Instance().Routines().StopAll(*this); }

std::string Component::TypeName() const {
    if (const ComponentType* type = ComponentRegistry::Instance().FindByType(typeid(*this)))
        return type->name;
    int status = 0;
    // __cxa_demangle returns memory from malloc, hence std::free as the deleter; if it fails, the
    // mangled name is returned.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? demangled.get() : typeid(*this).name();
}

} // namespace rb
