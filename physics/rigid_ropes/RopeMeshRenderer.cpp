/*
 * Builds a tube mesh once and then reshapes it around the rope's bodies. Start fixes the ring
 * count, corner count, UVs and triangles, while WriteRings later rewrites only positions, colours
 * and what is derived from them. The vertex list is two equal halves with identical positions,
 * each laid out ring by ring. Update hides the tube along with the rope and refreshes it while
 * shown.
 */
#include "physics/rigid_ropes/RopeMeshRenderer.h"

#include "core/Utils.h"
#include "engine/math/Quat.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "physics/rigid_ropes/JointChainRope.h"

#include <cmath>

namespace rb {

namespace {

// A body that is gone counts as the origin, so callers need no null check.
Vec3 BodyPosition(const JointChainRope& rope, int i) {
    const Rigidbody* body = rope.bodies[size_t(i)].Get();
    return body ? body->GetTransform().Position() : Vec3{};
}

// A step from `from` toward `to` over the ground (y ignored).
Vec3 StandOff(const Vec3& from, const Vec3& to, float distance) {
    Vec3 flat{to.x - from.x, 0, to.z - from.z};
    float length = std::sqrt(flat.SqrLength());
    // From (0, 5, 0) toward (3, 1, 4) with distance 0.05, the flat length is 5 and the result is
    // (0.03, 5, 0.04). A target straight above or below gives no direction, so the start is
    // returned.
    return length > 0 ? from + flat * (distance / length) : from;
}

// Up made perpendicular to the axis; a vertical axis has no such direction, so forward serves.
Vec3 RingReference(const Vec3& axis) {
    Vec3 r = Utils::GetNormal(axis, Vec3::Up());
    if (r.SqrLength() < 1e-12f) r = Utils::GetNormal(axis, Vec3::Forward());
    return r;
}

} // namespace

void RopeMeshRenderer::Start() {
    _renderer = GetComponent<MeshRenderer>();
    const JointChainRope* source = rope.Get();
    MeshRenderer* renderer = _renderer.Get();
    // Leaving here keeps `rings` at 0, which makes every later WriteRings return at once.
    if (!source || !renderer || source->bodies.size() < 2 || cornersCount < 1) return;
    rings = int(source->bodies.size());
    // The public count is copied because the mesh layout depends on it; changing `cornersCount`
    // afterwards does not disturb the index arithmetic.
    corners = cornersCount;
    const int half = rings * corners;
    Mesh& mesh = renderer->MeshInstance();
    mesh.Clear();
    mesh.SetPositions(std::vector<Vec3>(size_t(2 * half)));
    mesh.SetColors(std::vector<Color>(size_t(2 * half), source->color));
    // U runs along the rope by the distance between bodies; V is 0.
    std::vector<Vec2> uvs(size_t(2 * half));
    float along = 0;
    // Bodies at distances 0.5 and 0.5 give U values 0, 0.5 and 1. They are measured here only, so
    // the texture stretches with the rope later.
    for (int i = 0; i < rings; ++i) {
        if (i > 0) along += std::sqrt((BodyPosition(*source, i) - BodyPosition(*source, i - 1)).SqrLength());
        for (int j = 0; j < corners; ++j)
            uvs[size_t(i * corners + j)] = uvs[size_t(half + i * corners + j)] = {along, 0};
    }
    mesh.SetUvs(std::move(uvs));
    std::vector<uint32_t> triangles;
    triangles.reserve(size_t(6 * corners * (rings - 1)));
    for (int j = 0; j + 1 < rings; ++j) {
        for (int k = 0; k < corners; ++k) {
            // Side k takes its corner k from the second half and corner k + 1 from the first, so
            // no two sides share a vertex. With 3 rings of 4 corners, half is 12; side 3 has a =
            // 15 and b = 0, and its first triangles are (15, 19, 4) and (15, 4, 0).
            uint32_t a = uint32_t(half + k);
            uint32_t b = uint32_t((k + 1) % corners);
            uint32_t c = uint32_t(corners);
            triangles.insert(triangles.end(), {a + j * c, a + (j + 1) * c, b + (j + 1) * c});
            triangles.insert(triangles.end(), {a + j * c, b + (j + 1) * c, b + j * c});
        }
    }
    mesh.SetIndices(std::move(triangles));
    WriteRings();
}

// End rings are placed from the nodes, shifted toward the neighbouring body, and fall back to the
// end body when a node is unset. The caller must have checked that `rope` is alive.
Vec3 RopeMeshRenderer::RingCentre(int i) const {
    const JointChainRope& source = *rope.Get();
    if (i == 0 && source.startNode)
        return StandOff(source.startNode->GetTransform().Position(), BodyPosition(source, 1), ropeEndMargins);
    if (i == rings - 1 && source.endNode)
        return StandOff(source.endNode->GetTransform().Position(), BodyPosition(source, rings - 2),
                        ropeEndMargins);
    return BodyPosition(source, i);
}

void RopeMeshRenderer::WriteRings() {
    const JointChainRope* source = rope.Get();
    MeshRenderer* renderer = _renderer.Get();
    // The buffers were sized for `rings` bodies, so a rope whose body count has changed is left as
    // last drawn.
    if (!source || !renderer || rings == 0 || int(source->bodies.size()) != rings) return;
    Mesh& mesh = renderer->MeshInstance();
    std::vector<Vec3>& positions = mesh.EditPositions();
    std::vector<Color>& colors = mesh.EditColors();
    const int half = rings * corners;
    for (int i = 0; i < rings; ++i) {
        Vec3 centre = RingCentre(i);
        // The last ring has no next body and looks back instead; both forms point from the start
        // of the rope to its end, which keeps the corner order the same.
        Vec3 axis =
            i + 1 < rings ? BodyPosition(*source, i + 1) - centre : centre - BodyPosition(*source, i - 1);
        Vec3 reference = RingReference(axis);
        for (int j = 0; j < corners; ++j) {
            // Four corners give angles 45, -45, -135 and -225 degrees.
            Quat turn = Quat::AngleAxis(45.0f - 360.0f * float(j) / float(corners), axis);
            Vec3 corner = centre + (turn * reference) * radius;
            positions[size_t(i * corners + j)] = positions[size_t(half + i * corners + j)] = corner;
        }
    }
    for (Color& c : colors)
        c = source->color;
    mesh.RecalculateNormals();
    mesh.RecalculateBounds();
}

void RopeMeshRenderer::Update() {
    const JointChainRope* source = rope.Get();
    MeshRenderer* renderer = _renderer.Get();
    if (!source || !renderer) return;
    const bool shown = source->GetObject().IsActiveInHierarchy();
    renderer->SetEnabled(shown);
    if (!shown) return;
    WriteRings();
    // Through this renderer's own block: tubes of different colours may share one material.
    MaterialPropertyBlock block;
    // The current block is read first so that other properties set on it survive.
    renderer->GetPropertyBlock(block);
    block.SetColor("_Color", source->color);
    renderer->SetPropertyBlock(block);
}

} // namespace rb
