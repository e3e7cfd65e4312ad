/*
 * Turns finger samples into a stroke and, once finished, into a physical body. Points collect in
 * two parallel lists, one for the stroke and one for its outline, whose last entry is a moving
 * head, and the renderers are given both. Finishing bakes the outline into a polygon collider,
 * switches the body on and adds a fluid shape. Removing and erasing both carry the fluid segments
 * to the park position before the object is destroyed; erasing also walks an eraser along the
 * points while the stroke shortens behind it.
 */
#include "geometry/DrawCollider.h"

#include "core/HapticGate.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"
#include "fluid/ChipmunkCollider.h"
#include "geometry/MeshToPolygon2DCollider.h"

#include <algorithm>

namespace rb {

namespace {

float DistanceXY(const Vec3& a, const Vec3& b) { return (a.XY() - b.XY()).Length(); }

void SetEraserShown(const Handle<Object>& eraser, bool shown) {
    if (Object* o = eraser.Get()) o->SetActive(shown);
}

} // namespace

// Body and transform go back to the origin, unturned, so that points given in world coordinates
// are also right in the line's own space. Only the transform's z is kept.
void DrawCollider::StartDrawPath(const Vec3& pos, const Vec3& outlinePos) {
    if (auto* body = GetComponent<Rigidbody2D>()) {
        body->SetSimulated(false);
        body->SetVelocity({0, 0});
        body->SetAngularVelocity(0);
        body->SetRotation(0);
        body->SetPosition({0, 0});
    }
    Transform& t = GetTransform();
    t.SetPosition({0, 0, t.Position().z});
    t.SetEulerAngles({0, 0, 0});
    // Two equal points: the first is fixed, the second is the head that DrawPath moves.
    _path.assign(2, pos);
    _outlinePath.assign(2, outlinePos);
    UpdateLineRenderers();
}

void DrawCollider::DrawPath(const Vec3& pos, const Vec3& outlinePos) {
    if (_path.empty()) {
        StartDrawPath(pos, outlinePos);
        return;
    }
    // With segmentLength 10 and the last fixed point at x = 0, a move to x = 6 only shifts the
    // head; a move to x = 12 leaves 12 as a fixed point and pushes a new head on top of it.
    _path.back() = pos;
    _outlinePath.back() = outlinePos;
    if (_path.size() < 2 || DistanceXY(pos, _path[_path.size() - 2]) < segmentLength) return;
    _path.push_back(pos);
    _outlinePath.push_back(outlinePos);
    // The list starts with 2 points, so the first kept point makes 3 and the second makes 4: the
    // haptic comes at every other kept point.
    if (_path.size() % 2 == 0) HapticGate::Haptic(HapticType::LightImpact);
    UpdateLineRenderers();
}

void DrawCollider::UpdateLineRenderers() {
    if (LineRenderer* r = line.Get()) r->positions = _path;
    if (LineRenderer* r = outline.Get()) r->positions = _outlinePath;
}

void DrawCollider::CreateColliderWithPoints() {
    GetTransform().SetPosition({0, 0, 0});
    // The outline's band, baked in the line's own space (world space: the line sits at the origin
    // unturned), gives the collider its border; the collider fills it under the non-zero rule, so a
    // stroke that crosses itself stays solid.
    Mesh band;
    // Without an outline renderer the band is passed on unbaked and no fluid shape is added.
    const LineRenderer* outlineRenderer = outline.Get();
    if (outlineRenderer) outlineRenderer->BakeMesh(band);
    MeshToPolygon2DCollider::AddOrUpdatePolygonCollider(
        GetObject(), band, outlineRenderer ? outlineRenderer->GetTransform().Position() : Vec3{});
    if (auto* body = GetComponent<Rigidbody2D>()) {
        body->SetBodyType(dynamicBodies ? RigidbodyType2D::Dynamic : RigidbodyType2D::Static);
        body->SetSimulated(true);
    }
    if (outlineRenderer) {
        auto* fluidBody = GetComponent<ChipmunkCollider>();
        if (!fluidBody) fluidBody = GetObject().AddComponent<ChipmunkCollider>();
        fluidBody->DoNotAddColliderShapes = true;
        // The moving head is left out, as in the baked band.
        fluidBody->AddSegmentsShape(outlineRenderer->positions, int(outlineRenderer->positions.size()) - 1,
                                    outlineRenderer->startWidth / 2, false);
    }
}

float DrawCollider::GetLength() const {
    float length = 0;
    for (size_t i = 1; i < _path.size(); ++i)
        length += DistanceXY(_path[i - 1], _path[i]);
    return length;
}

void DrawCollider::RemoveFirstPathPoint() {
    if (_path.empty()) return;
    _path.erase(_path.begin());
    _outlinePath.erase(_outlinePath.begin());
    UpdateLineRenderers();
}

Routine DrawCollider::EraseLine() {
    // The object can be destroyed while the routine waits, so this handle is tested before members
    // are touched again.
    Handle<DrawCollider> self = this;
    LeaveFluidSpace();
    SetEraserShown(eraser, true);
    // A copy, because RemoveFirstPathPoint shortens _path during the run.
    const std::vector<Vec3> points = _path;
    float t = 0;
    for (size_t i = 1; i < points.size(); ++i) {
        if (!self) co_return;
        RemoveFirstPathPoint();
        const Vec3 a = points[i - 1], b = points[i];
        const float d = DistanceXY(a, b) / kEraserSpeed;
        while (t <= d) {
            if (Object* e = eraser.Get()) {
                Vec3 at = Vec3::Lerp(a, b, d > 0 ? std::clamp(t / d, 0.f, 1.f) : 1.f);
                e->GetTransform().SetPosition({at.x, at.y, 0});
            }
            t += Time::DeltaTime();
            co_await EndOfFrame();
            if (!self) co_return;
        }
        // Time beyond the segment carries over, which keeps the speed even: 10 units take 10 / 400
        // = 0.025 s, so with frames of 0.02 s the loop ends at t = 0.04 and the next segment
        // starts at 0.015.
        t -= d;
    }
    SetEraserShown(eraser, false);
    Park();
    co_await EndOfFrame();
    if (self) Object::Destroy(&GetObject());
}

void DrawCollider::RemoveLine() {
    Park();
    if (auto* fluidBody = GetComponent<ChipmunkCollider>()) fluidBody->UpdateChipmunkBodyTransformIfNeeded();
    Object::Destroy(&GetObject());
}

// Destroying the fluid body does not take its segments out of the space, so they are parked first.
void DrawCollider::LeaveFluidSpace() {
    auto* fluidBody = GetComponent<ChipmunkCollider>();
    if (!fluidBody) return;
    const Vec3 at = GetTransform().Position();
    Park();
    fluidBody->UpdateChipmunkBodyTransformIfNeeded();
    // Only the fluid body was meant to leave; the line comes back so that the eraser runs over it
    // where it was.
    GetTransform().SetPosition(at);
    if (auto* body = GetComponent<Rigidbody2D>()) body->SetPosition(at.XY());
    Object::Destroy(fluidBody);
}

void DrawCollider::Clear() {
    _path.clear();
    _outlinePath.clear();
    fingerID = -1;
    IsCompleted = false;
    SetEraserShown(eraser, false);
    if (auto* body = GetComponent<Rigidbody2D>()) body->SetSimulated(false);
    UpdateLineRenderers();
}

void DrawCollider::StartLine(const Vec3& worldPos) {
    StartDrawPath({worldPos.x, worldPos.y, z}, {worldPos.x, worldPos.y, outlineZ});
}

void DrawCollider::MoveLine(const Vec3& worldPos) {
    DrawPath({worldPos.x, worldPos.y, z}, {worldPos.x, worldPos.y, outlineZ});
}

void DrawCollider::EndLine(const Vec3& /*worldPos*/) { StopDrawPath(); }

void DrawCollider::StopDrawPath() {
    CreateColliderWithPoints();
    IsCompleted = true;
}

void DrawCollider::Park() {
    if (auto* body = GetComponent<Rigidbody2D>()) body->SetPosition(kParkPosition.XY());
    GetTransform().SetPosition(kParkPosition);
}

} // namespace rb
