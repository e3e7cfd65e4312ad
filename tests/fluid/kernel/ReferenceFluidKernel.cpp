/*
 * Advances a particle fluid with plain scalar loops whose results depend on the order of pairs,
 * slots and float operations. UpdateNeighbours has to run first: it keeps a pointer to the
 * caller's pair array, which must outlive the steps, and fills one neighbour list per slot.
 * Viscosity then reads the pairs, while Relax reads the lists and prunes them.
 * StepBeforeCollisions works from the latest search, whereas FullStep2Iterations makes one search
 * and runs two half steps on it.
 */
#include "ReferenceFluidKernel.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>

int ReferenceFluidKernel::UpdateNeighbours(FluidParticle* particles, int count, FluidPair* allPairs,
                                           int maxPairs, const FluidSimulationPars& pars) {
    struct Entry {
        uint16_t slot;
        uint16_t clusterID;
        float x, y, key;
    };
    const float h = pars.h;
    const float invH = 1.0f / h;
    pairs = allPairs;
    pairsCount = 0;
    lists.assign(std::max(count, 1), {});
    std::vector<Entry> entries(count);
    std::vector<const Entry*> order(count);
    for (int s = 0; s < count; ++s) {
        // The sort key is the distance from one far corner. By the triangle inequality, two
        // particles within h of each other have keys at most h apart, barring rounding, so a sweep
        // in key order can stop early.
        const float dx = particles[s].pos.x - -50000.0f;
        const float dy = particles[s].pos.y - -50000.0f;
        entries[s] = {uint16_t(s), particles[s].clusterID, particles[s].pos.x, particles[s].pos.y,
                      std::sqrt(dx * dx + dy * dy)};
        order[s] = &entries[s];
    }
    std::sort(order.begin(), order.end(), [](const Entry* a, const Entry* b) {
        // Float keys near 70000 are 1/128 apart, so ties do occur. The slot breaks them, which
        // fixes the pair order even though std::sort is not stable.
        return a->key < b->key || (a->key == b->key && a->slot < b->slot);
    });
    for (int i = 0; i + 1 < count; ++i) {
        const Entry& a = *order[i];
        // With h = 8, particles at (0, 0) and (6, 8) have keys about 9.9 apart and end the scan.
        // (0, 0) and (6, -6) have nearly equal keys at distance 8.5, so the exact test below is
        // still needed.
        for (int j = i + 1; j < count && order[j]->key - a.key <= h; ++j) {
            const Entry& b = *order[j];
            if (a.clusterID != b.clusterID) continue;
            const float dx = b.x - a.x;
            const float dy = b.y - a.y;
            const float d2 = dx * dx + dy * dy;
            // Written as a negation so that a NaN distance is rejected too; a distance of exactly
            // h is also out.
            if (!(d2 < h * h)) continue;
            // A list holding 200 entries still takes one more, so it ends at 201 at most. One full
            // side drops the pair for both, which keeps the lists symmetric.
            if (lists[a.slot].size() > 200 || lists[b.slot].size() > 200) continue;
            if (pairsCount >= maxPairs) continue;
            // The bit trick estimates 1/sqrt(d2) and one Newton step refines it; std::sqrt would
            // give different low bits. For coincident particles d2 * y is 0, so r becomes FLT_MIN,
            // the normal is zero and nothing divides by zero.
            float y = std::bit_cast<float>(0x5f3759df - (std::bit_cast<int32_t>(d2) >> 1));
            y = y * (1.5f - 0.5f * d2 * y * y);
            const float r = d2 * y + FLT_MIN;
            FluidPair& pair = allPairs[pairsCount++];
            pair.cachedValues.rNx = dx / r;
            pair.cachedValues.rNy = dy / r;
            pair.cachedValues.q = r * invH;
            pair.i1 = a.slot;
            pair.i2 = b.slot;
            lists[a.slot].push_back(b.slot);
            lists[b.slot].push_back(a.slot);
        }
    }
    for (int s = 0; s < count; ++s)
        particles[s].neighboursCount = uint16_t(lists[s].size());
    return pairsCount;
}

