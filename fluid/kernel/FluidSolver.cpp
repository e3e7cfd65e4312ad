#include "fluid/kernel/FluidSolver.h"

#include "fluid/kernel/FluidNeighbourGrid.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// Parked particles sit on the diagonal, 1000 units apart and far beyond any scene.
float ParkingSpot(int slot) { return static_cast<float>(100000 + 1000 * slot); }

} // namespace

void FluidSolver::Reserve(int slots) {
    slots = std::max(slots, 1);
    if (slots <= capacity) return;
    capacity = slots;
    for (auto* lane : {&posX, &posY, &prevX, &prevY, &velX, &velY, &forceX, &forceY, &gravityK, &cacheRNx,
                       &cacheRNy, &cacheQ, &cacheOneMinusQ})
        *lane = std::make_unique<float[]>(capacity);
    index = std::make_unique<uint16_t[]>(capacity);
    springBlocked = std::make_unique<uint8_t[]>(capacity);
    particles = nullptr;
    count = 0;
}

void FluidSolver::ParkFrozen(FluidParticle* particles, int count) {
    for (int s = 0; s < count; ++s) {
        FluidParticle& p = particles[s];
        if (p.freezed == 0) continue;
        const float spot = ParkingSpot(s);
        p.pos = {spot, spot};
        p.prevPos = {spot, spot};
        p.velocity = {0, 0};
        p.force = {0, 0};
    }
}

void FluidSolver::Load(FluidParticle* particles, int count) {
    this->particles = particles;
    this->count = std::clamp(count, 0, capacity);
    for (int s = 0; s < this->count; ++s) {
        const FluidParticle& p = particles[s];
        posX[s] = p.pos.x;
        posY[s] = p.pos.y;
        prevX[s] = p.prevPos.x;
        prevY[s] = p.prevPos.y;
        velX[s] = p.velocity.x;
        velY[s] = p.velocity.y;
        forceX[s] = p.force.x;
        forceY[s] = p.force.y;
        gravityK[s] = p.gravityK;
        cacheRNx[s] = p.cachedValues.rNx;
        cacheRNy[s] = p.cachedValues.rNy;
        cacheQ[s] = p.cachedValues.q;
        cacheOneMinusQ[s] = p.cachedValues.Q;
        index[s] = p.index;
        springBlocked[s] = p.noSpring != 0 || p.freezed != 0;
    }
}

void FluidSolver::Store() const {
    for (int s = 0; s < count; ++s) {
        FluidParticle& p = particles[s];
        p.pos = {posX[s], posY[s]};
        p.prevPos = {prevX[s], prevY[s]};
        p.velocity = {velX[s], velY[s]};
        p.force = {forceX[s], forceY[s]};
        p.cachedValues = {cacheRNx[s], cacheRNy[s], cacheQ[s], cacheOneMinusQ[s]};
    }
}

void FluidSolver::ReloadPositions() {
    for (int s = 0; s < count; ++s) {
        posX[s] = particles[s].pos.x;
        posY[s] = particles[s].pos.y;
    }
}

void FluidSolver::VelocitiesFromPositions(float dt) {
    for (int s = 0; s < count; ++s) {
        velX[s] = (posX[s] - prevX[s]) / dt;
        velY[s] = (posY[s] - prevY[s]) / dt;
    }
}

void FluidSolver::ApplyViscosity(const FluidPair* pairs, int pairsCount, const FluidSimulationPars& pars,
                                 float dt) {
    const float a = pars.viscocityA;
    const float b = pars.viscocityB;
    if (a == 0 && b == 0) return;
    const float halfDt = dt * 0.5f;
    // Each impulse sees the velocities the earlier pairs left, so the pairs go strictly in order. The
    // search writes each first slot's pairs in one run, so that slot's velocity is kept in registers
    // through its run.
    int held = -1;
    float heldX = 0;
    float heldY = 0;
    for (int p = 0; p < pairsCount; ++p) {
        const FluidPair& pair = pairs[p];
        const int i1 = pair.i1;
        const int i2 = pair.i2;
        if (i1 != held || i2 == held) {
            if (held >= 0) {
                velX[held] = heldX;
                velY[held] = heldY;
            }
            held = i1;
            heldX = velX[i1];
            heldY = velY[i1];
        }
        const float rNx = pair.cachedValues.rNx;
        const float rNy = pair.cachedValues.rNy;
        const float u = (heldX - velX[i2]) * rNx + (heldY - velY[i2]) * rNy;
        if (!(u > 0)) continue;
        const float impulse = halfDt * (1 - pair.cachedValues.q) * (a * u + b * u * u);
        if (!(impulse <= pars.maxDisplacement)) continue;
        heldX -= impulse * rNx;
        heldY -= impulse * rNy;
        velX[i2] += impulse * rNx;
        velY[i2] += impulse * rNy;
    }
    if (held >= 0) {
        velX[held] = heldX;
        velY[held] = heldY;
    }
}

void FluidSolver::ApplyGravityAndPredict(const FluidSimulationPars& pars, float dt) {
    const float gx = pars.gravity.x;
    const float gy = pars.gravity.y;
    const float limit = pars.velocityLimit;
    for (int s = 0; s < count; ++s) {
        float vx = velX[s] + (gx * gravityK[s] + forceX[s]) * dt;
        float vy = velY[s] + (gy * gravityK[s] + forceY[s]) * dt;
        const float speed = std::sqrt(vx * vx + vy * vy);
        const float scale = speed > limit ? limit / speed : 1.0f;
        vx *= scale;
        vy *= scale;
        velX[s] = vx;
        velY[s] = vy;
        forceX[s] = 0;
        forceY[s] = 0;
        prevX[s] = posX[s];
        prevY[s] = posY[s];
        posX[s] += vx * dt;
        posY[s] += vy * dt;
    }
}

