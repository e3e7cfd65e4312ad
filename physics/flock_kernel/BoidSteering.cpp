/*
 * Steps a flock using neighbour lists that the grid must already have built over the same array in
 * the same order, since the lists hold array positions. For each boid, the neighbour and
 * avoid-point sums are gathered at its current position, then weighted together with noise into
 * its displacement, which is capped and added to the position. The heading stored last is what
 * boids later in the array, and the next step, read for alignment. The lists stay fixed while
 * positions change, so distances are measured afresh here.
 */
#include "physics/flock_kernel/BoidSteering.h"

#include "physics/flock_kernel/FloatLanes.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace rb {

namespace {

using lanes::Bits;
using lanes::Float4;
using lanes::Keep;
using lanes::Mask4;
using lanes::Splat;

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

// One axis of the wobble: (2 r / 1000 - 1) with r = rand() mod 1000, in double, so within [-1, 0.998].
float NoiseAxis() {
    int r = std::rand() % 1000;
    return float(2.0 * r / 1000.0 - 1.0);
}

// Masks the lanes that hold real items: a count of 2 sets lanes 0 and 1, and 4 or more sets all
// four. Taking the minimum before narrowing keeps a large count from wrapping.
Mask4 FirstLanes(size_t count) {
    int32_t n = int32_t(std::min<size_t>(count, 4));
    return Mask4{0, 1, 2, 3} < Mask4{n, n, n, n};
}

// The neighbour terms of one boid. Four neighbours are worked out at once, but every sum still takes its
// terms one by one in list order, each in its own lane, so the sums round as a plain loop rounds them.
struct NeighbourSums {
    Float4 alignCrowd; // alignment x, y, separation x, y
    Float4 cohesion;   // neighbour positions x, y (the other lanes unused)
    int coheseCount = 0;
};

NeighbourSums SumNeighbours(const BoidParticle* boids, std::span<const uint16_t> neighbours, float px,
                            float py, const BoidSimulationPars& p) {
    NeighbourSums sums{Float4{}, Float4{}};
    const Float4 crowdRadius = Splat(p.crowdRadius), coheseRadius = Splat(p.coheseRadius);
    const size_t n = neighbours.size();
    for (size_t t = 0; t < n; t += 4) {
        Float4 row[4];
        for (size_t k = 0; k < 4; ++k) {
            // The last block repeats the final neighbour to fill its lanes: with n = 6 the second
            // block loads entries 4, 5, 5, 5 and the mask keeps the first two.
            const BoidParticle& other = boids[neighbours[std::min(t + k, n - 1)]];
            std::memcpy(&row[k], other.pos, 8);
            std::memcpy(reinterpret_cast<char*>(&row[k]) + 8, other.moveNormal, 8);
        }
        // Transposed as copies, because the cohesion sum below still needs the rows as loaded.
        Float4 x = row[0], y = row[1], normalX = row[2], normalY = row[3];
        lanes::Transpose(x, y, normalX, normalY);
        const Mask4 listed = FirstLanes(n - t);
        Float4 dx = Splat(px) - x, dy = Splat(py) - y;
        Float4 d = lanes::Sqrt(dx * dx + dy * dy);
        // Two boids on one point have no direction between them: they add no alignment or crowding.
        Mask4 apart = listed & (d > Splat(0));
        Float4 alignX = Keep(apart, normalX / d), alignY = Keep(apart, normalY / d);
        Float4 crowdX{}, crowdY{};
        Mask4 crowded = apart & (d < crowdRadius);
        if (Bits(crowded) != 0) {
            Float4 nudged = d + Splat(FLT_MIN);
            // The unit vector away from the neighbour, divided by distance again so closer ones
            // push harder: an offset of (3, 4) has d = 5 and gives (0.12, 0.16).
            crowdX = Keep(crowded, dx / nudged / d);
            crowdY = Keep(crowded, dy / nudged / d);
        }
        // Unlike the terms above, cohesion also counts a neighbour on the very same point.
        Mask4 near = listed & (d < coheseRadius);
        sums.coheseCount += lanes::LaneCount(Bits(near));
        lanes::Transpose(alignX, alignY, crowdX, crowdY);
        sums.alignCrowd += alignX;
        sums.alignCrowd += alignY;
        sums.alignCrowd += crowdX;
        sums.alignCrowd += crowdY;
        const Mask4 none{};
        // Widens one neighbour's mask to its x and y lanes and clears the two heading lanes.
        sums.cohesion += Keep(__builtin_shufflevector(near, none, 0, 0, 4, 4), row[0]);
        sums.cohesion += Keep(__builtin_shufflevector(near, none, 1, 1, 4, 4), row[1]);
        sums.cohesion += Keep(__builtin_shufflevector(near, none, 2, 2, 4, 4), row[2]);
        sums.cohesion += Keep(__builtin_shufflevector(near, none, 3, 3, 4, 4), row[3]);
    }
    return sums;
}

// Flight from the avoid points closer than the radius, in lanes x and y, summed in the points' order.
Float4 SumFlight(const BoidAvoid* avoids, int avoidsCount, float px, float py, float avoidRadius) {
    Float4 flee{};
    // The count must not be negative, or it would turn huge here; BoidsUpdate clamps it, and
    // passes 0 for a null array.
    const size_t n = size_t(avoidsCount);
    for (size_t t = 0; t < n; t += 4) {
        Float4 x, y;
        for (size_t k = 0; k < 4; ++k) {
            const BoidAvoid& a = avoids[std::min(t + k, n - 1)];
            x[k] = a.pos[0];
            y[k] = a.pos[1];
        }
        Float4 dx = Splat(px) - x, dy = Splat(py) - y;
        Float4 d = lanes::Sqrt(dx * dx + dy * dy);
        Mask4 fled = FirstLanes(n - t) & (d < Splat(avoidRadius)) & (d > Splat(0));
        if (Bits(fled) == 0) continue;
        Float4 nudged = d + Splat(FLT_MIN);
        Float4 fleeX = Keep(fled, dx / nudged / d), fleeY = Keep(fled, dy / nudged / d);
        // One point's x and y per addition; lanes 2 and 3 merely repeat them.
        flee += __builtin_shufflevector(fleeX, fleeY, 0, 4, 0, 4);
        flee += __builtin_shufflevector(fleeX, fleeY, 1, 5, 1, 5);
        flee += __builtin_shufflevector(fleeX, fleeY, 2, 6, 2, 6);
        flee += __builtin_shufflevector(fleeX, fleeY, 3, 7, 3, 7);
    }
    return flee;
}

} // namespace