void ReferenceFluidKernel::Park(FluidParticle* particles, int count) {
    for (int s = 0; s < count; ++s) {
        if (!particles[s].freezed) continue;
        // Each frozen slot gets its own far spot, slot 3 at (103000, 103000), so parked particles
        // lie over 1400 apart instead of piling up as neighbours.
        const float v = float(100000 + 1000 * s);
        particles[s].pos = particles[s].prevPos = {v, v};
        particles[s].velocity = particles[s].force = {0, 0};
    }
}

void ReferenceFluidKernel::Viscosity(FluidParticle* particles, const FluidSimulationPars& pars,
                                     float dt) const {
    if (pars.viscocityA == 0 && pars.viscocityB == 0) return;
    for (int p = 0; p < pairsCount; ++p) {
        FluidParticle& a = particles[pairs[p].i1];
        FluidParticle& b = particles[pairs[p].i2];
        const fgCachedValues& c = pairs[p].cachedValues;
        // The normal points from a to b, so a positive u means the two are approaching; separating
        // pairs are left alone.
        const float u = (a.velocity.x - b.velocity.x) * c.rNx + (a.velocity.y - b.velocity.y) * c.rNy;
        if (u > 0) {
            const float impulse = (dt * 0.5f) * (1 - c.q) * (pars.viscocityA * u + pars.viscocityB * u * u);
            // A larger impulse is dropped whole, not cut down to the limit. With dt 0.075, q 0.5,
            // viscosities 0.1 and 0.05 and u = 10, it is 0.0375 * 0.5 * 6 = 0.1125.
            if (impulse <= pars.maxDisplacement) {
                a.velocity.x -= impulse * c.rNx;
                a.velocity.y -= impulse * c.rNy;
                b.velocity.x += impulse * c.rNx;
                b.velocity.y += impulse * c.rNy;
            }
        }
    }
}

void ReferenceFluidKernel::GravityAndPredict(FluidParticle* particles, int count,
                                             const FluidSimulationPars& pars, float dt) {
    for (int s = 0; s < count; ++s) {
        FluidParticle& p = particles[s];
        p.velocity.x += (pars.gravity.x * p.gravityK + p.force.x) * dt;
        p.velocity.y += (pars.gravity.y * p.gravityK + p.force.y) * dt;
        // A force acts once: in FullStep2Iterations it counts in the first half step only.
        p.force = {0, 0};
    }
    for (int s = 0; s < count; ++s) {
        FluidParticle& p = particles[s];
        const float speed = std::sqrt(p.velocity.x * p.velocity.x + p.velocity.y * p.velocity.y);
        if (speed > pars.velocityLimit) {
            // Keeps the direction: (300, 400) under a limit of 100 scales by 0.2 to (60, 80).
            const float scale = pars.velocityLimit / speed;
            p.velocity.x *= scale;
            p.velocity.y *= scale;
        }
    }
    for (int s = 0; s < count; ++s) {
        FluidParticle& p = particles[s];
        // Saved before the move, so that pos minus prevPos later covers prediction, springs and
        // relaxation together.
        p.prevPos = p.pos;
        p.pos.x += p.velocity.x * dt;
        p.pos.y += p.velocity.y * dt;
    }
}

