#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "fluid/FluidTether.h"

namespace rb {

class LineRenderer;
class Transform;

// A rope from a fixed point to the particles gathered at its loose end, drawn with its line
// renderer; a swipe across the rope cuts it and frees the particles.
class FluidExternalLink : public Component {
public:
    float restLength = 0; // kept, not read
    float radius = 5;
    float springK = 20;

    Transform* Anchor() const { return anchor; }
    Transform* LinkCenter() const { return linkCenter; }
    const FluidTether& Tether() const { return tether; }
    // Whether the rope crosses the segment from..to.
    bool ShouldBeCut(Vec2 from, Vec2 to) const;
    void Cut();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Listen(bool on);
    void FollowParticles();

    Transform* anchor = nullptr;
    Transform* linkCenter = nullptr;
    Handle<LineRenderer> line;
    FluidTether tether;
};

} // namespace rb
