/*
 * Builds a small fluid in flat arrays and runs the kernel over it. The constructor sizes the
 * arrays once and the counts mark how much of each is in use, so particles are added first,
 * springs then join existing slots, and frames are stepped last. Each half step searches for pairs
 * again, because the previous one moved the particles.
 */
#include "FluidTestScene.h"

#include "fluid/kernel/FluidPlugin.h"

#include <algorithm>
#include <cmath>
#include <random>

FluidSimulationPars FluidTestScene::DefaultPars() {
    FluidSimulationPars pars{};
    pars.h = 8;
    pars.maxDisplacement = 10;
    pars.viscocityA = 0.1f;
    pars.viscocityB = 0.05f;
    pars.k = 30;
    pars.knear = 60;
    pars.restDensity = 4;
    pars.r = 1;
    pars.velocityLimit = 100;
    pars.gravity = {0, -100};
    pars.springK = 20;
    return pars;
}

// For n particles there is room for n(n+1)/2 pairs: 4 particles get 10 entries, above the 6
// distinct pairs they can form. The cast comes first so that the product is computed in size_t.
// The springs size reads pairs.size(), so pairs must stay declared before springs.
FluidTestScene::FluidTestScene(int capacity)
    : pars(DefaultPars()), particles(capacity), pairs(static_cast<size_t>(capacity) * (capacity + 1) / 2),
      springs(pairs.size()) {
    pars.capacity = capacity;
    FluidPlugin::FluidInit(capacity, &pars);
}

int FluidTestScene::Add(float x, float y) {
    FluidParticle& p = particles[particlesCount];
    p = {};
    // With both positions equal, a velocity derived from their difference starts at zero.
    p.pos = p.prevPos = {x, y};
    p.index = static_cast<uint16_t>(particlesCount);
    p.gravityK = 1;
    return particlesCount++;
}

void FluidTestScene::AddBlock(int columns, int rows, float x0, float y0, float spacing, uint32_t seed) {
    std::mt19937 random(seed);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            // Whole numbers of 1/1024 keep the jitter identical on every standard library.
            const float jx = static_cast<float>(random() % 1024) / 1024.0f - 0.5f;
            const float jy = static_cast<float>(random() % 1024) / 1024.0f - 0.5f;
            // The jitter lies in [-0.5, 0.5), so a spacing of 5 shifts a particle by at most 0.5
            // on each axis.
            Add(x0 + column * spacing + jx * spacing * 0.2f, y0 + row * spacing + jy * spacing * 0.2f);
        }
}

void FluidTestScene::Link(int a, int b) {
    const float dx = particles[b].pos.x - particles[a].pos.x;
    const float dy = particles[b].pos.y - particles[a].pos.y;
    springs[springsCount++] = {std::sqrt(dx * dx + dy * dy), static_cast<uint16_t>(a),
                               static_cast<uint16_t>(b)};
}

void FluidTestScene::LinkNeighbours() {
    const int found = FluidPlugin::FluidUpdateNeighbours(particles.data(), particlesCount, pairs.data(),
                                                         static_cast<int>(pairs.size()), &pars);
    // Starts the list over, so springs added earlier through Link are dropped.
    springsCount = 0;
    for (int p = 0; p < found; ++p)
        Link(pairs[p].i1, pairs[p].i2);
}

void FluidTestScene::ClampToBox(float minX, float minY, float maxX, float maxY) {
    for (int s = 0; s < particlesCount; ++s) {
        FluidParticle& p = particles[s];
        if (p.freezed) continue;
        // Only pos is clamped; prevPos stays, so a velocity derived from the two reflects the
        // clamped move.
        p.pos.x = std::clamp(p.pos.x, minX, maxX);
        p.pos.y = std::clamp(p.pos.y, minY, maxY);
    }
}

void FluidTestScene::StepFrame(float frameStep) {
    const float dt = frameStep * 0.5f;
    for (int half = 0; half < 2; ++half) {
        pairsCount = FluidPlugin::FluidUpdateNeighbours(particles.data(), particlesCount, pairs.data(),
                                                        static_cast<int>(pairs.size()), &pars);
        FluidPlugin::FluidStepBeforeCollisions(particles.data(), particlesCount, &pars, springs.data(),
                                               springsCount, dt);
        FluidPlugin::FluidStepAfterCollisions(particles.data(), particlesCount, &pars, dt, 0);
    }
}
