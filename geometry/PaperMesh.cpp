/*
 * Deforms a mesh through a working copy of its positions. Start copies the vertices, groups them
 * and crumples them; PlayCompleteEffect derives target positions from that state and starts
 * PlayEffect, which moves the copy toward them frame by frame. Changes reach the renderer through
 * WriteBack, and the effect does nothing unless Start found a mesh with vertices.
 */
#include "geometry/PaperMesh.h"

#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Render.h"
#include "engine/render/RenderTexture.h"
#include "engine/time/Time.h"

#include <unordered_map>

namespace rb {

namespace {

Vec3 RandomOffset(const Vec3& amplitude) {
    return {Random::Range(-amplitude.x, amplitude.x), Random::Range(-amplitude.y, amplitude.y),
            Random::Range(-amplitude.z, amplitude.z)};
}

} // namespace

void PaperMesh::Start() {
    auto* renderer = GetComponent<MeshRenderer>();
    if (!renderer || !renderer->GetMesh()) return;
    _mesh = renderer;
    _vertices = renderer->MeshInstance().Positions();
    _meshPoints.clear();
    // The key is the exact float of the squared length, so copies with identical coordinates
    // match, and so do different points such as (1,0,0) and (0,1,0), both at 1.
    std::unordered_map<float, size_t> groupOf;
    for (size_t i = 0; i < _vertices.size(); ++i) {
        auto [it, added] = groupOf.try_emplace(_vertices[i].SqrLength(), _meshPoints.size());
        if (added) _meshPoints.emplace_back();
        _meshPoints[it->second].indices.push_back(static_cast<int>(i));
    }
    if (_meshPoints.empty()) return;
    // The same group can be drawn more than once, and then its offsets add up.
    for (int k = 0; k < ModifyVertexCount; ++k) {
        const MeshPoint& group =
            _meshPoints[static_cast<size_t>(Random::Range(0, static_cast<int>(_meshPoints.size())))];
        const Vec3 offset = RandomOffset(amplitude);
        for (int i : group.indices)
            _vertices[static_cast<size_t>(i)] = _vertices[static_cast<size_t>(i)] + offset;
    }
    WriteBack();
}

void PaperMesh::PlayCompleteEffect() {
    if (!_mesh || _meshPoints.empty()) return;
    // Groups not lifted hold the sheet as crumpled: only the lifted ones move.
    _targetVertices = _vertices;
    // With 5 groups this makes 2 draws. A repeated draw replaces the earlier lift, since it starts
    // from _vertices again, so at most half the groups move; a negative r lowers them.
    for (size_t k = 0; k < _meshPoints.size() / 2; ++k) {
        const MeshPoint& group =
            _meshPoints[static_cast<size_t>(Random::Range(0, static_cast<int>(_meshPoints.size())))];
        const float r = Random::Range(-kLiftRange, kLiftRange);
        for (int i : group.indices)
            _targetVertices[static_cast<size_t>(i)] = _vertices[static_cast<size_t>(i)] + Vec3{0, r, 0};
    }
    StartRoutine(PlayEffect(kEffectSeconds));
}

Routine PaperMesh::PlayEffect(float dur) {
    // Each frame covers 0.3 of what remains, leaving 0.7, then 0.49, then 0.343 of the distance,
    // so dur sets how long the easing runs, not its speed.
    for (float t = 0; t <= dur; t += Time::DeltaTime()) {
        for (size_t i = 0; i < _vertices.size() && i < _targetVertices.size(); ++i)
            _vertices[i] = Vec3::Lerp(_vertices[i], _targetVertices[i], kEaseStep);
        WriteBack();
        co_await EndOfFrame();
    }
}

void PaperMesh::RenderCameraToRenderTexture(const std::shared_ptr<RenderTexture>& rt) {
    Camera* camera = Camera::Main();
    if (!camera || !rt) return;
    camera->targetTexture = rt;
    Render::Instance().RenderFrame();
    camera->targetTexture.reset();
    Render::SetRenderTarget(nullptr);
}

void PaperMesh::WriteBack() {
    MeshRenderer* renderer = _mesh.Get();
    if (!renderer) return;
    Mesh& mesh = renderer->MeshInstance();
    // Positions go first because the rest is computed from them, and tangents come after the
    // normals they build on.
    mesh.SetPositions(_vertices);
    mesh.RecalculateNormals();
    mesh.RecalculateTangents();
    mesh.RecalculateBounds();
}

} // namespace rb
