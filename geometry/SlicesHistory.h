#pragma once

#include "engine/events/Subscription.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"

namespace rb {

class LineRenderer;
class UserControl_Slicer;

// Leaves a thin line on screen for every slice the slicer reports.
class SlicesHistory : public Component {
public:
    Handle<UserControl_Slicer> slicer;
    Handle<LineRenderer> historyItem; // the template: its first child's line when unset; hidden at start

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void AddLine(Vec2 a, Vec2 b);
    Subscription slice;
};

} // namespace rb
