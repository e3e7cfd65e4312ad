#pragma once

#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"

namespace rb {

// Its object is shown from a pointer down to the next up. The pointer subscriptions outlive the
// object's own hiding and showing, so a hidden object still hears the next press.
class VisibleOnlyWhenTap : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _allowEnable = true;  // false while it shows its own object
    bool _allowDisable = true; // false while it hides its own object
    Subscription down, up;
};

} // namespace rb
