#pragma once

#include "engine/core/Handle.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"

namespace rb {

class LineRenderer;
class Object;

// The hint of a drag: a dotted curved arrow from an object to where it must go, shown once the
// hint is paid for and following both ends every frame.
class ArrowHint : public Component {
public:
    Handle<Object> current;
    Handle<Object> target;
    float dotsSpeed = -1; // texture widths per second along the line
    int curvePoints = 10;
    float z = 10;
    bool inverse = false;   // bend to the other side
    float curveMag = 0.25f; // bend as a share of the start-to-end vector

    // Shows the arrow without the global hint event.
    void Show() { _shown = true; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Handle<LineRenderer> line;
    bool _shown = false;
    Subscription showHints, hideHints;
};

} // namespace rb
