#pragma once

#include "engine/scene/Component.h"
#include "fluid/FluidTether.h"

namespace rb {

// Holds the particles that lie within radius of it at the first frame any do, pulling each back
// towards its place whenever it strays beyond its distance when caught.
class FluidAnchor : public Component {
public:
    float restLength = 0; // kept, not read
    float springK = 20;
    float radius = 10;

    const FluidTether& Tether() const { return tether; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Listen(bool on);
    FluidTether tether;
};

} // namespace rb
