#include "fluid/kernel/FluidSolver.h"

#include "fluid/kernel/FluidNeighbourGrid.h"
#include "fluid/kernel/FluidPairWaves.h"
#include "fluid/kernel/Lanes4.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstring>

namespace {

// Parked particles sit on the diagonal, 1000 units apart and far beyond any scene.
float ParkingSpot(int slot) { return static_cast<float>(100000 + 1000 * slot); }

} // namespace

void FluidSolver::Reserve(int slots) {
    slots = std::max(slots, 1);
    if (slots <= capacity) return;
    capacity = slots;
    for (auto* lane : {&pos, &prev, &vel, &force})
        *lane = std::make_unique<float[]>(2 * static_cast<size_t>(capacity));
    gravityK = std::make_unique<float[]>(capacity);
    cache = std::make_unique<fgCachedValues[]>(capacity);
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
        std::memcpy(&pos[2 * s], &p.pos, sizeof(p.pos));
        std::memcpy(&prev[2 * s], &p.prevPos, sizeof(p.prevPos));
        std::memcpy(&vel[2 * s], &p.velocity, sizeof(p.velocity));
        std::memcpy(&force[2 * s], &p.force, sizeof(p.force));
        gravityK[s] = p.gravityK;
        cache[s] = p.cachedValues;
        index[s] = p.index;
        springBlocked[s] = p.noSpring != 0 || p.freezed != 0;
    }
}

void FluidSolver::Store() const {
    for (int s = 0; s < count; ++s) {
        FluidParticle& p = particles[s];
        std::memcpy(&p.pos, &pos[2 * s], sizeof(p.pos));
        std::memcpy(&p.prevPos, &prev[2 * s], sizeof(p.prevPos));
        std::memcpy(&p.velocity, &vel[2 * s], sizeof(p.velocity));
        std::memcpy(&p.force, &force[2 * s], sizeof(p.force));
        p.cachedValues = cache[s];
    }
}

void FluidSolver::ReloadPositions() {
    for (int s = 0; s < count; ++s)
        std::memcpy(&pos[2 * s], &particles[s].pos, sizeof(particles[s].pos));
}

void FluidSolver::VelocitiesFromPositions(float dt) {
    float* __restrict v = vel.get();
    const float* __restrict p = pos.get();
    const float* __restrict before = prev.get();
    for (int k = 0; k < 2 * count; ++k)
        v[k] = (p[k] - before[k]) / dt;
}

bool FluidSolver::HasViscosity(const FluidSimulationPars& pars) {
    return pars.viscocityA != 0 || pars.viscocityB != 0;
}

void FluidSolver::ApplyViscosity(const FluidPair* pairs, const FluidPairWaves& waves,
                                 const FluidSimulationPars& pars, float dt) {
    using namespace lanes4;
    if (!HasViscosity(pars)) return;
    const float a = pars.viscocityA;
    const float b = pars.viscocityB;
    const float halfDt = dt * 0.5f;
    const float maxDisplacement = pars.maxDisplacement;
    float* const v = vel.get();
    // Each impulse sees the velocities the earlier pairs of its particles left; the waves keep that
    // order while letting the pairs of one wave run side by side. Whether an impulse applies is close
    // to a coin toss, so it is chosen lane by lane instead of branched on.
    const uint32_t* order = waves.Order();
    for (int w = 0; w < waves.Count(); ++w) {
        const FluidPair& pair = pairs[order[w]];
        float* const v1 = v + 2 * pair.i1;
        float* const v2 = v + 2 * pair.i2;
        const F4 rN = Load2(&pair.cachedValues.rNx);
        const F4 first = Load2(v1);
        const F4 second = Load2(v2);
        const F4 along = (first - second) * rN;
        const float u = along[0] + along[1];
        const float impulse = halfDt * (1 - pair.cachedValues.q) * (a * u + b * u * u);
        const bool applies = (u > 0) & (impulse <= maxDisplacement);
        const I4 mask = Splat(-static_cast<int32_t>(applies));
        const F4 change = Splat(impulse) * rN;
        Store2(v1, Select(mask, first - change, first));
        Store2(v2, Select(mask, second + change, second));
    }
}

