/*
 * Copies a rope's particle positions into this object's line every frame, and skips the frame
 * while the line or the rope is missing.
 */
#include "physics/rope2d/Rope2DRenderer.h"

#include "engine/render/LineRenderer.h"
#include "engine/scene/Transform.h"
#include "physics/rope2d/Rope2D.h"

namespace rb {

void Rope2DRenderer::Start() {
    lineRenderer = GetComponent<LineRenderer>();
    if (LineRenderer* line = lineRenderer.Get()) line->startColor = line->endColor = color;
}

void Rope2DRenderer::Update() {
    LineRenderer* line = lineRenderer.Get();
    const Rope2D* source = rope.Get();
    if (!line || !source) return;
    // The particles are 2D, so the line takes its depth from this object.
    const float z = GetTransform().Position().z;
    line->SetPositionCount(int(source->points.size()));
    for (size_t k = 0; k < source->points.size(); ++k)
        line->SetPosition(int(k), {source->points[k].position.x, source->points[k].position.y, z});
}

} // namespace rb
