/*
 * Ties an anchor, the object's first child, to particles gathered around a second child, and moves
 * that second child along with them. Update retries the gathering until the tether holds a fluid,
 * and from then on follows the particles each frame. The tether gets the anchor's position through
 * a callback, so a moving anchor is followed too.
 */
#include "fluid/FluidExternalLink.h"

#include "core/Utils.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "fluid/Fluid.h"

namespace rb {

void FluidExternalLink::Start() { line = GetComponent<LineRenderer>(); }

void FluidExternalLink::OnEnable() { Listen(true); }
void FluidExternalLink::OnDisable() { Listen(false); }

void FluidExternalLink::Update() {
    if (!tether.HeldFluid()) {
        Object& self = GetObject();
        if (self.ChildCount() == 0) return;
        anchor = &self.GetChild(0)->GetTransform();
        // With a single child, anchor and centre are the same transform; Update then never calls
        // FollowParticles, which would drag the anchor along.
        linkCenter = self.ChildCount() > 1 ? &self.GetChild(1)->GetTransform() : anchor;
        if (!tether.Gather(linkCenter->Position().XY(), radius, anchor->Position().XY())) return;
        Listen(true);
    }
    if (anchor != linkCenter) FollowParticles();
}

bool FluidExternalLink::ShouldBeCut(Vec2 from, Vec2 to) const {
    // Both are null until Update has found the children, so no cut is possible before that.
    if (!anchor || !linkCenter) return false;
    Vec2 crossing;
    return Utils::Segment2SegmentIntersection(anchor->Position().XY(), linkCenter->Position().XY(), from, to,
                                              crossing);
}

void FluidExternalLink::Cut() { GetObject().SetActive(false); }

void FluidExternalLink::Listen(bool on) {
    tether.springK = springK;
    tether.Listen(on, [this] { return anchor->Position().XY(); });
}

void FluidExternalLink::FollowParticles() {
    const Fluid* world = tether.HeldFluid();
    if (!tether.links.empty()) {
        // Particles taken by something else (noSpring) leave the centre: it is the mean of those
        // still held, not of every link.
        Vec2 sum;
        int held = 0;
        for (const FluidSpring& link : tether.links) {
            const FluidParticle& p = world->particles()[link.i1];
            if (p.noSpring) continue;
            sum += Vec2{p.pos.x, p.pos.y};
            ++held;
        }
        // With no particle held, the centre stays put instead of dividing by zero. For held
        // particles at x 2 and 4 and a taken one at 30, the centre goes to 3, not 12.
        if (held > 0) {
            Vec3 at = linkCenter->Position();
            linkCenter->SetPosition({sum.x / float(held), sum.y / float(held), at.z});
        }
    }
    if (LineRenderer* renderer = line.Get())
        renderer->SetPositions({anchor->Position(), linkCenter->Position()});
}

} // namespace rb