void SteerBoids(const BoidNeighbourGrid& grid, BoidParticle* boids, int count,
                const BoidSimulationPars& parameters, const BoidAvoid* avoids, int avoidsCount) {
    const BoidSimulationPars& p = parameters;
    for (int i = 0; i < count; ++i) {
        BoidParticle& boid = boids[i];
        const float px = boid.pos[0];
        const float py = boid.pos[1];

        NeighbourSums sums = SumNeighbours(boids, grid.Neighbours(i), px, py, p);
        Float4 flee = SumFlight(avoids, avoidsCount, px, py, p.avoidRadius);

        // Separate statements fix which draw goes to x, so a seeded run repeats.
        float noiseX = NoiseAxis();
        float noiseY = NoiseAxis();

        float coheseX = 0, coheseY = 0;
        if (sums.coheseCount > 0) {
            float toMeanX = sums.cohesion[0] / float(sums.coheseCount) - px;
            float toMeanY = sums.cohesion[1] / float(sums.coheseCount) - py;
            // FLT_MIN turns 0 / 0 into 0 when the boid already sits on the mean.
            float length = Length(toMeanX, toMeanY) + FLT_MIN;
            coheseX = toMeanX / length;
            coheseY = toMeanY / length;
        }

        // Adds to the last step's displacement, so a boid keeps its momentum.
        boid.move[0] += sums.alignCrowd[0] * p.alignWeight + sums.alignCrowd[2] * p.crowdWeight +
                        flee[0] * p.avoidWeight + noiseX * p.noiseAmp + coheseX * p.coheseWeight;
        boid.move[1] += sums.alignCrowd[1] * p.alignWeight + sums.alignCrowd[3] * p.crowdWeight +
                        flee[1] * p.avoidWeight + noiseY * p.noiseAmp + coheseY * p.coheseWeight;

        float mx = boid.move[0], my = boid.move[1];
        // Scales both axes alike to keep the direction: with maxSpeed 2, a move of (3, 4) becomes
        // (1.2, 1.6).
        if (mx * mx + my * my > p.maxSpeed * p.maxSpeed) {
            float length = Length(mx, my) + FLT_MIN;
            boid.move[0] = mx / length * p.maxSpeed;
            boid.move[1] = my / length * p.maxSpeed;
        }
        boid.pos[0] += boid.move[0];
        boid.pos[1] += boid.move[1];
        // A boid that did not move gets a zero heading, which adds nothing to its neighbours'
        // alignment.
        float length = Length(boid.move[0], boid.move[1]) + FLT_MIN;
        boid.moveNormal[0] = boid.move[0] / length;
        boid.moveNormal[1] = boid.move[1] / length;
    }
}

} // namespace rb
