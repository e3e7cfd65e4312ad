#pragma once

#include "engine/events/Subscription.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/scene/EventList.h"

namespace rb {

// Raises OnTapDown and OnTapUp for every press and release, and OnClick for a short tap below the
// top strip: on the release within 10 units of the press, or at once on the press with `tap`.
class UserControl_Click : public Component {
public:
    EventList OnClick;
    EventList OnTapDown;
    EventList OnTapUp;
    bool tap = false;

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnDown(const Vec3& p);
    void OnUp(const Vec3& p);

    float _topY = 0;
    Vec3 _pointerDownPos;
    Subscription down, up;
};

} // namespace rb
