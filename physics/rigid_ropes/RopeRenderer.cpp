/*
 * Spreads copies of the child pictures along the rope's bodies. Awake makes the copies and records
 * their original scale and size in lists that share one index. FixedUpdate measures the whole
 * rope, then walks its segments placing a copy after every equal share of the length. Update tints
 * the copies once, as soon as a rope is set.
 */
#include "physics/rigid_ropes/RopeRenderer.h"

#include "engine/math/Quat.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "physics/LightTint.h"
#include "physics/TemplateCopy.h"
#include "physics/rigid_ropes/JointChainRope.h"

#include <cmath>

namespace rb {

void RopeRenderer::Awake() {
    std::vector<Object*> pictures;
    // Inactive children count too, but a renderer on this object itself is left out, since the
    // pictures are destroyed below.
    for (Renderer* renderer : GetObject().GetComponentsInChildren<Renderer>(true))
        if (&renderer->GetObject() != &GetObject()) pictures.push_back(&renderer->GetObject());
    if (pictures.empty()) return;
    for (int i = 0; i < elementsCount; ++i) {
        // Pictures repeat in turn: 3 pictures and 5 copies give 0, 1, 2, 0, 1.
        Object* copy = CopyTemplate(*pictures[size_t(i) % pictures.size()], GetObject());
        _elements.emplace_back(copy);
        _elementScales.push_back(copy->GetTransform().LocalScale());
        const Renderer* drawn = copy->GetComponent<Renderer>();
        _elementSizes.push_back(drawn ? drawn->GetBounds().Size() : Vec3::One());
    }
    for (Object* picture : pictures)
        Object::Destroy(picture);
}

void RopeRenderer::FixedUpdate() {
    const JointChainRope* source = rope.Get();
    if (!source || _elements.empty()) return;
    // Pairs with a missing body are skipped here and in the walk below, so both see the same
    // length.
    float total = 0;
    for (size_t k = 0; k + 1 < source->bodies.size(); ++k)
        if (source->bodies[k] && source->bodies[k + 1])
            total += std::sqrt((source->bodies[k + 1]->GetTransform().Position() -
                                source->bodies[k]->GetTransform().Position())
                                   .SqrLength());
    const float spacing = total / float(_elements.size());
    size_t next = 0;
    // `carried` is the distance left to the next copy and passes over body boundaries. Segments of
    // 3 and 5 with four copies give a spacing of 2: the first segment places one copy at 2 and
    // ends with 1 still to go, so the second places copies 1, 3 and 5 along it, at 4, 6 and 8
    // overall.
    float carried = spacing;
    for (size_t k = 0; k + 1 < source->bodies.size() && next < _elements.size(); ++k) {
        if (!source->bodies[k] || !source->bodies[k + 1]) continue;
        Vec3 start = source->bodies[k]->GetTransform().Position();
        Vec3 segment = source->bodies[k + 1]->GetTransform().Position() - start;
        float rest = std::sqrt(segment.SqrLength());
        Vec3 unit = rest > 0 ? segment * (1 / rest) : Vec3{};
        float along = 0;
        while (carried <= rest && next < _elements.size()) {
            along += carried;
            rest -= carried;
            Object* copy = _elements[next].Get();
            if (copy) {
                Vec3 scale = _elementScales[next];
                // A flat picture has no depth to stretch by: it keeps its own.
                float depth = _elementSizes[next].z;
                // Scaling starts from the recorded scale, so stretching does not build up from
                // step to step. A spacing of 0.5 over a depth of 0.25 doubles z.
                if (depth > 0) scale.z = scale.z * spacing / depth;
                Transform& t = copy->GetTransform();
                t.SetLocalScale(scale);
                t.SetPosition(start + unit * along);
                // The sum is the segment's full length; a zero segment has no direction to look
                // along.
                if (rest + along > 0) t.SetRotation(Quat::LookRotation(unit));
                copy->SetActive(true);
            }
            ++next;
            carried = spacing;
        }
        carried -= rest;
    }
    // Rounding can leave the last copies no room this step: they are hidden until it returns.
    for (; next < _elements.size(); ++next)
        if (Object* copy = _elements[next].Get()) copy->SetActive(false);
}

void RopeRenderer::Update() {
    if (_colorApplied || !rope) return;
    _colorApplied = true;
    TintRenderersUnder(GetObject(), rope->color);
}

} // namespace rb
