#pragma once

#include "engine/scene/Component.h"
#include "fluid/FluidCheckpoints.h"

#include <optional>

namespace rb {

// Coverage by fluid of the outlines of a polygon collider (its paths after the first, in the
// collider's own coordinates), with points no further apart than minDistance along each edge.
class FluidMaskCheckpoints : public Component {
public:
    float minDistance = 5;

    float Progress() const { return _fluidCheckpoints ? _fluidCheckpoints->Progress() : 0; }
    int ProgressInPercents() const { return _fluidCheckpoints ? _fluidCheckpoints->ProgressInPercents() : 0; }
    int CheckPointsCount() const { return _fluidCheckpoints ? _fluidCheckpoints->CheckPointsCount() : 0; }

    void Start() override;
    void Update() override;

private:
    std::optional<FluidCheckpoints> _fluidCheckpoints;
};

} // namespace rb
