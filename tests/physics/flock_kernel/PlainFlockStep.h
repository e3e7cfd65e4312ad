/*
 * Computes one flock step with ordinary vectors and loops, as a reference result. PlainFlockStep
 * has SweepNeighbours build all the neighbour lists from the positions at the start, then moves
 * the boids in place, so who is a neighbour stays fixed during the step while the positions and
 * headings read from neighbours may already be new. Noise comes from std::rand, so two runs agree
 * only when started from the same seed.
 */
#pragma once

// The flock step written the plain way, to hold the kernel to: every pair inside the key window in
// sweep order, then each boid steered in array order on the live array.
#include "physics/flock_kernel/BoidAvoid.h"
#include "physics/flock_kernel/BoidParticle.h"
#include "physics/flock_kernel/BoidSimulationPars.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

// Lists for each boid the others nearer than h. The key is the distance from the far point
// (-50000, -50000). Two points closer than h have true distances to it that differ by less than h,
// so after sorting the inner loop can stop at the first key too far ahead. Indices are kept in 16
// bits, so a flock must not exceed 65536 boids.
inline std::vector<std::vector<uint16_t>> SweepNeighbours(const std::vector<BoidParticle>& boids, float h) {
    struct Entry {
        int boid;
        float x, y, key;
    };
    std::vector<Entry> entries;
    for (int k = 0; k < int(boids.size()); ++k) {
        float dx = boids[k].pos[0] + 50000.0f, dy = boids[k].pos[1] + 50000.0f;
        entries.push_back({k, boids[k].pos[0], boids[k].pos[1], std::sqrt(dx * dx + dy * dy)});
    }
    // Near the origin the keys are about 70711, where floats are 1/128 apart, so different places
    // can share a key. The stable sort keeps such ties in array order, which fixes the order of
    // the lists and so of the float sums.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        // NaN keys last, as a total order must put them somewhere.
        if (std::isnan(a.key) || std::isnan(b.key)) return !std::isnan(a.key) && std::isnan(b.key);
        return a.key < b.key;
    });
    std::vector<std::vector<uint16_t>> lists(boids.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        // A NaN key makes this comparison false and ends the inner loop.
        for (size_t j = i + 1; j < entries.size() && entries[j].key - entries[i].key <= h; ++j) {
            float dx = entries[i].x - entries[j].x, dy = entries[i].y - entries[j].y;
            auto& a = lists[entries[i].boid];
            auto& b = lists[entries[j].boid];
            // The sizes are tested before adding, so a list can reach 201 entries. Both lists must
            // have room or neither grows, which keeps the relation mutual.
            if (dx * dx + dy * dy < h * h && a.size() <= 200 && b.size() <= 200) {
                a.push_back(uint16_t(entries[j].boid));
                b.push_back(uint16_t(entries[i].boid));
            }
        }
    }
    return lists;
}

// Two boids on one point (or a boid on an avoid point) give no direction, so they add nothing to the
// terms that divide by the distance.
inline void PlainFlockStep(std::vector<BoidParticle>& boids, const BoidSimulationPars& p,
                           const std::vector<BoidAvoid>& avoids) {
    std::vector<std::vector<uint16_t>> lists = SweepNeighbours(boids, p.friendRadius);
    for (size_t i = 0; i < boids.size(); ++i) {
        BoidParticle& b = boids[i];
        float ax = 0, ay = 0, cx = 0, cy = 0, vx = 0, vy = 0, sumX = 0, sumY = 0;
        int cohesive = 0;
        for (uint16_t j : lists[i]) {
            const BoidParticle& o = boids[j];
            float dx = b.pos[0] - o.pos[0], dy = b.pos[1] - o.pos[1];
            float d = std::sqrt(dx * dx + dy * dy);
            if (d > 0) {
                ax += o.moveNormal[0] / d;
                ay += o.moveNormal[1] / d;
            }
            if (d > 0 && d < p.crowdRadius) {
                // The unit direction away from the neighbour over the distance: a neighbour 2 away
                // gives 2 / 2 / 2 = 0.5.
                cx += dx / (d + FLT_MIN) / d;
                cy += dy / (d + FLT_MIN) / d;
            }
            // A neighbour on the same point counts here, since its position is only averaged and
            // nothing is divided by the distance.
            if (d < p.coheseRadius) {
                sumX += o.pos[0];
                sumY += o.pos[1];
                ++cohesive;
            }
        }
        for (const BoidAvoid& a : avoids) {
            float dx = b.pos[0] - a.pos[0], dy = b.pos[1] - a.pos[1];
            float d = std::sqrt(dx * dx + dy * dy);
            if (d > 0 && d < p.avoidRadius) {
                vx += dx / (d + FLT_MIN) / d;
                vy += dy / (d + FLT_MIN) / d;
            }
        }
        // Drawn even when the noise is off, x before y, so each boid uses up two numbers in a
        // fixed order.
        float nx = float(2.0 * (std::rand() % 1000) / 1000.0 - 1.0);
        float ny = float(2.0 * (std::rand() % 1000) / 1000.0 - 1.0);
        float qx = 0, qy = 0;
        if (cohesive > 0) {
            float mx = sumX / float(cohesive) - b.pos[0], my = sumY / float(cohesive) - b.pos[1];
            // FLT_MIN keeps a centre lying exactly on the boid from giving 0 / 0; the pull is then
            // zero.
            float length = std::sqrt(mx * mx + my * my) + FLT_MIN;
            qx = mx / length;
            qy = my / length;
        }
        // Added to the move left from the step before, so speed builds up until the clamp below.
        b.move[0] += ax * p.alignWeight + cx * p.crowdWeight + vx * p.avoidWeight + nx * p.noiseAmp +
                     qx * p.coheseWeight;
        b.move[1] += ay * p.alignWeight + cy * p.crowdWeight + vy * p.avoidWeight + ny * p.noiseAmp +
                     qy * p.coheseWeight;
        float speedSquared = b.move[0] * b.move[0] + b.move[1] * b.move[1];
        // With a top speed of 2.5, a move of (3, 4) has length 5 and becomes (1.5, 2).
        if (speedSquared > p.maxSpeed * p.maxSpeed) {
            float length = std::sqrt(speedSquared) + FLT_MIN;
            b.move[0] = b.move[0] / length * p.maxSpeed;
            b.move[1] = b.move[1] / length * p.maxSpeed;
        }
        // Written straight into the array, so boids later in the order steer by the new place and
        // heading.
        b.pos[0] += b.move[0];
        b.pos[1] += b.move[1];
        float length = std::sqrt(b.move[0] * b.move[0] + b.move[1] * b.move[1]) + FLT_MIN;
        b.moveNormal[0] = b.move[0] / length;
        b.moveNormal[1] = b.move[1] / length;
    }
}
