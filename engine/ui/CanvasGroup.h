#pragma once

#include "engine/scene/Component.h"

namespace rb {

class Object;

// Settings for a whole UI subtree: alpha multiplies every graphic below; with interactable off the
// buttons below ignore the pointer; with blocksRaycasts off the graphics below take no pointer hits.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    // False when an enabled group on the object or above it is not interactable.
    static bool IsInteractableAt(const Object& object);

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace rb
