#pragma once

#include "engine/events/Subscription.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/scene/EventList.h"

namespace rb {

// Raises OnTap for every pointer down below the strip along the top of the view (the HUD's).
class UserControl_Tap : public Component {
public:
    EventList OnTap;

    // World y of the strip's lower edge: the view's top minus 50, or +inf without a camera.
    static float TopStripY();

    void OnEnable() override;
    void OnDisable() override;

private:
    float _topY = 0;
    Subscription down;
};

} // namespace rb
