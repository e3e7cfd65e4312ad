#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"

namespace rb {

// One step of a chain of tutorial hints: only the first is shown at first, and completing a step
// hides it and shows the next.
class TutorialStep : public Component {
public:
    Handle<Object> hand;
    Handle<TutorialStep> nextStep;

    void Completed();
    bool IsActive() const;
    Vec3 TutorialPos() const;

    void Awake() override;
};

} // namespace rb
