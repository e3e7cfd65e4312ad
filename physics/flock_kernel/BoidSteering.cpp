#include "physics/flock_kernel/BoidSteering.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>

namespace rb {

namespace {

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

// One axis of the wobble: (2 r / 1000 - 1) with r = rand() mod 1000, in double, so within [-1, 0.998].
float NoiseAxis() {
    int r = std::rand() % 1000;
    return float(2.0 * r / 1000.0 - 1.0);
}

} // namespace

void SteerBoids(const BoidNeighbourGrid& grid, BoidParticle* boids, int count,
                const BoidSimulationPars& parameters, const BoidAvoid* avoids, int avoidsCount) {
    const BoidSimulationPars& p = parameters;
    for (int i = 0; i < count; ++i) {
        BoidParticle& boid = boids[i];
        const float px = boid.pos[0];
        const float py = boid.pos[1];

        float alignX = 0, alignY = 0, crowdX = 0, crowdY = 0;
        float coheseSumX = 0, coheseSumY = 0;
        int coheseCount = 0;
        for (uint16_t j : grid.Neighbours(i)) {
            const BoidParticle& other = boids[j];
            float dx = px - other.pos[0];
            float dy = py - other.pos[1];
            float d = Length(dx, dy);
            // Two boids on one point have no direction between them: they add no alignment or crowding.
            if (d > 0) {
                alignX += other.moveNormal[0] / d;
                alignY += other.moveNormal[1] / d;
                if (d < p.crowdRadius) {
                    crowdX += dx / (d + FLT_MIN) / d;
                    crowdY += dy / (d + FLT_MIN) / d;
                }
            }
            if (d < p.coheseRadius) {
                coheseSumX += other.pos[0];
                coheseSumY += other.pos[1];
                ++coheseCount;
            }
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
