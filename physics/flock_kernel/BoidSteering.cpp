#include "physics/flock_kernel/BoidSteering.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>

namespace rb {

namespace {

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

// One axis of the wobble: (2 r / 1000 - 1) with r = rand() mod 1000, in double, so within [-1, 0.998].
float NoiseAxis() {
    int r = std::rand() % 1000;
    return float(2.0 * r / 1000.0 - 1.0);
}

// One boid's neighbours, a column per quantity; sized for the longest list a grid makes.
struct NeighbourTerms {
    static constexpr int kSize = BoidNeighbourGrid::kListLimit + 1;
    float x[kSize], y[kSize];
    float alignX[kSize], alignY[kSize];
    float crowdX[kSize], crowdY[kSize];
    int32_t cohesive[kSize];
};

} // namespace

void SteerBoids(const BoidNeighbourGrid& grid, BoidParticle* boids, int count,
                const BoidSimulationPars& parameters, const BoidAvoid* avoids, int avoidsCount) {
    const BoidSimulationPars& p = parameters;
    NeighbourTerms scratch;
    for (int i = 0; i < count; ++i) {
        BoidParticle& boid = boids[i];
        const float px = boid.pos[0];
        const float py = boid.pos[1];

        // The terms for every neighbour first, a loop the compiler can vectorise; then the sums
        // in list order, as one boid after another would add them. A term that does not apply is
        // +0, and adding +0 changes nothing: a sum that starts at +0 is never -0.
        std::span<const uint16_t> neighbours = grid.Neighbours(i);
        const int n = int(neighbours.size());
        for (int k = 0; k < n; ++k) {
            const BoidParticle& other = boids[neighbours[k]];
            scratch.x[k] = other.pos[0];
            scratch.y[k] = other.pos[1];
            scratch.alignX[k] = other.moveNormal[0];
            scratch.alignY[k] = other.moveNormal[1];
        }
        for (int k = 0; k < n; ++k) {
            float dx = px - scratch.x[k];
            float dy = py - scratch.y[k];
            float d = Length(dx, dy);
            // Two boids on one point have no direction between them: they add no alignment or crowding.
            bool apart = d > 0;
            bool crowded = apart & (d < p.crowdRadius);
            bool cohesive = d < p.coheseRadius;
            float alignX = scratch.alignX[k] / d, alignY = scratch.alignY[k] / d;
            float crowdX = dx / (d + FLT_MIN) / d, crowdY = dy / (d + FLT_MIN) / d;
            scratch.alignX[k] = apart ? alignX : 0.0f;
            scratch.alignY[k] = apart ? alignY : 0.0f;
            scratch.crowdX[k] = crowded ? crowdX : 0.0f;
            scratch.crowdY[k] = crowded ? crowdY : 0.0f;
            scratch.x[k] = cohesive ? scratch.x[k] : 0.0f;
            scratch.y[k] = cohesive ? scratch.y[k] : 0.0f;
            scratch.cohesive[k] = cohesive;
        }
        float alignX = 0, alignY = 0, crowdX = 0, crowdY = 0;
        float coheseSumX = 0, coheseSumY = 0;
        int coheseCount = 0;
        for (int k = 0; k < n; ++k) {
            alignX += scratch.alignX[k];
            alignY += scratch.alignY[k];
            crowdX += scratch.crowdX[k];
            crowdY += scratch.crowdY[k];
            coheseSumX += scratch.x[k];
            coheseSumY += scratch.y[k];
            coheseCount += scratch.cohesive[k];
        }

        float fleeX = 0, fleeY = 0;
        for (int a = 0; a < avoidsCount; ++a) {
            float dx = px - avoids[a].pos[0];
            float dy = py - avoids[a].pos[1];
            float d = Length(dx, dy);
            if (d < p.avoidRadius && d > 0) {
                fleeX += dx / (d + FLT_MIN) / d;
                fleeY += dy / (d + FLT_MIN) / d;
            }
        }

        float noiseX = NoiseAxis();
        float noiseY = NoiseAxis();

        float coheseX = 0, coheseY = 0;
        if (coheseCount > 0) {
            float toMeanX = coheseSumX / float(coheseCount) - px;
            float toMeanY = coheseSumY / float(coheseCount) - py;
            float length = Length(toMeanX, toMeanY) + FLT_MIN;
            coheseX = toMeanX / length;
            coheseY = toMeanY / length;
        }

        boid.move[0] += alignX * p.alignWeight + crowdX * p.crowdWeight + fleeX * p.avoidWeight +
                        noiseX * p.noiseAmp + coheseX * p.coheseWeight;
        boid.move[1] += alignY * p.alignWeight + crowdY * p.crowdWeight + fleeY * p.avoidWeight +
                        noiseY * p.noiseAmp + coheseY * p.coheseWeight;

        float mx = boid.move[0], my = boid.move[1];
        if (mx * mx + my * my > p.maxSpeed * p.maxSpeed) {
            float length = Length(mx, my) + FLT_MIN;
            boid.move[0] = mx / length * p.maxSpeed;
            boid.move[1] = my / length * p.maxSpeed;
        }
        boid.pos[0] += boid.move[0];
        boid.pos[1] += boid.move[1];
        float length = Length(boid.move[0], boid.move[1]) + FLT_MIN;
        boid.moveNormal[0] = boid.move[0] / length;
        boid.moveNormal[1] = boid.move[1] / length;
    }
}

} // namespace rb
