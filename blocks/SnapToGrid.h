#pragma once

#include "engine/scene/Component.h"

namespace rb {

// While no finger is down, holds the object on a grid of snapX by snapY (halves to the even
// cell); z kept.
class SnapToGrid : public Component {
public:
    int snapX = 40;
    int snapY = 40;

    // value to the nearest multiple of snap, halves to even; value itself for a snap of 0.
    static float Snap(float value, int snap);

    void Update() override;
};

} // namespace rb