bool FluidSolver::IsSpringBlocked(int slot) const {
    if (slot < count) return springBlocked[slot] != 0;
    return particles[slot].noSpring != 0 || particles[slot].freezed != 0;
}

void FluidSolver::ApplySprings(const FluidSpring* springs, int springsCount, const FluidSimulationPars& pars,
                               float dt) {
    const float factor = 0.5f * dt * dt;
    const float springK = pars.springK;
    auto x = [this](int slot) -> float& { return slot < count ? posX[slot] : particles[slot].pos.x; };
    auto y = [this](int slot) -> float& { return slot < count ? posY[slot] : particles[slot].pos.y; };
    for (int s = 0; s < springsCount; ++s) {
        const FluidSpring& spring = springs[s];
        const int i1 = spring.i1;
        const int i2 = spring.i2;
        if (i1 == i2 || IsSpringBlocked(i1) || IsSpringBlocked(i2)) continue;
        const float dx = x(i2) - x(i1);
        const float dy = y(i2) - y(i1);
        const float r = std::sqrt(dx * dx + dy * dy) + FLT_EPSILON;
        const float d = (spring.restLen - r) * factor * springK;
        x(i1) -= d * dx / r;
        y(i1) -= d * dy / r;
        x(i2) += d * dx / r;
        y(i2) += d * dy / r;
    }
}

void FluidSolver::RelaxDensity(FluidNeighbourGrid& grid, const FluidSimulationPars& pars, float dt) {
    const float h = pars.h;
    const float k = pars.k;
    const float knear = pars.knear;
    const float restDensity = pars.restDensity;
    const float factor = static_cast<float>(0.5 * static_cast<double>(dt) * static_cast<double>(dt));
    const int listSlots = grid.Capacity();

    // Per item of one list: its slot and what the first loop measures for it.
    uint16_t slot[FluidNeighbourGrid::maxListItems];
    float itemDx[FluidNeighbourGrid::maxListItems];
    float itemDy[FluidNeighbourGrid::maxListItems];
    float itemQ[FluidNeighbourGrid::maxListItems];
    float itemRNx[FluidNeighbourGrid::maxListItems];
    float itemRNy[FluidNeighbourGrid::maxListItems];
    float itemOneMinusQ[FluidNeighbourGrid::maxListItems];

    for (int i = 0; i < count; ++i) {
        if (index[i] >= listSlots) continue; // no list for a slot the grid does not hold
        uint16_t* items = grid.ListItems(index[i]);
        uint16_t& listCount = grid.ListCount(index[i]);
        int n = listCount;
        if (n == 0) continue;
        const float xi = posX[i];
        const float yi = posY[i];

        // The positions of i and of its neighbours hold still through the first loop, so each item's
        // measures can be taken up front, in lanes.
        for (int c = 0; c < n; ++c) {
            slot[c] = items[c];
            itemDx[c] = posX[items[c]] - xi;
            itemDy[c] = posY[items[c]] - yi;
        }
        for (int c = 0; c < n; ++c) {
            const float r = std::sqrt(itemDx[c] * itemDx[c] + itemDy[c] * itemDy[c]);
            itemQ[c] = r / h;
            itemRNx[c] = itemDx[c] / r;
            itemRNy[c] = itemDy[c] / r;
        }

        // Densities in list order; an item out of range is replaced by the list's last and that
        // place is examined again. The kept items' measures stay in the item lanes for the second loop.
        float density = 0;
        float nearDensity = 0;
        for (int c = 0; c < n;) {
            const int j = slot[c];
            const float q = itemQ[c];
            cacheQ[j] = q;
            if (q > 0 && q < 1) {
                const float oneMinusQ = 1 - q;
                cacheRNx[j] = itemRNx[c];
                cacheRNy[j] = itemRNy[c];
                cacheOneMinusQ[j] = oneMinusQ;
                itemOneMinusQ[c] = oneMinusQ;
                const float squared = oneMinusQ * oneMinusQ;
                density += squared;
                nearDensity += squared * oneMinusQ;
                ++c;
            } else {
                --n;
                slot[c] = slot[n];
                itemQ[c] = itemQ[n];
                itemRNx[c] = itemRNx[n];
                itemRNy[c] = itemRNy[n];
            }
        }
        std::copy_n(slot, n, items);
        listCount = static_cast<uint16_t>(n);
        if (n == 0) continue;

        const float pressure = k * (density - restDensity);
        const float nearPressure = knear * nearDensity;
        float sumX = 0;
        float sumY = 0;
        for (int c = 0; c < n; ++c) {
            const int j = slot[c];
            const float oneMinusQ = itemOneMinusQ[c];
            const float d = (pressure * oneMinusQ + nearPressure * oneMinusQ * oneMinusQ) * factor;
            const float moveX = d * itemRNx[c];
            const float moveY = d * itemRNy[c];
            posX[j] += moveX;
            posY[j] += moveY;
            sumX += moveX;
            sumY += moveY;
        }
        posX[i] -= sumX;
        posY[i] -= sumY;
    }
}
