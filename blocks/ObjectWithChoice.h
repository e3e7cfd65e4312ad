#pragma once

#include "core/ObjectWithCompleteState.h"
#include "engine/core/Handle.h"
#include "engine/events/Subscription.h"
#include "engine/math/Vec3.h"

#include <vector>

namespace rb {

class Renderer;

// Each tap inside its renderer shows the next of its choices (wrapping); completed while the
// choice shown is correctChoice.
class ObjectWithChoice : public ObjectWithCompleteState {
public:
    std::vector<Handle<Object>> choices;
    int currentChoice = 0; // index of the shown choice
    Handle<Object> correctChoice;
    bool scaleOnTap = false;
    Vec3 tapScale{1, 1, 1};

    void ShowNextChoice();
    // Deactivates every choice, then activates the one at currentChoice if there is one.
    void ShowCurrentChoice();
    bool IsCompleted() const override;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPress(const Vec3& p);
    void OnRelease();

    Handle<Renderer> _renderer;
    Vec3 _normalScale{1, 1, 1};
    bool _tapInside = false;
    Subscription down, up;
};

} // namespace rb