void FluidSolver::ApplyGravityAndPredict(const FluidSimulationPars& pars, float dt) {
    const float gx = pars.gravity.x;
    const float gy = pars.gravity.y;
    const float limit = pars.velocityLimit;
    for (int s = 0; s < count; ++s) {
        float vx = vel[2 * s] + (gx * gravityK[s] + force[2 * s]) * dt;
        float vy = vel[2 * s + 1] + (gy * gravityK[s] + force[2 * s + 1]) * dt;
        const float speed = std::sqrt(vx * vx + vy * vy);
        const float scale = speed > limit ? limit / speed : 1.0f;
        vx *= scale;
        vy *= scale;
        vel[2 * s] = vx;
        vel[2 * s + 1] = vy;
        force[2 * s] = 0;
        force[2 * s + 1] = 0;
        prev[2 * s] = pos[2 * s];
        prev[2 * s + 1] = pos[2 * s + 1];
        pos[2 * s] += vx * dt;
        pos[2 * s + 1] += vy * dt;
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
    auto x = [this](int slot) -> float& { return slot < count ? pos[2 * slot] : particles[slot].pos.x; };
    auto y = [this](int slot) -> float& { return slot < count ? pos[2 * slot + 1] : particles[slot].pos.y; };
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
    using namespace lanes4;
    const float k = pars.k;
    const float knear = pars.knear;
    const float restDensity = pars.restDensity;
    const float factor = static_cast<float>(0.5 * static_cast<double>(dt) * static_cast<double>(dt));
    const int listSlots = grid.Capacity();
    float* const p = pos.get();
    fgCachedValues* const cached = cache.get();

    // Per item of one list, in whole vectors: its slot, its measures as its particle's cache takes
    // them (rNx, rNy, q, Q) and its density terms (Q squared, Q cubed).
    constexpr int itemLanes = (FluidNeighbourGrid::maxListItems + 3) / 4 * 4;
    uint16_t slot[itemLanes];
    alignas(16) float itemCache[4 * itemLanes];
    alignas(16) float itemTerms[2 * itemLanes];
    // One bit per item in range.
    uint64_t inRange[(itemLanes + 63) / 64];
    auto isInRange = [&inRange](int c) { return static_cast<int>((inRange[c / 64] >> (c % 64)) & 1); };
    // The items left after pruning, in the order the list then holds them.
    uint8_t kept[itemLanes];
    uint8_t dropped[itemLanes];
    uint8_t refill[itemLanes];
    static constexpr auto unpruned = [] {
        std::array<uint8_t, itemLanes> order{};
        for (int c = 0; c < itemLanes; ++c)
            order[c] = static_cast<uint8_t>(c);
        return order;
    }();

    const F4 hLanes = Splat(pars.h);
    const F4 one = Splat(1.0f);
    const F4 zero = Splat(0.0f);
    const I4 laneNumbers{0, 1, 2, 3};
    // Set bits of a four-lane mask; std::popcount is a library call without the instruction.
    static constexpr uint8_t bitCounts[16] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};
    // The lanes of a cache an item out of range writes: only q.
    const I4 qOnly{0, 0, -1, 0};
    for (int i = 0; i < count; ++i) {
        if (index[i] >= listSlots) continue; // no list for a slot the grid does not hold
        uint16_t* items = grid.ListItems(index[i]);
        uint16_t& listCount = grid.ListCount(index[i]);
        const int listed = listCount;
        if (listed == 0) continue;

        // The positions of i and of its neighbours hold still until every item is measured, so the
        // items are measured in lanes. Each position is read whole, as the moves below wrote it, and
        // the lanes past the list measure a distance of h. Each item leaves its measures in its
        // particle's cache; one out of range leaves only q.
        const int lanes = (listed + 3) & ~3;
        const F4 at = JoinLow(Load2(p + 2 * i), Load2(p + 2 * i));
        int n = 0;
        for (int c = 0; c < lanes; c += 4) {
            for (int lane = 0; lane < 4; ++lane)
                slot[c + lane] = c + lane < listed ? items[c + lane] : static_cast<uint16_t>(i);
            const F4 d01 = JoinLow(Load2(p + 2 * slot[c]), Load2(p + 2 * slot[c + 1])) - at;
            const F4 d23 = JoinLow(Load2(p + 2 * slot[c + 2]), Load2(p + 2 * slot[c + 3])) - at;
            const I4 listedLanes = Splat(c) + laneNumbers < Splat(listed);
            const F4 dx = Select(listedLanes, EvenLanes(d01, d23), hLanes);
            const F4 dy = Select(listedLanes, OddLanes(d01, d23), zero);
            const F4 r = Sqrt(dx * dx + dy * dy);
            const F4 q = r / hLanes;
            const F4 oneMinusQ = one - q;
            const F4 squared = oneMinusQ * oneMinusQ;
            lanes4::Store(itemTerms + 2 * c, InterleaveLow(squared, squared * oneMinusQ));
            lanes4::Store(itemTerms + 2 * c + 4, InterleaveHigh(squared, squared * oneMinusQ));

            const I4 measured = (q > zero) & (q < one);
            const F4 rNx = dx / r;
            const F4 rNy = dy / r;
            const F4 rN01 = InterleaveLow(rNx, rNy);
            const F4 rN23 = InterleaveHigh(rNx, rNy);
            const F4 qs01 = InterleaveLow(q, oneMinusQ);
            const F4 qs23 = InterleaveHigh(q, oneMinusQ);
            const F4 records[4] = {JoinLow(rN01, qs01), JoinHigh(rN01, qs01), JoinLow(rN23, qs23),
                                   JoinHigh(rN23, qs23)};
            const int inList = std::min(4, listed - c);
            for (int lane = 0; lane < inList; ++lane) {
                lanes4::Store(itemCache + 4 * (c + lane), records[lane]);
                float* const into = &cached[slot[c + lane]].rNx;
                const I4 written = Splat(measured[lane]) | qOnly;
                lanes4::Store(into, Select(written, records[lane], lanes4::Load(into)));
            }
            const uint64_t bits = Bits(measured & listedLanes);
            if (c % 64 == 0) inRange[c / 64] = 0;
            inRange[c / 64] |= bits << (c % 64);
            n += bitCounts[bits];
        }

        // An item out of range is replaced by the list's last and that place is examined again. So the
        // kept items below the new length stay, and the places below it whose items were dropped take
        // the kept items above it, the last first.
        const uint8_t* order = unpruned.data();
        if (n < listed) {
            int droppedCount = 0;
            for (int c = 0; c < n; ++c) {
                dropped[droppedCount] = static_cast<uint8_t>(c);
                droppedCount += 1 - isInRange(c);
            }
            int refillCount = 0;
            for (int c = listed - 1; c >= n; --c) {
                refill[refillCount] = static_cast<uint8_t>(c);
                refillCount += isInRange(c);
            }
            std::copy_n(unpruned.data(), n, kept);
            for (int d = 0; d < droppedCount; ++d) {
                kept[dropped[d]] = refill[d];
                items[dropped[d]] = slot[refill[d]];
            }
            listCount = static_cast<uint16_t>(n);
            if (n == 0) continue;
            order = kept;
        }

        // Densities in list order, the density in lane 0 and the near density in lane 1.
        F4 densities{};
        for (int c = 0; c < n; ++c)
            densities += Load2(itemTerms + 2 * order[c]);

        // Each kept item moves by its own measures, in list order; i takes the sum of the moves.
        const float pressure = k * (densities[0] - restDensity);
        const float nearPressure = knear * densities[1];
        F4 sum{};
        for (int c = 0; c < n; ++c) {
            const int item = order[c];
            const F4 record = lanes4::Load(itemCache + 4 * item);
            const float oneMinusQ = record[3];
            const float d = (pressure * oneMinusQ + nearPressure * oneMinusQ * oneMinusQ) * factor;
            const F4 move = Splat(d) * JoinLow(record, zero);
            float* const to = p + 2 * slot[item];
            Store2(to, Load2(to) + move);
            sum += move;
        }
        Store2(p + 2 * i, Load2(p + 2 * i) - sum);
    }
}
