#pragma once

#include "fluid/kernel/FluidPair.h"
#include "fluid/kernel/FluidParticle.h"
#include "fluid/kernel/FluidSimulationPars.h"
#include "fluid/kernel/FluidSpring.h"

#include <cstdint>
#include <vector>

// A fluid's arrays as the world keeps them, for driving the kernel by hand.
struct FluidTestScene {
    explicit FluidTestScene(int capacity);

    // Appends a particle at rest, as the world adds one; returns its slot.
    int Add(float x, float y);
    // Appends a jittered block of columns x rows particles, `spacing` apart, from (x0, y0).
    void AddBlock(int columns, int rows, float x0, float y0, float spacing, uint32_t seed);
    // A spring between two slots at their present distance.
    void Link(int a, int b);
    // Springs between every pair the kernel's search finds now.
    void LinkNeighbours();
    // Keeps particles inside an axis-aligned box, as a stand-in for the world's collision pass.
    void ClampToBox(float minX, float minY, float maxX, float maxY);

    // The world's frame: two half steps of a search and a step each.
    void StepFrame(float frameStep = 0.15f);

    static FluidSimulationPars DefaultPars();

    FluidSimulationPars pars;
    std::vector<FluidParticle> particles;
    std::vector<FluidPair> pairs;
    std::vector<FluidSpring> springs;
    int particlesCount = 0;
    int springsCount = 0;
    int pairsCount = 0;
};
