#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"

namespace rb {

class JointChainRope;
class MeshRenderer;

// Draws a jointed rope as a tube with flat sides, rebuilt around its bodies every frame. Each side
// has its own copy of its corners, so recalculated normals give hard edges between the sides.
class RopeMeshRenderer : public Component {
public:
    Handle<JointChainRope> rope;
    int cornersCount = 4;
    float radius = 0.05f;
    float ropeEndMargins = 0.05f; // how far the end rings stand off their nodes

    void Start() override;
    void Update() override;

private:
    void WriteRings();
    Vec3 RingCentre(int i) const;

    Handle<MeshRenderer> _renderer;
    int rings = 0;
    int corners = 0;
};

} // namespace rb