void ReferenceFluidKernel::Relax(FluidParticle* particles, int count, const FluidSimulationPars& pars,
                                 float dt) {
    const float factor = float(0.5 * double(dt) * double(dt));
    for (int s = 0; s < count; ++s) {
        FluidParticle& pi = particles[s];
        // The list is found by the particle's index field, which must match the slot numbering
        // used by the search.
        std::vector<uint16_t>& list = lists[pi.index];
        float rho = 0, rhoNear = 0;
        for (size_t c = 0; c < list.size();) {
            FluidParticle& pj = particles[list[c]];
            const float dx = pj.pos.x - pi.pos.x;
            const float dy = pj.pos.y - pi.pos.y;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float q = r / pars.h;
            // These values live on the neighbour as scratch for the current pi, and the next
            // particle sharing that neighbour overwrites them.
            pj.cachedValues.q = q;
            if (q > 0 && q < 1) {
                pj.cachedValues.rNx = dx / r;
                pj.cachedValues.rNy = dy / r;
                pj.cachedValues.Q = 1 - q;
                const float Q = pj.cachedValues.Q;
                rho += Q * Q;
                rhoNear += Q * Q * Q;
                ++c;
            } else {
                // The last entry fills the gap and c stays put, so that entry is tested next. A
                // dropped neighbour stays out of this list until the next search, even if it comes
                // back in range.
                list[c] = list.back();
                list.pop_back();
            }
        }
        if (list.empty()) continue;
        const float pressure = pars.k * (rho - pars.restDensity);
        const float nearPressure = pars.knear * rhoNear;
        float sumX = 0, sumY = 0;
        for (uint16_t j : list) {
            FluidParticle& pj = particles[j];
            const fgCachedValues& c = pj.cachedValues;
            if (!(c.q > 0 && c.q < 1)) continue;
            // One neighbour at q = 0.5 gives rho 0.25 and rhoNear 0.125. With k 30, knear 60, rest
            // density 4 and dt 0.075, d is (-56.25 + 1.875) * 0.0028125, about -0.153: below rest
            // density the neighbour is pulled closer.
            const float d = (pressure * c.Q + nearPressure * c.Q * c.Q) * factor;
            pj.pos.x += d * c.rNx;
            pj.pos.y += d * c.rNy;
            sumX += d * c.rNx;
            sumY += d * c.rNy;
        }
        // Neighbours have already moved, so later slots measure from the shifted positions and the
        // slot order affects the result.
        pi.pos.x -= sumX;
        pi.pos.y -= sumY;
    }
}

void ReferenceFluidKernel::StepBeforeCollisions(FluidParticle* particles, int count,
                                                const FluidSimulationPars& pars, const FluidSpring* springs,
                                                int springsCount, float dt) {
    Park(particles, count);
    for (int s = 0; s < count; ++s) {
        FluidParticle& p = particles[s];
        // Replaces the stored velocity with the actual displacement over dt, so dt must not be
        // zero. Park has just made the two positions of frozen particles equal, which gives them
        // zero here.
        p.velocity.x = (p.pos.x - p.prevPos.x) / dt;
        p.velocity.y = (p.pos.y - p.prevPos.y) / dt;
    }
    Viscosity(particles, pars, dt);
    GravityAndPredict(particles, count, pars, dt);
    for (int s = 0; s < springsCount; ++s) {
        const FluidSpring& spring = springs[s];
        FluidParticle& a = particles[spring.i1];
        FluidParticle& b = particles[spring.i2];
        if (spring.i1 == spring.i2 || a.noSpring || b.noSpring || a.freezed || b.freezed) continue;
        const float dx = b.pos.x - a.pos.x;
        const float dy = b.pos.y - a.pos.y;
        const float r = std::sqrt(dx * dx + dy * dy) + FLT_EPSILON;
        // A spring of rest length 5 stretched to 7, with springK 20 and dt 0.075, gives d =
        // -0.1125, so each end moves that far towards the other.
        const float d = (spring.restLen - r) * (0.5f * dt * dt) * pars.springK;
        a.pos.x -= d * dx / r;
        a.pos.y -= d * dy / r;
        b.pos.x += d * dx / r;
        b.pos.y += d * dy / r;
    }
    Relax(particles, count, pars, dt);
}

int ReferenceFluidKernel::FullStep2Iterations(FluidParticle* particles, int count, FluidPair* allPairs,
                                              int maxPairs, const FluidSimulationPars& pars, float dt) {
    Park(particles, count);
    const int found = UpdateNeighbours(particles, count, allPairs, maxPairs, pars);
    const float half = dt * 0.5f;
    for (int iteration = 0; iteration < 2; ++iteration) {
        // Both passes reuse the normals and q cached by the single search, although the particles
        // have moved by the second.
        Viscosity(particles, pars, half);
        GravityAndPredict(particles, count, pars, half);
        Relax(particles, count, pars, half);
        for (int s = 0; s < count; ++s) {
            FluidParticle& p = particles[s];
            // Velocity is rebuilt after relaxation rather than before viscosity, so the first pass
            // starts from the velocity the caller stored and the second from this one.
            p.velocity.x = (p.pos.x - p.prevPos.x) / half;
            p.velocity.y = (p.pos.y - p.prevPos.y) / half;
        }
    }
    return found;
}
