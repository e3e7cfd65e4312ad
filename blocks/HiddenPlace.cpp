/*
 * Switches off only the renderer, leaving the object active; Found raises its event on every call,
 * repeats included.
 */
#include "blocks/HiddenPlace.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"

namespace rb {

void HiddenPlace::Start() {
    if (!hideOnStart) return;
    if (Renderer* renderer = GetObject().GetComponent<Renderer>()) renderer->SetEnabled(false);
}

void HiddenPlace::Found() {
    found = true;
    OnFound.Invoke();
}

} // namespace rb
